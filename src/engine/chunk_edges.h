#pragma once

namespace vellicor {

// Where a chunk of the working text stands in the whole text, for the stages
// that wrap paragraphs. A streamed conversion hands them the text in chunks
// cut inside a paragraph: a chunk then ends with a CR LF after a line that is
// not empty and holds no list or rule word, and the next chunk begins with a
// byte other than CR and "<". The chunks' results joined are the result of
// the whole text.
struct ChunkEdges {
  bool open_before = false;  // the chunk begins inside a paragraph an earlier chunk opened
  bool open_after = false;   // the chunk ends inside a paragraph a later chunk closes
  // Set by a stage that cannot leave the paragraph open at this end: what it
  // writes there depends on text after the chunk (see the empty-row mode).
  bool refused = false;
};

}  // namespace vellicor
