/*
 * Tests DetectLinks, which turns web, ftp, mail, news and gopher addresses in escaped text into
 * links written with a TagSet's words, and IsMailAddress, the check a mail candidate must pass.
 * Table tests fix the edge rules per flavour. The reference namespace restates the passes by
 * moving whole strings, and random texts must come out byte-identical from both. The adversarial
 * test feeds multi-megabyte texts shaped to force re-scanning.
 */
#include "engine/links.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace vellicor {
namespace {

// HTML 4.0 markup as the passes write it.
std::string Targeted(const std::string& u) {
  return "<A HREF=\"" + u + "\" TARGET=\"_blank\">" + u + "</A>";
}
std::string Plain(const std::string& u) {
  return "<A HREF=\"" + u + "\">" + u + "</A>";
}
std::string Mail(const std::string& a) {
  return "<A HREF=\"mailto:" + a + "\">" + a + "</A>";
}

struct LinkCase {
  const char* name;
  std::string input;
  std::string expected;
};

void RunCases(const std::vector<LinkCase>& cases, const TagSet& tags, bool add_target) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectLinks(c.input, tags, add_target), c.expected);
  }
}

TEST(DetectLinks, WebAddresses) {
  // A web address runs until one of ) } ] " ' , ! CR or blank, so TAB and LF stay in it. The marks
  // : ; . ? , also end it when a blank, CR or LF follows, which a stop at the very end of the text
  // never has. An &lt, &gt or &quot cuts it, and a prefix left with nothing after it stays text.
  // Prefixes match in lower case only.
  RunCases(
      {
          {"full stop at the very end is taken", "see http://x.org.",
           "see " + Targeted("http://x.org.")},
          {"full stop before a blank stays out", "see http://x.org. Next",
           "see " + Targeted("http://x.org") + ". Next"},
          {"question mark before a line end stays out", "http://x.org/a?\r\n",
           Targeted("http://x.org/a") + "?\r\n"},
          {"full stop before LF stays out", "https://x.org.\nb",
           Targeted("https://x.org") + ".\nb"},
          {"punctuation inside the address is taken", "http://x.org/a.b?c=d;e",
           Targeted("http://x.org/a.b?c=d;e")},
          {"www in parentheses, no scheme added", "(www.x.org)", "(" + Targeted("www.x.org") + ")"},
          {"entities around the address", "&lt;http://x.org&gt; x",
           "&lt;" + Targeted("http://x.org") + "&gt; x"},
          {"quote entity ends the address", "www.a&quot;b", Targeted("www.a") + "&quot;b"},
          {"raw > belongs to the address", "http://x.org> y", Targeted("http://x.org>") + " y"},
          {"TAB and LF belong to the address", "www.a\tb\nc d", Targeted("www.a\tb\nc") + " d"},
          {"CR ends the address", "www.a\r\nb", Targeted("www.a") + "\r\nb"},
          {"bare prefix at the end stays", "go to http://", "go to http://"},
          {"bare prefix before an ender stays", "www.) http://x", "www.) " + Targeted("http://x")},
          {"prefix cut right behind by an entity stays", "http://&lt;", "http://&lt;"},
          {"punctuation right after the prefix is taken", "www.. x", Targeted("www..") + " x"},
          {"earliest of the three prefixes wins", "www.http://a https://b",
           Targeted("www.http://a") + " " + Targeted("https://b")},
          {"upper case is not found", "HTTP://X.ORG WWW.X.ORG", "HTTP://X.ORG WWW.X.ORG"},
          {"multi-byte characters are taken whole", "http://x.org/\xC3\xA9!",
           Targeted("http://x.org/\xC3\xA9") + "!"},
      },
      TagSetForFlavour(0), true);
}

TEST(DetectLinks, OtherSchemesNeverGetATarget) {
  RunCases(
      {
          {"ftp port: the colon ends the address", "ftp://host:21/x",
           Plain("ftp://host") + ":21/x"},
          {"ftp semicolon ends it", "ftp://a;b", Plain("ftp://a") + ";b"},
          {"two news addresses", "news:comp.lang news:alt.x",
           Plain("news:comp.lang") + " " + Plain("news:alt.x")},
          {"news question mark ends it", "news:a?b", Plain("news:a") + "?b"},
          {"two gopher addresses", "gopher://a.b, gopher://c.d",
           Plain("gopher://a.b") + ", " + Plain("gopher://c.d")},
          {"bare news prefix", "news: today", "news: today"},
      },
      TagSetForFlavour(0), true);
}

