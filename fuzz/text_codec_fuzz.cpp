// The decoders and the encoder: any bytes decode to valid UTF-8 in any
// charset; valid UTF-8 is kept as it is by the repair; and text encoded in
// UTF-8 or UTF-16 (with its mark) decodes back to exactly the same text.

#include "fuzz_check.h"
#include "text/text_encoding.h"

using namespace vellicor;

namespace {

constexpr const char* kCharsets[] = {"none",      "windows-1252", "windows-1251", "iso-8859-2",
                                     "Shift_JIS", "UTF-8",        "utf-16",       "bogus"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::AsText(data, size);
  const unsigned choice = fuzz::TakeByte(input);
  const char* charset = kCharsets[choice % std::size(kCharsets)];

  const DecodedText decoded = DecodeText(std::string(input), charset);
  fuzz::Check(IsValidUtf8(decoded.text), "decoded text is valid UTF-8");
  fuzz::Check(IsValidUtf8(DecodeCharset(input, charset)), "charset text is valid UTF-8");
  const std::string repaired = RepairUtf8(input);
  fuzz::Check(IsValidUtf8(repaired), "repaired text is valid UTF-8");
  if (IsValidUtf8(input)) fuzz::Check(repaired == input, "valid UTF-8 is kept");

  for (const TextEncoding& encoding : {TextEncoding{"UTF-8", true}, TextEncoding{"UTF-16LE", true},
                                       TextEncoding{"UTF-16BE", true}}) {
    const std::string bytes =
        std::string(ByteOrderMark(encoding)) + EncodeText(decoded.text, encoding);
    fuzz::Check(DecodeText(bytes, "none").text == decoded.text, "UTF round trip is exact");
  }
  // A legacy charset writes what it lacks as references: still ASCII-safe.
  (void)EncodeText(decoded.text, EncodingOfCharset(charset));
  return 0;
}
