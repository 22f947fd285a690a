#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

namespace vellicor {

// A table of the bytes of a small set, for tests made once per byte of a
// text (a search in the set's string would cost a call per byte).
class ByteSet {
 public:
  constexpr explicit ByteSet(std::string_view bytes) {
    for (char c : bytes) has_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool Contains(char c) const { return has_[static_cast<unsigned char>(c)]; }

 private:
  bool has_[256] = {};
};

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
      found_ = Search(from);
      searched_ = true;
    }
    asked_from_ = from;
    return found_;
  }

 private:
  // How often a byte turns up in ordinary text, roughly: letters and blanks
  // are everywhere, most punctuation is rare.
  static int Commonness(unsigned char c) {
    if (c == ' ' || (c >= 'a' && c <= 'z')) return 4;
    if (c == '\r' || c == '\n' || c == '.' || c == ',' || (c >= 'A' && c <= 'Z')) return 3;
    if (c >= '0' && c <= '9') return 2;
    return 1;
  }

  // The needle byte to look for with memchr. Searching for the first byte of
  // "http://" or "www." would stop at nearly every word of a text; a rare
  // byte such as ":" or "/" lets memchr skip long stretches.
  static std::size_t RarestByteIndex(std::string_view needle) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < needle.size(); ++i) {
      if (Commonness(static_cast<unsigned char>(needle[i])) <
          Commonness(static_cast<unsigned char>(needle[best]))) {
        best = i;
      }
    }
    return best;
  }

  // The needles are a few bytes long and a hit of the anchor byte often
  // fails at once: a plain loop costs less here than a call of memcmp.
  static bool SameBytes(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  std::size_t Search(std::size_t from) const {
    const std::size_t n = needle_.size();
    if (n == 0) return from <= text_.size() ? from : std::string_view::npos;
    if (from > text_.size() || text_.size() - from < n) return std::string_view::npos;
    const char anchor = needle_[anchor_];
    const char* const begin = text_.data();
    const char* p = begin + from + anchor_;
    const char* const last = begin + (text_.size() - n) + anchor_;  // last possible anchor
    while (p <= last) {
      const void* hit = std::memchr(p, anchor, static_cast<std::size_t>(last - p) + 1);
      if (hit == nullptr) break;
      const char* start = static_cast<const char*>(hit) - anchor_;
      if (SameBytes(start, needle_.data(), n)) return static_cast<std::size_t>(start - begin);
      p = static_cast<const char*>(hit) + 1;
    }
    return std::string_view::npos;
  }

  std::string_view text_;
  std::string_view needle_;
  std::size_t anchor_ = RarestByteIndex(needle_);
  std::size_t asked_from_ = 0;
  std::size_t found_ = std::string_view::npos;
  bool searched_ = false;
};

// Like ForwardFinder, for the first position whose bytes pass `test`, a
// callable bool(std::string_view text, std::size_t position).
template <typename Test>
class ForwardMatchFinder {
 public:
  ForwardMatchFinder(std::string_view text, Test test) : text_(text), test_(std::move(test)) {}

  // The first position >= from that passes the test, or npos.
  std::size_t Next(std::size_t from) {
    if (from < asked_from_ || (found_ != std::string_view::npos && found_ < from) ||
        (found_ == std::string_view::npos && !searched_)) {
      found_ = std::string_view::npos;
      for (std::size_t i = from; i < text_.size(); ++i) {
        if (test_(text_, i)) {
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
  Test test_;
  std::size_t asked_from_ = 0;
  std::size_t found_ = std::string_view::npos;
  bool searched_ = false;
};

// Whether the byte at a position belongs to a set.
struct ByteInSet {
  ByteSet set;
  bool operator()(std::string_view text, std::size_t i) const { return set.Contains(text[i]); }
};

// The first byte that belongs to a set of bytes.
class ForwardSetFinder : public ForwardMatchFinder<ByteInSet> {
 public:
  ForwardSetFinder(std::string_view text, std::string_view bytes)
      : ForwardMatchFinder(text, ByteInSet{ByteSet(bytes)}) {}
};

// The first CR LF at or after `from` in `text`, or npos: text.find("\r\n",
// from) without a call of memcmp for every CR.
inline std::size_t FindLineEnd(std::string_view text, std::size_t from = 0) {
  const std::size_t size = text.size();
  const char* const data = text.data();
  while (from + 2 <= size) {
    const void* hit = std::memchr(data + from, '\r', size - 1 - from);
    if (hit == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
    if (data[at + 1] == '\n') return at;
    from = at + 1;
  }
  return std::string_view::npos;
}

// The first CR LF CR LF (an empty row) at or after `from` in `text`, or npos:
// what text.find("\r\n\r\n", from) gives, without a call of memcmp for
// every line end of the text.
inline std::size_t FindEmptyRow(std::string_view text, std::size_t from) {
  for (std::size_t at = FindLineEnd(text, from); at != std::string_view::npos;
       at = FindLineEnd(text, at + 1)) {
    if (at + 4 <= text.size() && text[at + 2] == '\r' && text[at + 3] == '\n') return at;
  }
  return std::string_view::npos;
}

// The earlier of two positions, either of which may be npos.
constexpr std::size_t EarlierPosition(std::size_t a, std::size_t b) {
  return a < b ? a : b;
}

}  // namespace vellicor