TEST(DetectLinks, MailAddresses) {
  // The local part reaches back until a blank, LF, one of ( { [ " ' , : ; ! < > or a byte of 128
  // or more, but passes over a CR. The domain runs to a blank or CR, sheds trailing punctuation
  // and high bytes, and is cut at an entity. Only candidates that IsMailAddress accepts are
  // linked, so jo@localhost stays text and an address inside a web link gets no second link.
  RunCases(
      {
          {"end of a sentence", "Write to jo.x@mail.example.com.",
           "Write to " + Mail("jo.x@mail.example.com") + "."},
          {"query with = belongs to it", "a@b.c?subject=hi x", Mail("a@b.c?subject=hi") + " x"},
          {"query without = leaves it plain", "a@b.c?subject x", "a@b.c?subject x"},
          {"domain without full stop", "jo@localhost", "jo@localhost"},
          {"local part ending in full stop", "jo.@x.com", "jo.@x.com"},
          {"TAB joins the domain", "a@b.com\tx", "a@b.com\tx"},
          {"@ first in the text", "@x.com", "@x.com"},
          {"between entities", "&lt;a@b.com&gt;", "&lt;" + Mail("a@b.com") + "&gt;"},
          {"in parentheses", "(a@b.com)", "(" + Mail("a@b.com") + ")"},
          {"LF stops the local part", "x\ny@z.com", "x\n" + Mail("y@z.com")},
          {"CR does not stop the local part", "x\ry@z.com", "x\ry@z.com"},
          {"byte >= 128 stops the local part", "\xC3\xA9y@z.com", "\xC3\xA9" + Mail("y@z.com")},
          {"trailing multi-byte character is trimmed whole", "a@b.com\xC2\xA9 x",
           Mail("a@b.com") + "\xC2\xA9 x"},
          {"domain of trailing characters only", "a@.. x", "a@.. x"},
          {"second @ fails", "a@b@c.com", "a@b@c.com"},
          {"two addresses", "a@b.cd, e@f.gh", Mail("a@b.cd") + ", " + Mail("e@f.gh")},
          {"address inside a web link is rejected", "http://a@b.com", Targeted("http://a@b.com")},
      },
      TagSetForFlavour(0), true);
}

// Masked, the mail links' bytes hold no "@" and no readable address: every
// character of "mailto:" and the address is a reference, while web links,
// the text around and addresses that are no links stay as they are.
TEST(DetectLinks, MaskedMailAddresses) {
  const std::string jo = "&#106;&#111;&#64;&#120;&#46;&#101;&#117;";  // jo@x.eu
  const std::string mailto = "&#109;&#97;&#105;&#108;&#116;&#111;&#58;";
  // Each flavour must write masked links in its own words, leave the @ in a web link's query and
  // the domainless a@b readable, and give the same output with kPlain as with the default.
  for (int flavour : {kHtml4Flavour, kXhtmlFlavour, kHtml5Flavour}) {
    const TagSet tags = TagSetForFlavour(flavour);
    const std::string masked =
        DetectLinks("Mail jo@x.eu. See http://a.b/?c@d.ef or a@b", tags, true, MailLinks::kMasked);
    SCOPED_TRACE(masked);
    EXPECT_TRUE(masked.starts_with("Mail <" + tags.LinkOpenWords + "=\"" + mailto + jo + "\">" +
                                   jo + tags.LinkClose + ". See <" + tags.LinkOpenWords +
                                   "=\"http://a.b/?c@d.ef\""));
    EXPECT_TRUE(masked.ends_with(" or a@b"));
    EXPECT_EQ(DetectLinks("Mail jo@x.eu.", tags, true, MailLinks::kPlain),
              DetectLinks("Mail jo@x.eu.", tags, true));
  }
  // A reference in a query already stands for its character.
  EXPECT_EQ(MaskedText("a@b.c?x=1&amp;y=2&"),
            "&#97;&#64;&#98;&#46;&#99;&#63;&#120;&#61;&#49;&amp;"
            "&#121;&#61;&#50;&#38;");
}

