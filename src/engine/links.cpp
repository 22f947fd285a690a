// Link detection runs five passes, each over the text the previous one left:
// http/https/www addresses, ftp addresses, e-mail addresses, news addresses,
// gopher addresses. Markup that an earlier pass wrote is ordinary text for the
// later ones.
//
// Every pass moves a cursor forward through its input and builds its output
// in one string. Whatever a pass looks for again and again from a growing
// position (a prefix, the next character that ends an address, an entity, a
// character a mail address may not hold) is found through a forward finder
// that remembers its last answer, so no stretch of text is scanned more than
// a bounded number of times, however the addresses and entities interleave.

#include "engine/links.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

#include "engine/forward_finder.h"
#include "engine/progress.h"

namespace vellicor {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The prefixes of the four prefix passes.
constexpr std::string_view kHttpPrefix = "http://";
constexpr std::string_view kHttpsPrefix = "https://";
constexpr std::string_view kWwwPrefix = "www.";
constexpr std::string_view kFtpPrefix = "ftp://";
constexpr std::string_view kNewsPrefix = "news:";
constexpr std::string_view kGopherPrefix = "gopher://";
// The bytes an address can begin with: "@" and the first bytes of the prefixes.
constexpr std::string_view kAddressFirstBytes = "@hwfng";

// Characters that end a web, ftp, news or gopher address.
constexpr std::string_view kWebEnders = ")}]\"',!\r ";
constexpr std::string_view kFtpEnders = ")}]\"',:; !\r";
constexpr std::string_view kNewsEnders = ")}]\"',:; !?\r";

// In http/https/www addresses, one of these directly followed by a blank or a
// line end ends the address (sentence punctuation after a link).
constexpr ByteSet kSentencePunctuation(":;.?,");
constexpr ByteSet kPunctuationFollowers(" \r\n");

// Characters that stop the local part of a mail address, taken backwards from
// the "@"; bytes of 128 and above stop it too.
constexpr ByteSet kLocalPartStops(" \n({[\"',:;!<>");

// Characters dropped from the end of a mail domain; bytes of 128 and above too.
constexpr ByteSet kDomainTrailers(")}]\"',:;!.<>");

// The only characters of a mail address's local part and domain.
constexpr bool IsMailCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

// Every byte that is no mail character, for the finders that look for one.
constexpr std::size_t kNonMailByteCount = 256 - 26 - 26 - 10 - 3;
constexpr std::array<char, kNonMailByteCount> kNonMailBytes = [] {
  std::array<char, kNonMailByteCount> bytes{};
  std::size_t n = 0;
  for (int b = 0; b < 256; ++b) {
    if (!IsMailCharacter(static_cast<char>(b))) bytes[n++] = static_cast<char>(b);
  }
  return bytes;
}();
constexpr std::string_view kNonMailCharacters(kNonMailBytes.data(), kNonMailBytes.size());

bool IsHighByte(char c) {
  return static_cast<unsigned char>(c) >= 128;
}

bool IsLocalPartStop(char c) {
  return IsHighByte(c) || kLocalPartStops.Contains(c);
}

bool IsDomainTrailer(char c) {
  return IsHighByte(c) || kDomainTrailers.Contains(c);
}

// Sentence punctuation that ends an http/https/www address: a byte of ":;.?,"
// directly followed by a blank, CR or LF.
struct PunctuationStop {
  bool operator()(std::string_view text, std::size_t i) const {
    return i + 1 < text.size() && kSentencePunctuation.Contains(text[i]) &&
           kPunctuationFollowers.Contains(text[i + 1]);
  }
};

// Finds where an address is cut before an entity "&lt", "&gt" or "&quot" (the
// entities of "<", ">" and the double quote, which end an address).
class EntityCutFinder {
 public:
  explicit EntityCutFinder(std::string_view text)
      : finders_{ForwardFinder(text, "&gt"), ForwardFinder(text, "&lt"),
                 ForwardFinder(text, "&quot")} {}

  // The start of the earliest entity that lies wholly in [from, end), or end
  // when there is none. `from` must not move backwards between calls.
  void Watch(const CheckPoint& check) {
    for (ForwardFinder& finder : finders_) finder.Watch(check);
  }

  std::size_t CutPoint(std::size_t from, std::size_t end) {
    static constexpr std::size_t kLengths[] = {3, 3, 5};
    std::size_t cut = end;
    for (int i = 0; i < 3; ++i) {
      const std::size_t at = finders_[i].Next(from);
      if (at != kNone && at + kLengths[i] <= end) cut = std::min(cut, at);
    }
    return cut;
  }

