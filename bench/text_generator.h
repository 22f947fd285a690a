#pragma once

#include <cstdint>
#include <string>

namespace vellicor::bench {

// A deterministic, realistic plain text of about `bytes` bytes with CR LF
// line ends: paragraphs of prose, bulleted and numbered lists, web and mail
// addresses, rules, TAB-indented lines and characters that become entities.
inline std::string GenerateText(std::size_t bytes) {
  static const char* const kWords[] = {
      "the",  "quick",   "brown", "fox",    "jumps", "over",    "lazy",   "dog",   "text",
      "HTML", "convert", "page",  "editor", "file",  "folder",  "list",   "table", "window",
      "a",    "of",      "and",   "with",   "from",  "between", "quotes", "rule",  "paragraph"};
  constexpr std::size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);
  std::uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  auto sentence = [&](std::string& out, int words) {
    for (int i = 0; i < words; ++i) {
      if (i) out += ' ';
      out += kWords[next() % kWordCount];
    }
  };

  std::string text;
  text.reserve(bytes + 512);
  while (text.size() < bytes) {
    switch (next() % 8) {
      case 0:  // a bulleted list
        for (int i = 0, n = 2 + next() % 4; i < n; ++i) {
          text += "\xE2\x80\xA2 ";
          sentence(text, 4 + next() % 6);
          text += "\r\n";
        }
        break;
      case 1:  // a numbered list
        for (int i = 1, n = 2 + next() % 4; i <= n; ++i) {
          text += std::to_string(i) + ". ";
          sentence(text, 4 + next() % 6);
          text += "\r\n";
        }
        break;
      case 2:  // a rule under a heading
        sentence(text, 3);
        text += "\r\n----------\r\n";
        break;
      case 3:  // a tabbed table-like block
        for (int i = 0; i < 3; ++i) {
          text += "\t";
          sentence(text, 2);
          text += "\t";
          sentence(text, 2);
          text += "\r\n";
        }
        break;
      default:  // a paragraph with links and entities
        for (int line = 0, n = 2 + next() % 4; line < n; ++line) {
          sentence(text, 6 + next() % 8);
          switch (next() % 6) {
            case 0:
              text += " see https://example.org/docs/page" + std::to_string(next()) + ".html.";
              break;
            case 1:
              text += " mail support" + std::to_string(next() % 100) + "@example.org today";
              break;
            case 2:
              text += " \"quoted\" a < b > c \xC2\xA9 2026";
              break;
            case 3:
              text += " www.example.com/a?b=c";
              break;
            default:
              text += ".";
          }
          text += "\r\n";
        }
    }
    text += "\r\n";
  }
  return text;
}

// Rows of a semicolon-separated table, `bytes` long in all.
inline std::string GenerateTableRow(int i) {
  return "row " + std::to_string(i) + ";name <" + std::to_string(i * 7) +
         ">;https://example.org/item/" + std::to_string(i) + ";-----;value & more";
}

}  // namespace vellicor::bench