TEST(DetectLinks, FlavourAndTargetSwitch) {
  // Flavour 1 writes lower-case words. Targets go on http, https and www links only, never on mail
  // or ftp.
  const TagSet xhtml = TagSetForFlavour(1);
  EXPECT_EQ(DetectLinks("http://x.y a@b.cd ftp://f", xhtml, true),
            "<a href=\"http://x.y\" target=\"_blank\">http://x.y</a> "
            "<a href=\"mailto:a@b.cd\">a@b.cd</a> <a href=\"ftp://f\">ftp://f</a>");
  EXPECT_EQ(DetectLinks("www.x.y", TagSetForFlavour(0), false), Plain("www.x.y"));
  // In HTML5 a "www." address gets a scheme in its target, so the link works.
  EXPECT_EQ(DetectLinks("(www.x.y) http://www.a.b", TagSetForFlavour(2), true),
            "(<a href=\"http://www.x.y\" target=\"_blank\" rel=\"noopener\">www.x.y</a>) "
            "<a href=\"http://www.a.b\" target=\"_blank\" rel=\"noopener\">http://www.a.b</a>");
}

TEST(IsMailAddress, Rule) {
  const struct {
    const char* candidate;
    bool expected;
  } cases[] = {
      {"a@b.c", true},     {"A_b-9.x@sub.do-main.org", true},
      {"a@b.c?x=1", true}, {"a@b.c?", false},
      {"a@b.c?x", false},  {"a@b.c?x?=", true},
      {"a@b?x=1", false},  {"a@.", true},
      {"@b.c", false},     {"a@", false},
      {"a@?x=1", false},   {"a.@b.c", false},
      {"a@b.c.", true},    {"a@b@c.d", false},
      {"a b@c.d", false},  {"a@c.d\t", false},
      {"a@c.d?q=<", true}, {"", false},
      {"abc", false},      {"\xC3\xA9@b.c", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.candidate);
    EXPECT_EQ(IsMailAddress(c.candidate), c.expected);
  }
}

