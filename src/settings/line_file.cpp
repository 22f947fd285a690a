#include "settings/line_file.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "text/code_page.h"

namespace vellicor {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 sequence at `pos` (1 to 4), or 0 when the
// bytes there are not one: overlong forms, surrogates and values beyond
// U+10FFFF are refused, as a strict decoder does.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  if (pos + length > s.size()) return 0;
  if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(pos + i) < 0x80 || byte(pos + i) > 0xBF) return 0;
  }
  return length;
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t length = Utf8SequenceLength(s, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

// Copies UTF-8 text, with U+FFFD for each byte that is not part of a valid
// sequence (only a file that announces UTF-8 by its BOM and then breaks it
// gets here).
std::string RepairUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t length = Utf8SequenceLength(s, pos);
    if (length == 0) {
      AppendUtf8(out, U'\uFFFD');
      ++pos;
    } else {
      out.append(s.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (char c : s) AppendUtf8(out, Windows1252ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

// Every CR LF, lone CR and lone LF becomes CR LF, and a last line without a
// line end gets one.
std::string WithCrLfLines(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16 + 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r') {
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  return out;
}

// The system's text for `error`, or `fallback` when the library left no code.
std::string SystemMessage(int error, const char* fallback) {
  return error != 0 ? std::generic_category().message(error) : fallback;
}

}  // namespace

std::string DecodeLineFile(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  std::string text;
  if (bytes.starts_with(kUtf8Bom)) {
    text = RepairUtf8(bytes.substr(kUtf8Bom.size()));
  } else if (IsValidUtf8(bytes)) {
    text = std::string(bytes);
  } else {
    text = Windows1252ToUtf8(bytes);
  }
  return WithCrLfLines(text);
}

Expected<std::string> ReadLineFile(const std::filesystem::path& file, std::uintmax_t max_bytes) {
  const std::string name = file.string();
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) {
    return Fail(Failure::Kind::NotFound, name, "no such file");
  }
  if (std::filesystem::is_directory(status)) {
    return Fail(Failure::Kind::Unreadable, name, "is a folder");
  }
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(Failure::Kind::Unreadable, name, SystemMessage(errno, "cannot be opened"));

  // Read in pieces up to one byte beyond the limit: the size on disk may be
  // unknown (a pipe) or change while we read, and a file over the limit must
  // not be loaded whole.
  std::string bytes;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > max_bytes) {
      return Fail(Failure::Kind::Invalid, name,
                  "larger than " + std::to_string(max_bytes) + " bytes");
    }
  }
  if (in.bad()) return Fail(Failure::Kind::Unreadable, name, "read error");
  return DecodeLineFile(bytes);
}

}  // namespace vellicor
