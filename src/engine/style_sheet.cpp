/*
 * Turns a stylesheet path or address into an href value and wraps it in the head's link element
 * for the chosen flavour. StyleSheetLink calls StyleSheetHref, which checks for a drive-letter
 * path once and then escapes byte by byte.
 */
#include "engine/style_sheet.h"

#include <cstdio>

namespace vellicor {
namespace {

// True only for a letter, a colon and a slash or backslash, as in "c:/a.css"; "C:" alone or "1:\x"
// fails.
bool IsDriveLetterPath(std::string_view address) {
  if (address.size() < 3 || address[1] != ':' || (address[2] != '\\' && address[2] != '/')) {
    return false;
  }
  const char drive = address[0];
  return (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
}

}  // namespace

std::string StyleSheetHref(std::string_view address) {
  const bool drive_path = IsDriveLetterPath(address);
  std::string href = drive_path ? "file:///" : "";
  for (char c : address) {
    switch (c) {
      case '&':
        href += "&amp;";
        break;
      case '<':
        href += "&lt;";
        break;
      case '>':
        href += "&gt;";
        break;
      case '"':
        href += "&quot;";
        break;
      case '\\':
        href += drive_path ? '/' : '\\';
        break;
      default:
        // A space becomes "%20"; four bytes hold "%", two hex digits and the terminator.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
          char escaped[4];
          std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
          href += escaped;
        } else {
          href += c;
        }
    }
  }
  return href;
}

std::string StyleSheetLink(const Settings& settings) {
  if (settings.StyleSheet.empty()) return {};
  const std::string href = StyleSheetHref(settings.StyleSheet);
  // HTML5 is tested before XHTML, so it wins when both are set.
  if (settings.HTML5) return R"(<link rel="stylesheet" href=")" + href + R"(">)";
  if (settings.XHTML) return R"(<link rel="stylesheet" type="text/css" href=")" + href + R"(" />)";
  return R"(<LINK REL="stylesheet" TYPE="text/css" HREF=")" + href + R"(">)";
}

}  // namespace vellicor
