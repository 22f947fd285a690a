// Writes the realistic sample text of bench/text_generator.h to a file, for
// the peer comparison script: generate_text MEGABYTES FILE. The text gets
// LF line ends, as text files on this platform have.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "text_generator.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: generate_text MEGABYTES FILE\n";
    return 2;
  }
  const long megabytes = std::strtol(argv[1], nullptr, 10);
  // Beyond a few gigabytes the text no longer fits the memory of a test box.
  if (megabytes <= 0 || megabytes > 4096) {
    std::cerr << "generate_text: MEGABYTES must be 1 to 4096\n";
    return 2;
  }
  const std::string crlf =
      vellicor::bench::GenerateText(static_cast<std::size_t>(megabytes) * 1024 * 1024);
  std::string text;
  text.reserve(crlf.size());
  for (char c : crlf) {
    if (c != '\r') text += c;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) {
    std::cerr << "generate_text: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
