#include "settings/line_file.h"

#include <utility>

#include "text/line_ends.h"
#include "text/text_encoding.h"
#include "text/text_file.h"

namespace vellicor {
namespace {

std::string LinesOfBytes(std::string bytes) {
  // The text ends at its first zero byte before its encoding is judged, so
  // binary junk after it cannot turn a UTF-8 file into Windows-1252.
  CutAtZeroByte(bytes);
  std::string text;
  if (bytes.starts_with(kUtf8Bom)) {
    text = RepairUtf8(std::string_view(bytes).substr(kUtf8Bom.size()));
  } else if (IsValidUtf8(bytes)) {
    text = std::move(bytes);
  } else {
    text = DecodeWindows1252(bytes);
  }
  ToSourceLines(text);
  return text;
}

}  // namespace

std::string DecodeLineFile(std::string_view bytes) {
  return LinesOfBytes(std::string(bytes));
}

Expected<std::string> ReadLineFile(const std::filesystem::path& file, std::uintmax_t max_bytes) {
  Expected<std::string> bytes = ReadFileBytes(file, max_bytes);
  if (!bytes) return bytes;
  return LinesOfBytes(std::move(*bytes));
}

}  // namespace vellicor
