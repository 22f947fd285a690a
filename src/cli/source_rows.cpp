#include "cli/source_rows.h"

#include <string>

#include "text/line_ends.h"
#include "text/source_stream.h"

namespace vellicor::cli {

Expected<bool> ForEachSourceLine(const std::filesystem::path& path, std::string_view legacy_charset,
                                 const std::function<bool(std::string_view)>& visit) {
  Expected<SourceStream> stream = SourceStream::Open(path, legacy_charset);
  if (!stream) return Unexpected<Failure>{stream.error()};
  std::string line;  // the start of a line that a later block goes on with
  std::string block;
  for (;;) {
    Expected<bool> more = stream->Next(block);
    if (!more) return Unexpected<Failure>{more.error()};
    if (!*more) break;
    line += block;
    std::string_view rest = line;
    for (std::size_t end = rest.find(kCrLf); end != std::string_view::npos;
         end = rest.find(kCrLf)) {
      if (!visit(rest.substr(0, end))) return false;
      rest.remove_prefix(end + kCrLf.size());
    }
    line.erase(0, line.size() - rest.size());
  }
  // The text of a source ends with a line end, unless it is empty.
  if (!line.empty() && !visit(line)) return false;
  return true;
}

}  // namespace vellicor::cli
