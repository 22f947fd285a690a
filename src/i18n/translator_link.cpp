#include "i18n/translator_link.h"

#include "i18n/interface_texts.h"
#include "text/ascii.h"

namespace vellicor {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool IsAsciiAlnum(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c);
}

bool IsNonAscii(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

// Blanks, controls and the characters that cannot stand in an address
// unescaped; their presence means the text is no plain address.
bool HasUnsafeUrlCharacter(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 32 || byte == 127) return true;
    if (c == '"' || c == '<' || c == '>' || c == '\\' || c == '`' || c == '{' || c == '}' ||
        c == '|' || c == '^') {
      return true;
    }
  }
  return false;
}

std::optional<std::string> WebTarget(std::string_view address) {
  std::string_view host;
  std::string target;
  if (StartsWithIgnoringCase(address, "http://")) {
    host = address.substr(7);
    target = address;
  } else if (StartsWithIgnoringCase(address, "https://")) {
    host = address.substr(8);
    target = address;
  } else if (StartsWithIgnoringCase(address, "www.")) {
    // Without a scheme a browser link would be a relative file path.
    host = address;
    target = "http://" + std::string(address);
  } else {
    return std::nullopt;
  }
  if (host.empty() || (!IsAsciiAlnum(host.front()) && !IsNonAscii(host.front()))) {
    return std::nullopt;
  }
  if (HasUnsafeUrlCharacter(address)) return std::nullopt;
  return target;
}

// local@domain with the characters a mail address commonly holds. "?", "&",
// "#", "%", "/" and "," are refused: in a mailto link they would add headers,
// body text or further recipients.
std::optional<std::string> MailTarget(std::string_view address) {
  if (StartsWithIgnoringCase(address, "mailto:")) address.remove_prefix(7);
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view local = address.substr(0, at);
  const std::string_view domain = address.substr(at + 1);
  if (local.empty() || domain.empty()) return std::nullopt;
  for (char c : local) {
    if (IsAsciiAlnum(c) || IsNonAscii(c)) continue;
    if (std::string_view(".!$'*+-=_~").find(c) == std::string_view::npos) return std::nullopt;
  }
  if (domain.front() == '.' || domain.back() == '.' ||
      domain.find("..") != std::string_view::npos) {
    return std::nullopt;
  }
  for (char c : domain) {
    if (!IsAsciiAlnum(c) && !IsNonAscii(c) && c != '.' && c != '-') return std::nullopt;
  }
  return "mailto:" + std::string(address) + "?subject=Vellicor";
}

}  // namespace

std::optional<std::string> TranslatorLinkTarget(std::string_view address) {
  // Web addresses first: "https://example.org/~team@home" holds an "@" but
  // is no mail address.
  if (auto web = WebTarget(address)) return web;
  return MailTarget(address);
}

TranslatorCredit MakeTranslatorCredit(std::string_view language, std::string_view name,
                                      std::string_view address) {
  return MakeTranslatorCredit(language, name, address, EnglishText(Text::kTranslationBy));
}

TranslatorCredit MakeTranslatorCredit(std::string_view language, std::string_view name,
                                      std::string_view address, std::string_view label_text) {
  TranslatorCredit credit;
  if (name.empty() && address.empty()) return credit;
  credit.visible = true;
  credit.label = FormatMessage(label_text, language);
  credit.text = name.empty() ? address : name;
  if (!address.empty()) credit.link = TranslatorLinkTarget(address);
  return credit;
}

}  // namespace vellicor
