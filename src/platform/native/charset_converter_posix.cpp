#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "text/charset_converter.h"

namespace vellicor {
namespace {

iconv_t Handle(void* handle) {
  return static_cast<iconv_t>(handle);
}

// Output room for `in_bytes` of input: four bytes per input byte covers every
// expansion between UTF-8 and the charsets we meet (UTF-16 at most doubles);
// E2BIG grows it further when a charset needs more.
std::size_t RoomFor(std::size_t in_bytes) {
  return in_bytes * 4 + 16;
}

}  // namespace

std::unique_ptr<CharsetConverter> CharsetConverter::Open(std::string_view charset,
                                                         Direction direction) {
  const std::string name(charset);
  iconv_t handle = direction == Direction::FromCharset ? iconv_open("UTF-8", name.c_str())
                                                       : iconv_open(name.c_str(), "UTF-8");
  if (handle == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::unique_ptr<CharsetConverter>(new CharsetConverter(handle));
}

CharsetConverter::~CharsetConverter() {
  iconv_close(Handle(handle_));
}

std::size_t CharsetConverter::Convert(std::string_view in, std::string& out) {
  char* in_ptr = const_cast<char*>(in.data());  // iconv's signature; it does not write
  std::size_t in_left = in.size();
  std::size_t room = RoomFor(in_left);
  while (in_left > 0) {
    const std::size_t used = out.size();
    out.resize(used + room);
    char* out_ptr = out.data() + used;
    std::size_t out_left = room;
    const std::size_t result = iconv(Handle(handle_), &in_ptr, &in_left, &out_ptr, &out_left);
    out.resize(used + (room - out_left));
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno != E2BIG) break;
    room = std::max(room * 2, RoomFor(in_left));
  }
  return in.size() - in_left;
}

void CharsetConverter::Finish(std::string& out) {
  char buffer[64];
  char* out_ptr = buffer;
  std::size_t out_left = sizeof buffer;
  iconv(Handle(handle_), nullptr, nullptr, &out_ptr, &out_left);
  out.append(buffer, sizeof buffer - out_left);
}

}  // namespace vellicor