// The link passes written the plain way, moving whole strings around, to
// check the cursor-and-cache implementation against on random texts.
namespace reference {

// ASCII letters, digits, full stop, underscore and hyphen; every other byte, including those of
// 128 or more, is refused.
bool IsMailCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

bool IsMailAddress(const std::string& c) {
  const std::size_t at = c.find('@');
  if (at == std::string::npos) return false;
  const std::string local = c.substr(0, at);
  std::string domain = c.substr(at + 1);
  std::string query;
  if (!local.empty() && local.back() == '.') return false;
  if (const std::size_t q = domain.find('?'); q != std::string::npos) {
    query = domain.substr(q);
    domain = domain.substr(0, q);
  }
  if (local.empty() || domain.empty()) return false;
  for (char ch : local) {
    if (!IsMailCharacter(ch)) return false;
  }
  for (char ch : domain) {
    if (!IsMailCharacter(ch)) return false;
  }
  if (domain.find('.') == std::string::npos) return false;
  if (!query.empty() && query.find('=') == std::string::npos) return false;
  return true;
}

// Position of the earliest &gt, &lt or &quot, with or without a following semicolon, or npos if
// there is none. std::min works here because npos is the largest size_t.
std::size_t EntityCut(const std::string& u) {
  return std::min({u.find("&gt"), u.find("&lt"), u.find("&quot")});
}

bool IsOneOf(char c, std::string_view set) {
  return set.find(c) != std::string_view::npos;
}

// Loops over the earliest prefix still in s. It copies the text before the prefix, then takes
// bytes until one of enders; with punctuation set it also stops when the rest starts with one of :
// ; . ? , followed by a blank, CR or LF. The address is then cut at an entity and passed through
// markup, and the search restarts on what is left.
std::string PrefixPass(std::string s, const std::vector<std::string>& prefixes,
                       std::string_view enders, bool punctuation,
                       const std::function<std::string(const std::string&)>& markup) {
  std::string out;
  while (!s.empty()) {
    std::size_t found = std::string::npos;
    std::string prefix;
    for (const std::string& p : prefixes) {
      if (s.find(p) < found) {
        found = s.find(p);
        prefix = p;
      }
    }
    if (found == std::string::npos) break;
    out += s.substr(0, found);
    s = s.substr(found + prefix.size());
    std::string u = prefix;
    while (!s.empty() && !IsOneOf(s[0], enders)) {
      u += s[0];
      s.erase(0, 1);
      if (punctuation && s.size() >= 2 && IsOneOf(s[0], ":;.?,") && IsOneOf(s[1], " \r\n")) break;
    }
    if (u.size() > prefix.size()) {
      if (const std::size_t cut = EntityCut(u); cut != std::string::npos) {
        s = u.substr(cut) + s;
        u = u.substr(0, cut);
      }
    }
    out += u.size() == prefix.size() ? u : markup(u);
  }
  return out + s;
}

// For each @, the local part is moved back out of the output already written, so it can reach into
// earlier text or link markup. The domain is the rest up to a blank or CR: trailing punctuation
// and bytes of 128 or more go back to s, and an entity cuts it. The joined candidate is linked
// only if IsMailAddress accepts it; otherwise it is written back as it was.
std::string MailPass(std::string s, const TagSet& tags) {
  std::string out;
  while (!s.empty()) {
    const std::size_t at = s.find('@');
    if (at == std::string::npos) break;
    out += s.substr(0, at);
    // s keeps the @, so a2 begins with it and the candidate is a1 followed by a2.
    s = s.substr(at);
    std::string a1;
    while (!out.empty() && !IsOneOf(out.back(), " \n({[\"',:;!<>") &&
           static_cast<unsigned char>(out.back()) < 128) {
      a1.insert(a1.begin(), out.back());
      out.pop_back();
    }
    const std::size_t end = s.find_first_of(" \r");
    std::string a2 = s.substr(0, end);
    s = end == std::string::npos ? "" : s.substr(end);
    std::string t;
    // Each byte of a trailing multi-byte character is 128 or more, so the whole character is
    // trimmed.
    while (!a2.empty() &&
           (IsOneOf(a2.back(), ")}]\"',:;!.<>") || static_cast<unsigned char>(a2.back()) >= 128)) {
      t.insert(t.begin(), a2.back());
      a2.pop_back();
    }
    s = t + s;
    if (const std::size_t cut = EntityCut(a2); cut != std::string::npos) {
      s = a2.substr(cut) + s;
      a2 = a2.substr(0, cut);
    }
    const std::string a = a1 + a2;
    out += IsMailAddress(a)
               ? "<" + tags.LinkOpenWords + "=\"mailto:" + a + "\">" + a + tags.LinkClose
               : a;
  }
  return out + s;
}

// The passes run in this order, each over the previous one's output with its markup included: web
// with look-ahead and the target switch, then ftp, mail, news and gopher.
std::string DetectLinks(const std::string& text, const TagSet& tags, bool add_target) {
  auto plain = [&](const std::string& u) {
    return "<" + tags.LinkOpenWords + "=\"" + u + "\">" + u + tags.LinkClose;
  };
  auto web = [&](const std::string& u) {
    if (!add_target) return plain(u);
    return "<" + tags.LinkOpenWords + "=\"" + u + "\" " + tags.TargetWord + "=\"_blank\">" + u +
           tags.LinkClose;
  };
  std::string s = PrefixPass(text, {"http://", "https://", "www."}, ")}]\"',!\r ", true, web);
  s = PrefixPass(s, {"ftp://"}, ")}]\"',:; !\r", false, plain);
  s = MailPass(s, tags);
  s = PrefixPass(s, {"news:"}, ")}]\"',:; !?\r", false, plain);
  return PrefixPass(s, {"gopher://"}, ")}]\"',:; !?\r", false, plain);
}

}  // namespace reference

// Joins 0 to max_pieces pieces drawn uniformly. pieces must not be empty, since pick's upper bound
// is its size minus one.
std::string RandomText(std::mt19937& random, const std::vector<std::string>& pieces,
                       int max_pieces) {
  std::string text;
  const int count = std::uniform_int_distribution<int>(0, max_pieces)(random);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  for (int i = 0; i < count; ++i) text += pieces[pick(random)];
  return text;
}

