#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/forward_finder.h"
#include "engine/run_context.h"

namespace vellicor {

// Finds, in a text scanned forward, the list blocks that the list stages
// write: from an opening word "<OL>" or "<UL>" (in the words of the flavour)
// through the first closing word of either kind and the two characters after
// it (the CR LF the list stages put there). The paragraph and line-break
// stages copy such blocks unchanged.
//
// An opening word with no closing word after it opens no block. No closing
// word can follow any later position either, so from then on no block is
// found and the rest of the text is ordinary text.
class ListBlockFinder {
 public:
  struct Block {
    std::size_t begin;  // position of the opening word
    std::size_t end;    // just after the closing word and up to two characters more
  };

  ListBlockFinder(std::string_view text, const TagSet& tags)
      : text_(text),
        open_ol_("<" + tags.OrderedListTag + ">"),
        open_ul_("<" + tags.UnorderedListTag + ">"),
        close_ol_("</" + tags.OrderedListTag + ">"),
        close_ul_("</" + tags.UnorderedListTag + ">"),
        find_open_ol_(text, open_ol_),
        find_open_ul_(text, open_ul_),
        find_close_ol_(text, close_ol_),
        find_close_ul_(text, close_ul_) {}

  // The finders look at the words held here.
  // Searches that run far ahead look at the stop request of `check`.
  void Watch(const CheckPoint& check) {
    for (ForwardFinder* finder : {&find_open_ol_, &find_open_ul_, &find_close_ol_, &find_close_ul_})
      finder->Watch(check);
  }

  ListBlockFinder(const ListBlockFinder&) = delete;
  ListBlockFinder& operator=(const ListBlockFinder&) = delete;

  // The first block whose opening word starts at or after `from`. Calls are
  // meant to come with positions that only grow.
  std::optional<Block> Next(std::size_t from) {
    if (no_more_blocks_) return std::nullopt;
    const std::size_t open = EarlierPosition(find_open_ol_.Next(from), find_open_ul_.Next(from));
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close_ol = find_close_ol_.Next(open);
    const std::size_t close_ul = find_close_ul_.Next(open);
    const std::size_t close = EarlierPosition(close_ol, close_ul);
    if (close == std::string_view::npos) {
      no_more_blocks_ = true;
      return std::nullopt;
    }
    const std::size_t word = close == close_ol ? close_ol_.size() : close_ul_.size();
    return Block{open, AfterCharacters(text_, close + word, 2)};
  }

  // The position `count` characters after `pos` (at most the end of the
  // text). A UTF-8 character is its lead byte and the continuation bytes
  // after it, so a block never ends inside one.
  static std::size_t AfterCharacters(std::string_view text, std::size_t pos, int count) {
    for (int i = 0; i < count && pos < text.size(); ++i) {
      ++pos;
      while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    }
    return pos;
  }

 private:
  std::string_view text_;
  const std::string open_ol_;
  const std::string open_ul_;
  const std::string close_ol_;
  const std::string close_ul_;
  ForwardFinder find_open_ol_;
  ForwardFinder find_open_ul_;
  ForwardFinder find_close_ol_;
  ForwardFinder find_close_ul_;
  bool no_more_blocks_ = false;
};

}  // namespace vellicor
