#pragma once

#include <cstddef>
#include <string_view>

namespace vellicor {

// Where the line stages may cut a line that has not ended yet, so that the
// results of the pieces joined are the result of the whole line:
// - after a blank, where every address ends;
// - before a TAB (not straight after a CR), when `at_tabs` and no address
//   can reach across it: no address prefix and no "@" since the last blank
//   or the line's start. An address goes on past a TAB, and a mail address
//   is judged up to the next blank, so either would read differently cut
//   there. Rows of TAB-separated cells hold no blank at all.
// With `smart_punctuation`, whose dashes look at the words on both sides,
// a cut after a blank also needs a letter or digit after the blank and no
// hyphen before it.
// Each byte is looked at once for a blank or TAB, and at most once more for
// a beginning address (only as far as a TAB), however often the line grows.
class LongLineCuts {
 public:
  LongLineCuts(bool at_tabs, bool smart_punctuation)
      : at_tabs_(at_tabs), smart_punctuation_(smart_punctuation) {}

  // The latest place to cut `line` (the line from its start or from the
  // last cut, as far as it has come); 0 when there is none.
  std::size_t Latest(std::string_view line);

  // The line was cut at `cut`, a place Latest gave: what follows is the
  // line from now on.
  void CutAt(std::size_t cut);

  // A new line begins.
  void Restart();

 private:
  bool at_tabs_;
  bool smart_punctuation_;
  std::size_t scanned_ = 0;    // the bytes before here have been looked at
  std::size_t checked_ = 0;    // ... for a beginning address, since the last blank
  std::size_t latest_ = 0;     // the latest place found, 0 for none
  bool address_open_ = false;  // an address may have begun since the last blank
};

}  // namespace vellicor
