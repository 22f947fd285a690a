// The list stages against a literal, slow transcription of their rules (every
// "s := the rest" a copy, the group a string of its own). The stages skip
// idle lines and copy in bulk to stay fast; on a few thousand random texts
// built from the lines that matter both must agree byte for byte.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/lists.h"
#include "engine/run_context.h"
#include "engine/settings.h"

namespace vellicor {
namespace {

// The marker of the first unordered pass; SlowBuild also strips it from item starts.
const std::string kBullet = "\xE2\x80\xA2";

bool IsSep(char c) {
  return c == ' ' || c == ')' || c == '.';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// True when rest, which runs to the end of the text, starts with b followed by a separator byte,
// so a marker glued to a letter is no item.
bool SlowBulletLine(const std::string& rest, const std::string& b) {
  return rest.rfind(b, 0) == 0 && rest.size() >= b.size() + 1 && IsSep(rest[b.size()]);
}

// The first item of a run must be 1 and the second 2, each directly followed by a separator. From
// the third item on, the scan skips digits and separators until any other byte, and any separator
// seen makes an item: "3 z" and "10.w" count, "7" alone does not.
bool SlowOrderedItem(const std::string& rest, int run) {
  if (run == 0 || run == 1) {
    return rest.size() >= 2 && rest[0] == (run == 0 ? '1' : '2') && IsSep(rest[1]);
  }
  bool sep = false;
  for (char c : rest) {
    if (IsSep(c))
      sep = true;
    else if (!IsDigit(c))
      break;
  }
  return sep;
}

// Drops two bytes from each CR LF CR LF until none is left, so any run of empty lines shrinks to
// one line end.
std::string CollapseEmpty(std::string g) {
  for (std::size_t p; (p = g.find("\r\n\r\n")) != std::string::npos;) g.erase(p, 2);
  return g;
}

// Splits at CR LF; a final CR LF adds no empty last line.
std::vector<std::string> Lines(const std::string& g) {
  std::vector<std::string> lines;
  std::string s = g;
  while (!s.empty()) {
    std::size_t p = s.find("\r\n");
    if (p == std::string::npos) {
      lines.push_back(s);
      break;
    }
    lines.push_back(s.substr(0, p));
    s = s.substr(p + 2);
  }
  return lines;
}

// Opens the list, writes each line as an item with leading markers removed in any mix, then closes
// the list. Ordered lists strip digits, . ) - and blanks; unordered lists strip *, - and blanks
// plus the bullet, and lose their empty lines first.
std::string SlowBuild(const std::string& group, bool ordered, const TagSet& t) {
  const std::string& tag = ordered ? t.OrderedListTag : t.UnorderedListTag;
  std::string out = "<" + tag + ">\r\n";
  for (std::string item : Lines(ordered ? group : CollapseEmpty(group))) {
    while (!item.empty()) {
      if (ordered && (IsDigit(item[0]) || item[0] == '.' || item[0] == ')' || item[0] == '-' ||
                      item[0] == ' ')) {
        item.erase(0, 1);
      } else if (!ordered && (item[0] == '*' || item[0] == '-' || item[0] == ' ')) {
        item.erase(0, 1);
      } else if (!ordered && item.rfind(kBullet, 0) == 0) {
        item.erase(0, kBullet.size());
      } else {
        break;
      }
    }
    out += "<" + t.ListItemTag + ">" + item + "</" + t.ListItemTag + ">\r\n";
  }
  return out + "</" + tag + ">\r\n";
}

// run counts item lines in a row, group gathers them, and a second item sets open. An empty line
// ends an ordered run, but an unordered run goes on through it and only sets ended. When run falls
// to zero, which the last line always forces, an open group becomes a list and the current line
// follows it. The current line goes inside only when it is the text's final item with no empty
// line before it in the group. A group that never opened is copied back unchanged.
std::string SlowPass(std::string s, bool ordered, const std::string& bullet, const TagSet& t) {
  if (s.empty()) return s;
  std::string out, group;
  int run = 0;
  bool open = false, ended = false;
  do {
    if (run == 0) group.clear();
    const char c = s[0];
    const bool candidate = ordered ? IsDigit(c) : s.rfind(bullet, 0) == 0;
    if (candidate && (ordered ? SlowOrderedItem(s, run) : SlowBulletLine(s, bullet))) {
      ++run;
      if (run > 1) open = true;
    } else if (!candidate && c == '\r') {
      if (ordered) run = 0;
      if (open) ended = true;
    } else {
      run = 0;
      if (open) ended = true;
    }
    std::size_t p = s.find("\r\n");
    std::string line = p == std::string::npos ? s : s.substr(0, p + 2);
    s = s.substr(line.size());
    if (s.empty()) run = 0;
    if (run > 0) {
      group += line;
    } else if (open && !ended) {
      out += SlowBuild(group + line, ordered, t);
      open = ended = false;
    } else if (open) {
      out += SlowBuild(group, ordered, t) + line;
      open = ended = false;
    } else {
      out += group + line;
    }
  } while (!s.empty());
  return out + s;
}

TEST(ListsReference, AgreesWithTheLiteralRulesOnRandomTexts) {
  static const char* const kPieces[] = {"\xE2\x80\xA2 a",
                                        "\xE2\x80\xA2x",
                                        "* b",
                                        "- c",
                                        "1. x",
                                        "2) y",
                                        "3 z",
                                        "10.w",
                                        "7",
                                        "x",
                                        "",
                                        "\r",
                                        "1",
                                        "2.",
                                        "-5 d"};
  std::mt19937 rng(99);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> count(0, 12);
  Settings settings;
  settings.By42 = settings.By45 = true;
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    for (int n = count(rng); n > 0; --n) {
      text += kPieces[pick(rng)];
      // Four pieces in five get a CR LF, so neighbouring pieces can also share a line and the text
      // may end without one.
      if (rng() % 5 != 0) text += "\r\n";
    }
    const TagSet tags = TagSetForFlavour(i % 2);
    // The unordered stage, given settings with By42 and By45 both set, must equal the bullet, *
    // and - passes chained in that order. The ordered stage runs on the original text.
    std::string expected = SlowPass(text, false, kBullet, tags);
    expected = SlowPass(expected, false, "*", tags);
    expected = SlowPass(expected, false, "-", tags);
    ASSERT_EQ(DetectUnorderedLists(text, settings, tags), expected)
        << ::testing::PrintToString(text);
    ASSERT_EQ(DetectOrderedLists(text, tags), SlowPass(text, true, "", tags))
        << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace vellicor
