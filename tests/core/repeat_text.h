#pragma once

#include <string>
#include <string_view>

namespace vellicor::testing {

// `piece` written `times` times: the large inputs of the scale tests.
inline std::string Repeat(std::string_view piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace vellicor::testing
