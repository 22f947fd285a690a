// The RTF reader: any input gives valid UTF-8 text, never much longer than
// the input (every byte of output stands for at least half a byte of RTF).

#include "fuzz_check.h"
#include "text/rtf_reader.h"
#include "text/text_encoding.h"

using namespace vellicor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DecodedText text = ReadRtf(fuzz::AsText(data, size));
  fuzz::Check(IsValidUtf8(text.text), "RTF text is valid UTF-8");
  fuzz::Check(text.text.size() <= 2 * size + 8, "RTF text stays near the input's size");
  return 0;
}