 private:
  ForwardFinder finders_[3];
};

// The mail-address rule, over stretches [from, end) of one text: local part
// "@" domain, with an optional query from the first "?" of the domain on.
// Every search it makes is a forward finder, so a pass can ask about ever
// longer candidates that start at the same place without rescanning them;
// `from` (and so the first "@" and "?" behind it) must not move backwards
// between calls.
class MailAddressRule {
 public:
  explicit MailAddressRule(std::string_view text)
      : text_(text),
        at_sign_(text, "@"),
        question_(text, "?"),
        dot_(text, "."),
        equals_(text, "="),
        bad_local_(text, kNonMailCharacters),
        bad_domain_(text, kNonMailCharacters) {}

  void Watch(const CheckPoint& check) {
    for (ForwardFinder* finder : {&at_sign_, &question_, &dot_, &equals_}) finder->Watch(check);
    bad_local_.Watch(check);
    bad_domain_.Watch(check);
  }

  bool Accepts(std::size_t from, std::size_t end) {
    const std::size_t at = at_sign_.Next(from);
    if (at == kNone || at >= end) return false;
    if (at == from || text_[at - 1] == '.') return false;
    const std::size_t domain_from = at + 1;
    const std::size_t question = question_.Next(domain_from);
    const bool has_query = question != kNone && question < end;
    const std::size_t domain_end = has_query ? question : end;
    if (domain_end == domain_from) return false;
    if (bad_local_.Next(from) < at) return false;
    // A second "@" is no mail character, so it fails here.
    if (bad_domain_.Next(domain_from) < domain_end) return false;
    if (dot_.Next(domain_from) >= domain_end) return false;
    if (has_query && equals_.Next(question) >= end) return false;
    return true;
  }