TEST(DetectLinks, AgreesWithThePlainAlgorithmOnRandomTexts) {
  // Covers every prefix, entity start, ender and stop mark, plus blanks, line ends, high and NUL
  // bytes and ready addresses; listing "@" twice doubles its chance per pick.
  const std::vector<std::string> pieces = {
      "http://",
      "https://",
      "www.",
      "ftp://",
      "news:",
      "gopher://",
      "@",
      "@",
      "&lt",
      "&gt",
      "&quot",
      "&",
      ";",
      ".",
      ",",
      ":",
      "?",
      "=",
      "!",
      ")",
      "(",
      "\"",
      "'",
      "<",
      ">",
      " ",
      "\r",
      "\n",
      "\t",
      "x",
      "ab",
      "c.d",
      "-",
      "/",
      "\xC3\xA9",
      "\xFF",
      std::string(1, '\0'),
      "?q=",
      "a@b.c",
  };
  // A tag set whose link does not end with ">" lets the local part of an
  // address reach back into the link written before it.
  const TagSet odd{"", "", "", "", "", "", "", "a", "/a", "t"};
  const TagSet tag_sets[] = {TagSetForFlavour(0), TagSetForFlavour(1), odd};
  // There the local part of the second address starts inside the first
  // link, whose query swallows the rest.
  EXPECT_EQ(DetectLinks("a@b.c?x=1\r@d.e", odd, false),
            "<a=\"mailto:a@b.c?x=1\"><a=\"mailto:a@b.c?x=1/a\r@d.e\">a@b.c?x=1/a\r@d.e/a");
  // A fixed seed draws the same 4000 texts on every run, so a failure repeats. Each text is tried
  // with all three tag sets, and ASSERT stops at the first mismatch.
  std::mt19937 random(20240611);
  for (int round = 0; round < 4000; ++round) {
    const std::string text = RandomText(random, pieces, 16);
    for (const TagSet& tags : tag_sets) {
      const bool add_target = round % 2 == 0;
      const std::string expected = reference::DetectLinks(text, tags, add_target);
      ASSERT_EQ(DetectLinks(text, tags, add_target), expected)
          << "text: \"" << text << "\" tags: " << tags.LinkOpenWords;
    }
  }
}

TEST(IsMailAddress, AgreesWithThePlainRuleOnRandomCandidates) {
  const std::vector<std::string> pieces = {"a",  ".",  "@", "?", "=", "-", "_", " ",
                                           "\r", "\t", "<", ">", "&", ";", "x", "\xC3\xA9"};
  std::mt19937 random(7);
  for (int round = 0; round < 5000; ++round) {
    const std::string candidate = RandomText(random, pieces, 10);
    ASSERT_EQ(IsMailAddress(candidate), reference::IsMailAddress(candidate))
        << "candidate: \"" << candidate << "\"";
  }
}

// Builds times copies of piece after reserving the whole size, so the appends do not reallocate.
std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Texts of a few megabytes shaped so that a pass that searches again from
// its cursor, or walks back through its output, would take hours.
TEST(DetectLinks, AdversarialInputsStayLinear) {
  const TagSet html = TagSetForFlavour(0);
  const std::size_t times = 200000;

  // Each entity cut puts the rest of the line back; the next address would
  // look for its end across the whole rest again.
  EXPECT_EQ(DetectLinks(Repeat("http://a&lt", times), html, true),
            Repeat(Targeted("http://a") + "&lt", times));

  // Bare "www." prefixes, one after another, with the only http far away.
  EXPECT_EQ(DetectLinks(Repeat("www. ", times) + "http://x", html, true),
            Repeat("www. ", times) + Targeted("http://x"));

  // Sentence punctuation searched from every address start.
  EXPECT_EQ(DetectLinks(Repeat("www.a.\r", times), html, false),
            Repeat(Plain("www.a") + ".\r", times));

  // Lone CRs never stop the local part, so each "@" would walk back to the
  // start of the text.
  EXPECT_EQ(DetectLinks(Repeat("x@y?q\r", times), html, true), Repeat("x@y?q\r", times));
  // Only the first address is linked: each later local part reaches back across the CR toward the
  // link before it and fails.
  EXPECT_EQ(DetectLinks(Repeat("x@y.z?q=1\r", times), html, true),
            Mail("x@y.z?q=1") + "\r" + Repeat("x@y.z?q=1\r", times - 1));

  // Every "@" shares one far domain end, trimmed tail and entity cut.
  const std::string far_end = Repeat("a@b&lt", times) + Repeat(".", times);
  // No candidate is linked. The first domain is cut at &lt down to b, which has no full stop, and
  // every later local part reaches back over the earlier @. The trailing full stops are trimmed
  // and put back.
  EXPECT_EQ(DetectLinks(far_end, html, true), far_end);
  const std::string mail_cuts = Repeat("a@b.c&gt", times) + "!";
  EXPECT_EQ(DetectLinks(mail_cuts, html, true),
            Mail("a@b.c") + "&gt" + Repeat("a@b.c&gt", times - 1) + "!");

  // NUL bytes and invalid UTF-8 are ordinary bytes.
  const std::string binary_head("\0\xFF@\x80 ", 5);
  EXPECT_EQ(DetectLinks(Repeat(binary_head + "www.\x01 ", times), html, true),
            Repeat(binary_head + Targeted("www.\x01") + " ", times));
}

}  // namespace
}  // namespace vellicor
