#include "i18n/data_file.h"

#include <system_error>

#include "text/paths.h"
#include "text/text_file.h"

namespace vellicor {
namespace {

// The code pages a language file may be written in; any other is taken as
// Windows-1252.
bool IsLanguageCodePage(int code_page) {
  switch (code_page) {
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 1250:
    case 1251:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
      return true;
    default:
      return false;
  }
}

}  // namespace

Expected<std::string> ReadDataFile(const std::filesystem::path& path) {
  // Only a regular file is opened: a pipe in its place would block the
  // reader until someone writes to it.
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return Fail(Failure::Kind::Unreadable, PathToUtf8(path), "not a regular file");
  }
  Expected<std::string> bytes = ReadFileBytes(path, kMaxDataFileBytes);
  if (!bytes && bytes.error().kind == Failure::Kind::Invalid) {
    return Fail(Failure::Kind::Unreadable, bytes.error().path, bytes.error().message);
  }
  return bytes;
}

std::string DecodeAnsiText(std::string_view bytes, int code_page) {
  if (!IsLanguageCodePage(code_page)) return DecodeWindows1252(bytes);
  return DecodeCharset(bytes, CharsetOfCodePage(code_page));
}

}  // namespace vellicor
