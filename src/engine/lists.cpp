#include "engine/lists.h"

#include <climits>
#include <cstddef>
#include <vector>

#include "engine/forward_finder.h"
#include "engine/progress.h"
#include "text/code_page.h"
#include "text/line_ends.h"

// Both detection stages share one group scanner: it walks the text line by
// line with a cursor, keeps the group of collected lines as a range of the
// input (the lines of a group are always consecutive) and writes every line
// out exactly once, either unchanged or as part of a list block. Every line is
// classified by looking only at its own first bytes, so a pass is linear in the
// length of the text.

namespace vellicor {
namespace {

// The character of code 149 that bullets and item prefixes may use.
const std::string& Bullet149() {
  static const std::string bullet = CharacterOfCode(149);
  return bullet;
}

bool IsItemSeparator(char c) {
  return c == ' ' || c == ')' || c == '.';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the first line of `s`, its CR LF included when it has one.
std::size_t FirstLineLength(std::string_view s) {
  const std::size_t end = FindLineEnd(s);
  return end == std::string_view::npos ? s.size() : end + kCrLf.size();
}

// Calls `visit` with every line of `text` (without its CR LF); the text after
// the last CR LF, when there is any, is the last line. With `collapse_empty`
// every empty line that follows another line is skipped, which is what
// replacing each run of CR LF by a single CR LF leaves of the lines: only an
// empty first line survives. True when `check` stopped the walk.
template <typename Visit>
bool ForEachLine(std::string_view text, bool collapse_empty, Visit visit, CheckPoint& check) {
  bool first = true;
  while (!text.empty()) {
    if (check.Reached(text.data())) return true;
    const std::size_t end = FindLineEnd(text);
    if (end == std::string_view::npos) {
      visit(text);
      return false;
    }
    if (end > 0 || first || !collapse_empty) visit(text.substr(0, end));
    text.remove_prefix(end + kCrLf.size());
    first = false;
  }
  return false;
}

void AppendTag(std::string& out, std::string_view tag, bool closing) {
  out += closing ? "</" : "<";
  out += tag;
  out += '>';
}

void AppendItem(std::string& out, std::string_view item, const TagSet& tags) {
  AppendTag(out, tags.ListItemTag, false);
  out += item;
  AppendTag(out, tags.ListItemTag, true);
  out += kCrLf;
}

// The item text of an unordered list line: every leading bullet of code 149,
// "*", "-" and blank removed, in any mix.
std::string_view StripUnorderedMarker(std::string_view line) {
  const std::string& bullet = Bullet149();
  while (!line.empty()) {
    if (line.front() == '*' || line.front() == '-' || line.front() == ' ') {
      line.remove_prefix(1);
    } else if (!bullet.empty() && line.starts_with(bullet)) {
      line.remove_prefix(bullet.size());
    } else {
      break;
    }
  }
  return line;
}

// The item text of an ordered list line: leading digits, ".", ")", "-" and
// blanks removed.
std::string_view StripOrderedMarker(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (IsDigit(line[i]) || line[i] == '.' || line[i] == ')' ||
                             line[i] == '-' || line[i] == ' ')) {
    ++i;
  }
  return line.substr(i);
}

// The list writers return true when `check` stopped them half-way.
bool AppendUnorderedList(std::string& out, std::string_view group, const TagSet& tags,
                         CheckPoint& check) {
  AppendTag(out, tags.UnorderedListTag, false);
  out += kCrLf;
  auto item = [&](std::string_view line) { AppendItem(out, StripUnorderedMarker(line), tags); };
  if (ForEachLine(group, true, item, check)) return true;
  AppendTag(out, tags.UnorderedListTag, true);
  out += kCrLf;
  return false;
}

bool AppendOrderedList(std::string& out, std::string_view group, const TagSet& tags,
                       CheckPoint& check) {
  AppendTag(out, tags.OrderedListTag, false);
  out += kCrLf;
  auto item = [&](std::string_view line) { AppendItem(out, StripOrderedMarker(line), tags); };
  if (ForEachLine(group, false, item, check)) return true;
  AppendTag(out, tags.OrderedListTag, true);
  out += kCrLf;
  return false;
}

// What a pass makes of the line at the start of the rest of the text.
enum class LineKind { kListLine, kEmpty, kOther };

// One pass of the group scanner. `classify(rest, run)` decides the kind of the
// line at the start of `rest`; `empty_keeps_run` says whether an empty line
// leaves the count of list lines as it is (unordered lists may hold empty
// lines) or ends the group (ordered lists); `append_list(out, group)` writes a
// group as a list block and returns true when `check` stopped it. `first_item`
// is what a line must begin with to start a group (the bullet, or "1").
//
// Lines outside any group go out unchanged, so they are not copied one by
// one: `copied` marks how far the input has gone out, and only a list block
// interrupts the copy. While no group is being collected, a line can change
// nothing unless it begins with `first_item`, so the scanner jumps straight to
// the next such line.
template <typename Classify, typename AppendList>
std::string ScanGroups(std::string_view text, bool empty_keeps_run, std::string_view first_item,
                       Classify classify, AppendList append_list, CheckPoint& check) {
  if (text.empty()) return {};
  std::string out;
  // Room for lists of short items (about twice as long as written), so the
  // output rarely has to grow, which would copy it whole.
  out.reserve(2 * text.size() + 64);
  const std::string line_then_item = std::string(kCrLf) + std::string(first_item);
  ForwardFinder next_item_line(text, line_then_item);
  next_item_line.Watch(check);

  int run = 0;
  bool open = false;
  bool ended = false;
  std::size_t group_start = 0;
  std::size_t copied = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (check.Reached(pos)) return out;
    if (run == 0) {
      if (!text.substr(pos).starts_with(first_item)) {
        const std::size_t line_end = next_item_line.Next(pos);
        if (line_end == std::string_view::npos) break;
        pos = line_end + kCrLf.size();
      }
      group_start = pos;
    }
    const std::string_view rest = text.substr(pos);
    switch (classify(rest, run)) {
      case LineKind::kListLine:
        if (run < INT_MAX) ++run;  // only 0, 1 and "more" matter; never overflow
        if (run > 1) open = true;
        break;
      case LineKind::kEmpty:
        if (!empty_keeps_run) run = 0;
        if (open) ended = true;
        break;
      case LineKind::kOther:
        run = 0;
        if (open) ended = true;
        break;
    }
    const std::size_t line_start = pos;
    pos += FirstLineLength(rest);
    if (pos == text.size()) run = 0;  // the last line closes whatever is collected
    if (run > 0 || !open) continue;   // the line joins the group, or goes out unchanged

    // The group becomes a list: with this line when the list was still going
    // on, otherwise followed by this line as it is.
    const std::size_t list_end = ended ? line_start : pos;
    if (check.Append(out, text.substr(copied, group_start - copied))) return out;
    if (append_list(out, text.substr(group_start, list_end - group_start))) return out;
    copied = list_end;
    open = false;
    ended = false;
  }
  check.Append(out, text.substr(copied));
  return out;
}

std::string DetectUnorderedPass(std::string_view text, std::string_view bullet, const TagSet& tags,
                                CheckPoint check) {
  auto classify = [bullet](std::string_view rest, int) {
    if (rest.starts_with(bullet)) {
      return IsBulletLine(rest, bullet) ? LineKind::kListLine : LineKind::kOther;
    }
    return rest.front() == '\r' ? LineKind::kEmpty : LineKind::kOther;
  };
  auto append = [&](std::string& out, std::string_view group) {
    return AppendUnorderedList(out, group, tags, check);
  };
  return ScanGroups(text, true, bullet, classify, append, check);
}

}  // namespace

