#pragma once

#include <cstddef>

namespace vellicor {

// Where a chunk of the working text stands in the whole text, for the stages
// that wrap paragraphs. A streamed conversion hands them the text in chunks
// cut inside a paragraph: a chunk then ends with a CR LF after a line that is
// not empty and holds no list or rule word, and the next chunk begins with a
// byte other than CR and "<". A line longer than a chunk may also be cut
// inside, after a blank and before a letter or before a TAB, when it begins
// as an ordinary line for the list stages and holds no list or rule word:
// the chunks then end and begin in the middle of that line
// (inside_line_after, inside_line_before), with open_after and open_before
// set too, except where TABs begin paragraphs and the cut falls between two
// TABs: the paragraph is closed there. The chunks' results joined are the
// result of the whole text.
struct ChunkEdges {
  bool open_before = false;         // the chunk begins inside a paragraph an earlier chunk opened
  bool open_after = false;          // the chunk ends inside a paragraph a later chunk closes
  bool inside_line_before = false;  // ... and inside a line an earlier chunk began
  bool inside_line_after = false;   // ... and inside a line a later chunk ends
  // Set by a stage that cannot leave the paragraph open at this end: what it
  // writes there depends on text after the chunk (see the empty-row mode).
  bool refused = false;

  // Under empty-row detection, a stretch of paragraphs that begins with a
  // single line end (after a rule, when no empty row comes first) drops that
  // line end when no empty row follows before the stretch ends, and writes a
  // line break for it when one does. A chunk that ends inside such a stretch
  // without an empty row in it may leave the choice open
  // (may_leave_line_end_open: nothing after the paragraph stage moves its
  // bytes): it writes the stretch as if the line end were dropped and says
  // where the line break would go (line_end_open_after, line_end_at, an
  // offset in its result). The chunks after it (line_end_open_before) say
  // what they found (line_end_choice) once the stretch has an empty row or
  // has ended.
  enum class LineEndChoice { kOpen, kLineBreak, kDropped };
  bool may_leave_line_end_open = false;
  bool line_end_open_before = false;
  bool line_end_open_after = false;
  std::size_t line_end_at = 0;
  LineEndChoice line_end_choice = LineEndChoice::kOpen;
};

}  // namespace vellicor
