// The RTF reader: any input gives valid UTF-8 text, never much longer than
// the input: one byte of RTF gives at most one character of three UTF-8
// bytes (a byte of text such as 0x87, "double dagger" in Windows-1252, or
// U+FFFD for a byte a code page does not define); anything longer in the
// output stands for more RTF.

#include "fuzz_check.h"
#include "text/rtf_reader.h"
#include "text/text_encoding.h"

using namespace vellicor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DecodedText text = ReadRtf(fuzz::AsText(data, size));
  fuzz::Check(IsValidUtf8(text.text), "RTF text is valid UTF-8");
  fuzz::Check(text.text.size() <= 3 * size + 8, "RTF text at most three times the input");
  return 0;
}