 private:
  std::string_view text_;
  ForwardFinder at_sign_;
  ForwardFinder question_;
  ForwardFinder dot_;
  ForwardFinder equals_;
  ForwardSetFinder bad_local_;
  ForwardSetFinder bad_domain_;
};

// What one of the four prefix passes looks for and how it ends an address.
struct PrefixPass {
  std::vector<std::string_view> prefixes;
  std::string_view enders;
  bool sentence_punctuation_ends = false;
  bool with_target = false;
};

void AppendWebLink(std::string& out, std::string_view address, const TagSet& tags,
                   bool with_target) {
  out += '<';
  out += tags.LinkOpenWords;
  out += "=\"";
  // A "www." address names no scheme; as written it would be a relative path.
  if (address.starts_with("www.")) out += tags.WwwScheme;
  out += address;
  if (with_target) {
    out += "\" ";
    out += tags.TargetWord;
    out += "=\"_blank\"";
    out += tags.TargetRel;
    out += '>';
  } else {
    out += "\">";
  }
  out += address;
  out += tags.LinkClose;
}

void AppendMailLink(std::string& out, std::string_view address, const TagSet& tags,
                    MailLinks mail_links) {
  out += '<';
  out += tags.LinkOpenWords;
  out += "=\"";
  if (mail_links == MailLinks::kMasked) {
    const std::string masked = MaskedText(address);
    out += MaskedText("mailto:");
    out += masked;
    out += "\">";
    out += masked;
  } else {
    out += "mailto:";
    out += address;
    out += "\">";
    out += address;
  }
  out += tags.LinkClose;
}

// One prefix pass: every prefix followed by at least one address character
// becomes a link up to the first ending character (or sentence punctuation)
// and before any entity; a bare prefix stays text.
std::string LinkPrefixedAddresses(std::string_view text, const PrefixPass& pass, const TagSet& tags,
                                  CheckPoint check) {
  std::vector<ForwardFinder> prefix_finders;
  for (std::string_view prefix : pass.prefixes) prefix_finders.emplace_back(text, prefix);
  ForwardSetFinder enders(text, pass.enders);
  ForwardMatchFinder punctuation(text, PunctuationStop{});
  EntityCutFinder entities(text);
  for (ForwardFinder& finder : prefix_finders) finder.Watch(check);
  enders.Watch(check);
  punctuation.Watch(check);
  entities.Watch(check);

  std::string out;
  out.reserve(text.size() + text.size() / 4);
  std::size_t cursor = 0;
  while (cursor < text.size()) {
    if (check.Reached(cursor)) return out;
    // The prefixes never start at the same place, so the earliest is unique.
    std::size_t prefix_at = kNone;
    std::size_t prefix_length = 0;
    for (std::size_t i = 0; i < prefix_finders.size(); ++i) {
      const std::size_t at = prefix_finders[i].Next(cursor);
      if (at < prefix_at) {
        prefix_at = at;
        prefix_length = pass.prefixes[i].size();
      }
    }
    if (prefix_at == kNone) break;
    if (check.Append(out, text.substr(cursor, prefix_at - cursor))) return out;

    const std::size_t taken_from = prefix_at + prefix_length;
    std::size_t end = std::min(enders.Next(taken_from), text.size());
    if (pass.sentence_punctuation_ends && end > taken_from) {
      // Punctuation counts only once a character has been taken.
      end = std::min(end, punctuation.Next(taken_from + 1));
    }
    if (end > taken_from) end = entities.CutPoint(prefix_at, end);
    if (end == taken_from) {
      out.append(text, prefix_at, prefix_length);
    } else {
      AppendWebLink(out, text.substr(prefix_at, end - prefix_at), tags, pass.with_target);
    }
    cursor = end;
  }
  check.Append(out, text.substr(cursor));
  return out;
}

// The mail pass. For each "@", the local part is taken backwards from the
// output up to a stop character, the domain forwards up to a blank or CR,
// without trailing punctuation and before any entity.
//
// Everything the output holds after the last mail link is a verbatim copy of
// the input, so the local part is a stretch of the input: from the last stop
// character before the "@" (searched back only as far as the previous search
// reached, where a plain walk back could, with lone CRs, cross the whole text
// for every "@") or from
// the end of the last link. A link ends with ">", a stop character, in both
// flavours; for tag words that end otherwise, the part of the last link after
// its last stop character is kept and put in front of the local part, and the
// candidate is then checked as a string of its own (a slower path that the
// tag words of the two flavours never take).
std::string LinkMailAddresses(std::string_view text, const TagSet& tags, MailLinks mail_links,
                              CheckPoint check) {
  ForwardSetFinder domain_ends(text, " \r");
  EntityCutFinder entities(text);
  MailAddressRule rule(text);
  domain_ends.Watch(check);
  entities.Watch(check);
  rule.Watch(check);

  std::string out;
  out.reserve(text.size() + text.size() / 4);
  std::size_t cursor = 0;
  std::size_t copied_since = 0;   // input position where out's verbatim copy begins
  std::string link_tail;          // end of the last link after its last stop character
  std::size_t last_stop = kNone;  // last stop character found before the current "@"
  std::size_t stop_search_from = 0;
  std::size_t trimmed_for = kNone;  // domain end whose trailing characters were trimmed
  std::size_t trimmed_end = 0;

  while (cursor < text.size()) {
    if (check.Reached(cursor)) return out;
    const std::size_t at = text.find('@', cursor);
    if (at == kNone) break;
    if (check.Append(out, text.substr(cursor, at - cursor))) return out;

    // The last stop character before the "@": search back from the "@", but
    // never into the stretch an earlier search has covered, so every byte is
    // looked at once at most. The stop usually stands a word away.
    for (std::size_t i = at; i > stop_search_from; --i) {
      if (IsLocalPartStop(text[i - 1])) {
        last_stop = i - 1;
        break;
      }
    }
    stop_search_from = at;
    const bool stop_in_copy = last_stop != kNone && last_stop >= copied_since;
    const std::size_t local_from = stop_in_copy ? last_stop + 1 : copied_since;
    const std::string_view local_prefix = stop_in_copy ? std::string_view() : link_tail;

    // The trimmed end depends only on where the domain ends, and no "@" is
    // trimmed, so every "@" before the same blank shares it.
    const std::size_t domain_end = std::min(domain_ends.Next(at), text.size());
    if (domain_end != trimmed_for) {
      trimmed_for = domain_end;
      trimmed_end = domain_end;
      while (trimmed_end > at + 1 && IsDomainTrailer(text[trimmed_end - 1])) --trimmed_end;
    }
    const std::size_t address_end = entities.CutPoint(at, trimmed_end);
    assert(address_end > at);  // the "@" itself is never trimmed or cut, so the pass moves on

    bool accepted;
    std::string address;
    if (local_prefix.empty()) {
      accepted = rule.Accepts(local_from, address_end);
      if (accepted) address = text.substr(local_from, address_end - local_from);
    } else {
      address = std::string(local_prefix) +
                std::string(text.substr(local_from, address_end - local_from));
      accepted = IsMailAddress(address);
    }
    if (accepted) {
      out.resize(out.size() - local_prefix.size() - (at - local_from));
      const std::size_t link_start = out.size();
      AppendMailLink(out, address, tags, mail_links);
      std::size_t tail_from = out.size();
      while (tail_from > link_start && !IsLocalPartStop(out[tail_from - 1])) --tail_from;
      link_tail.assign(out, tail_from);
      copied_since = address_end;
    } else {
      out.append(text, at, address_end - at);
    }
    cursor = address_end;
  }
  check.Append(out, text.substr(cursor));
  return out;
}

// Whether a pass has anything to look at: a text without any of its prefixes
// goes through unchanged, so the pass (and its copy of the text) is skipped.
bool HoldsAnyPrefix(std::string_view text, const PrefixPass& pass, const CheckPoint& check) {
  for (std::string_view prefix : pass.prefixes) {
    ForwardFinder finder(text, prefix);
    finder.Watch(check);
    if (finder.Next(0) != kNone) return true;
  }
  return false;
}

}  // namespace