std::string DetectUnorderedLists(std::string_view text, const Settings& settings,
                                 const TagSet& tags, CheckPoint check) {
  std::vector<std::string_view> bullets;
  if (settings.By149 && !Bullet149().empty()) bullets.push_back(Bullet149());
  if (settings.By42) bullets.push_back("*");
  if (settings.By45) bullets.push_back("-");
  const int passes = static_cast<int>(bullets.size());
  std::string s;
  if (passes == 0) check.Append(s, text);
  std::string_view current = text;
  for (int i = 0; i < passes; ++i) {
    s = DetectUnorderedPass(current, bullets[i], tags, check.ForPass(current, i, passes));
    current = s;
    if (check.Stopping()) break;
  }
  return s;
}

std::string DetectOrderedLists(std::string_view text, const TagSet& tags, CheckPoint check) {
  auto classify = [](std::string_view rest, int run) {
    if (IsDigit(rest.front())) {
      return IsOrderedItem(rest, run) ? LineKind::kListLine : LineKind::kOther;
    }
    return rest.front() == '\r' ? LineKind::kEmpty : LineKind::kOther;
  };
  auto append = [&](std::string& out, std::string_view group) {
    return AppendOrderedList(out, group, tags, check);
  };
  return ScanGroups(text, false, "1", classify, append, check);
}

std::string TransformToList(std::string_view text, int transform_to, const TagSet& tags,
                            CheckPoint check) {
  const std::string& tag =
      transform_to == kTransformToOrderedList ? tags.OrderedListTag : tags.UnorderedListTag;
  std::string out;
  out.reserve(text.size() + text.size() / 2 + 64);
  AppendTag(out, tag, false);
  out += kCrLf;
  if (ForEachLine(
          text, true, [&](std::string_view line) { AppendItem(out, line, tags); }, check)) {
    return out;
  }
  AppendTag(out, tag, true);
  return out;
}

bool IsBulletLine(std::string_view rest, std::string_view bullet) {
  return !bullet.empty() && rest.size() > bullet.size() && rest.starts_with(bullet) &&
         IsItemSeparator(rest[bullet.size()]);
}

bool IsOrderedItem(std::string_view rest, int run) {
  if (run == 0 || run == 1) {
    const char first = run == 0 ? '1' : '2';
    return rest.size() >= 2 && rest[0] == first && IsItemSeparator(rest[1]);
  }
  // Any number followed by a separator continues the list. Reading stops at
  // the first separator, so only the digits in front of it are looked at.
  for (char c : rest) {
    if (IsItemSeparator(c)) return true;
    if (!IsDigit(c)) return false;
  }
  return false;
}

bool IsOrdinaryLineForLists(std::string_view rest) {
  if (rest.empty() || rest.front() == '\r') return false;
  for (std::string_view bullet :
       {std::string_view("*"), std::string_view("-"), std::string_view(Bullet149())}) {
    if (IsBulletLine(rest, bullet)) return false;
  }
  // From the third item on any number will do, the first two included.
  return !IsDigit(rest.front()) || !IsOrderedItem(rest, 2);
}

std::string BuildUnorderedList(std::string_view group, const TagSet& tags) {
  std::string out;
  out.reserve(group.size() + group.size() / 2 + 32);
  CheckPoint never;
  AppendUnorderedList(out, group, tags, never);
  return out;
}

std::string BuildOrderedList(std::string_view group, const TagSet& tags) {
  std::string out;
  out.reserve(group.size() + group.size() / 2 + 32);
  CheckPoint never;
  AppendOrderedList(out, group, tags, never);
  return out;
}

}  // namespace vellicor
