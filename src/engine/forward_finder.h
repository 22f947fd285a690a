#pragma once

#include <cstddef>
#include <string_view>

namespace vellicor {

// Finds the next occurrence of a fixed needle in a fixed text, remembering the
// last answer. The stages ask "where is the next X from here" again and again
// with a cursor that only moves forward; searching from the cursor each time
// would rescan the same stretch and make a stage quadratic when X is far away
// (or absent) and something else is found many times before it. With the
// remembered answer every byte of the text is scanned at most once per finder.
class ForwardFinder {
 public:
  ForwardFinder(std::string_view text, std::string_view needle) : text_(text), needle_(needle) {}

  // The first position >= from where the needle starts, or npos.
  std::size_t Next(std::size_t from) {
    if (from < asked_from_ || (found_ != std::string_view::npos && found_ < from) ||
        (found_ == std::string_view::npos && !searched_)) {
      found_ = text_.find(needle_, from);
      searched_ = true;
    }
    asked_from_ = from;
    return found_;
  }

 private:
  std::string_view text_;
  std::string_view needle_;
  std::size_t asked_from_ = 0;
  std::size_t found_ = std::string_view::npos;
  bool searched_ = false;
};

// Like ForwardFinder, for the first byte that belongs to a set of bytes.
class ForwardSetFinder {
 public:
  ForwardSetFinder(std::string_view text, std::string_view bytes) : text_(text) {
    for (unsigned char c : bytes) in_set_[c] = true;
  }

  // The first position >= from whose byte is in the set, or npos.
  std::size_t Next(std::size_t from) {
    if (from < asked_from_ || (found_ != std::string_view::npos && found_ < from) ||
        (found_ == std::string_view::npos && !searched_)) {
      found_ = std::string_view::npos;
      for (std::size_t i = from; i < text_.size(); ++i) {
        if (in_set_[static_cast<unsigned char>(text_[i])]) {
          found_ = i;
          break;
        }
      }
      searched_ = true;
    }
    asked_from_ = from;
    return found_;
  }

 private:
  std::string_view text_;
  bool in_set_[256] = {};
  std::size_t asked_from_ = 0;
  std::size_t found_ = std::string_view::npos;
  bool searched_ = false;
};

// The earlier of two positions, either of which may be npos.
constexpr std::size_t EarlierPosition(std::size_t a, std::size_t b) { return a < b ? a : b; }

}  // namespace vellicor
