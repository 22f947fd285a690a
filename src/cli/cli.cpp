#include "cli/cli.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/convert.h"

namespace vellicor::cli {
namespace {

// Every CR LF, lone CR or lone LF becomes CR LF, as the engine expects.
std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string path;
  for (const std::string& a : args) {
    if (a == "-o") continue;
    if (a == "-") continue;
    path = a;
  }
  std::stringstream buffer;
  if (path.empty()) {
    buffer << in.rdbuf();
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      err << "vellicor-convert: cannot read " << path << "\n";
      return 1;
    }
    buffer << file.rdbuf();
  }
  Settings settings;
  SetDefaultSettings(settings, SystemDefaults{});
  settings.Template = false;
  RunContext run;
  ConversionObserver observer;
  EngineContext ctx{settings, run, observer};
  out << ConvertText("Vellicor", ToCrLf(buffer.str()), ctx);
  return 0;
}

}  // namespace vellicor::cli
