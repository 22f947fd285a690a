#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vellicor {

// Converts text between UTF-8 and a named character set through the system's
// converter: iconv on POSIX systems, the code page functions on Windows. Each
// system's adapter defines it (src/platform/native/charset_converter_*.cpp);
// everything else (byte order marks, "&#N;" references, fallbacks) is done by
// its callers, the same on every system.
class CharsetConverter {
 public:
  enum class Direction { FromCharset, ToCharset };

  // A converter between `charset` and UTF-8, or null when the system does not
  // know the charset.
  static std::unique_ptr<CharsetConverter> Open(std::string_view charset, Direction direction);

  ~CharsetConverter();
  CharsetConverter(const CharsetConverter&) = delete;
  CharsetConverter& operator=(const CharsetConverter&) = delete;

  // Converts as much of `in` as it can and appends the result to `out`.
  // Returns the number of input bytes consumed: less than `in.size()` when it
  // stopped before input that is invalid, incomplete or has no equivalent in
  // the target charset.
  std::size_t Convert(std::string_view in, std::string& out);

  // Appends what a stateful charset needs to return to its initial state.
  void Finish(std::string& out);

 private:
  explicit CharsetConverter(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace vellicor
