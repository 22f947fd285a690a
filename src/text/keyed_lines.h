#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vellicor {

// Splits a text into lines. A line ends at CR LF, at a lone CR or at a lone LF
// (files written on Linux end their lines with LF alone); the line ends are
// not part of the lines. A line end at the very end of the text does not open
// another, empty line, so "a\r\n" is one line and "" none.
std::vector<std::string_view> SplitLines(std::string_view text);

// `value` without leading and trailing characters of code 0 to 32.
std::string_view TrimControlAndBlank(std::string_view value);

// The lines of a line-oriented file (settings, language and tips files) with their keys
// indexed once, so that looking up many keys in a long file stays linear in
// the file's size. A key is found on the first line that begins with the key
// and "=", letters A-Z compared without regard to case.
class KeyedLines {
 public:
  explicit KeyedLines(std::string text = {});

  KeyedLines(KeyedLines&&) = default;
  KeyedLines& operator=(KeyedLines&&) = default;

  std::size_t LineCount() const { return lines_.size(); }
  std::string_view Line(std::size_t index) const { return lines_[index]; }

  // The rest of the first line that begins with `key` and "=", untrimmed, or
  // nothing. `key` must not contain "=" (no key of ours does).
  std::optional<std::string_view> Find(std::string_view key) const;

  // The value of `key`, or the empty text when no line carries it.
  std::string_view Value(std::string_view key) const {
    return Find(key).value_or(std::string_view());
  }

  // Removes the first `count` lines (all when there are fewer); the index
  // then answers for the remaining lines only.
  void DropFirstLines(std::size_t count);

 private:
  struct CaseFoldHash {
    std::size_t operator()(std::string_view key) const;
  };
  struct CaseFoldEqual {
    bool operator()(std::string_view a, std::string_view b) const;
  };

  void BuildIndex();

  // On the heap so that the views below survive a move of this object.
  std::unique_ptr<const std::string> text_;
  std::vector<std::string_view> lines_;
  // The part of a line before its first "=" -> the first line with that part.
  std::unordered_map<std::string_view, std::size_t, CaseFoldHash, CaseFoldEqual> first_line_of_key_;
};

}  // namespace vellicor
