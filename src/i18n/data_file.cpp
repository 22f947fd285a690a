#include "i18n/data_file.h"

#include <iconv.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "text/code_page.h"

namespace vellicor {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::string DecodeWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) AppendUtf8(out, Windows1252ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

// Owns an iconv descriptor for the length of one decode.
class Iconv {
 public:
  explicit Iconv(const char* from) : cd_(iconv_open("UTF-8", from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

Expected<std::string> ReadDataFile(const std::filesystem::path& path) {
  const std::string shown = path.string();
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    return Fail(Failure::Kind::NotFound, shown, "no such file");
  }
  if (!std::filesystem::is_regular_file(status)) {
    return Fail(Failure::Kind::Unreadable, shown, "not a regular file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(Failure::Kind::Unreadable, shown, "cannot be opened");
  // Read at most one byte beyond the limit: that byte tells an oversized file
  // apart without trusting a size reported before the read.
  std::string bytes;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxDataFileBytes) {
      return Fail(Failure::Kind::Unreadable, shown, "file too large");
    }
  }
  if (in.bad()) return Fail(Failure::Kind::Unreadable, shown, "read error");
  return bytes;
}

std::string_view WithoutUtf8Bom(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes;
}

std::string DecodeAnsiText(std::string_view bytes, int code_page) {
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
      break;
    default:
      return DecodeWindows1252(bytes);
  }
  const std::string name = "CP" + std::to_string(code_page);
  Iconv converter(name.c_str());
  if (!converter.ok()) return DecodeWindows1252(bytes);

  std::string out;
  out.reserve(bytes.size() * 2);
  char* in = const_cast<char*>(bytes.data());  // iconv's interface is not const-correct
  std::size_t in_left = bytes.size();
  char buffer[4096];
  while (in_left > 0) {
    char* to = buffer;
    std::size_t to_left = sizeof buffer;
    const std::size_t result = iconv(converter.get(), &in, &in_left, &to, &to_left);
    out.append(buffer, sizeof buffer - to_left);
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: a byte the code page does not define, or a lead byte
    // cut off at the end. Show U+FFFD for that byte and go on after it.
    AppendUtf8(out, kReplacementCharacter);
    ++in;
    --in_left;
    iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace vellicor