bool IsMailAddress(std::string_view candidate) {
  return MailAddressRule(candidate).Accepts(0, candidate.size());
}

bool BeginsAddress(std::string_view rest) {
  // Most bytes begin no address: told by the first byte alone.
  if (rest.empty() || kAddressFirstBytes.find(rest.front()) == std::string_view::npos) return false;
  if (rest.front() == '@') return true;
  for (std::string_view prefix :
       {kHttpPrefix, kHttpsPrefix, kWwwPrefix, kFtpPrefix, kNewsPrefix, kGopherPrefix}) {
    if (rest.starts_with(prefix)) return true;
  }
  return false;
}

std::string MaskedText(std::string_view text) {
  std::string masked;
  masked.reserve(text.size() * 5);
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    // A reference ("&amp;" in a query) already means its character.
    if (c == '&') {
      const std::size_t end = text.find(';', at);
      if (end != std::string_view::npos && end > at + 1 &&
          text.substr(at + 1, end - at - 1)
                  .find_first_not_of(
                      "#0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
              std::string_view::npos) {
        masked.append(text, at, end + 1 - at);
        at = end + 1;
        continue;
      }
    }
    if (IsHighByte(c)) {
      masked += c;
    } else {
      masked += "&#";
      masked += std::to_string(static_cast<int>(c));
      masked += ';';
    }
    ++at;
  }
  return masked;
}

std::string DetectLinks(std::string_view text, const TagSet& tags, bool add_target,
                        CheckPoint check) {
  return DetectLinks(text, tags, add_target, MailLinks::kPlain, check);
}

std::string DetectLinks(std::string_view text, const TagSet& tags, bool add_target,
                        MailLinks mail_links, CheckPoint check) {
  const PrefixPass web{{kHttpPrefix, kHttpsPrefix, kWwwPrefix}, kWebEnders, true, add_target};
  const PrefixPass ftp{{kFtpPrefix}, kFtpEnders};
  const PrefixPass news{{kNewsPrefix}, kNewsEnders};
  const PrefixPass gopher{{kGopherPrefix}, kNewsEnders};
  // The web pass reads and copies the whole text; the mail pass does so only
  // when there is an "@"; the other three nearly never find anything. The
  // bar's share of the stage goes to the first two, half each.
  std::string s = LinkPrefixedAddresses(text, web, tags, check.ForPass(text, 0, 2));
  if (check.Stopping()) return s;
  if (HoldsAnyPrefix(s, ftp, check)) s = LinkPrefixedAddresses(s, ftp, tags, check.Within(s));
  if (check.Stopping()) return s;
  if (s.find('@') != std::string::npos)
    s = LinkMailAddresses(s, tags, mail_links, check.ForPass(s, 1, 2));
  if (check.Stopping()) return s;
  if (HoldsAnyPrefix(s, news, check)) s = LinkPrefixedAddresses(s, news, tags, check.Within(s));
  if (check.Stopping()) return s;
  if (HoldsAnyPrefix(s, gopher, check)) s = LinkPrefixedAddresses(s, gopher, tags, check.Within(s));
  return s;
}

}  // namespace vellicor
