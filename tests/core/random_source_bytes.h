#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace vellicor::testing {

// Random bytes of a text source for the differential tests: now and then a
// UTF-8 or a UTF-16 byte order mark first, then up to `max_pieces` - 1 of
// `pieces`, a zero byte before one in `zero_one_in` of them.
template <std::size_t N>
std::string RandomSourceBytes(std::mt19937& random, const char* const (&pieces)[N], int max_pieces,
                              int zero_one_in) {
  std::string bytes;
  switch (random() % 8) {
    case 0:
      bytes = "\xEF\xBB\xBF";
      break;
    case 1:
      bytes = "\xFF\xFE";
      break;
    default:
      break;
  }
  const int count = static_cast<int>(random() % static_cast<unsigned>(max_pieces));
  for (int i = 0; i < count; ++i) {
    if (random() % static_cast<unsigned>(zero_one_in) == 0) bytes += '\0';
    bytes += pieces[random() % N];
  }
  return bytes;
}

}  // namespace vellicor::testing
