/*
 * Sorts source paths by extension: ".txt" in any ASCII letter case, or whatever IsRtfPath accepts.
 */
#include "files/source_kind.h"

#include <string>

#include "text/ascii.h"
#include "text/paths.h"

namespace vellicor {

bool IsAcceptedSourceName(std::string_view path) {
  return IsTxtSourceName(path) || IsRtfPath(path);
}

bool IsTxtSourceName(std::string_view path) {
  return AsciiLower(Extension(path)) == ".txt";
}

}  // namespace vellicor
