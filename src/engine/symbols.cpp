#include "engine/symbols.h"

namespace vellicor {

std::string ReplaceSymbols(std::string_view text, const std::vector<std::string>&) {
  return std::string(text);  // placeholder until the stage lands
}

}  // namespace vellicor
