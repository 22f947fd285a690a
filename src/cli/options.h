#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vellicor::cli {

// What to do with a target file that exists already.
enum class ExistingTargets {
  Refuse,     // report it as not converted and go on (the default)
  Overwrite,  // --overwrite
  Skip,       // --skip-existing
};

// The command line, parsed and checked for consistency.
struct Options {
  bool help = false;
  bool version = false;

  std::vector<std::string> files;     // FILE...; "-" is standard input
  std::optional<std::string> output;  // -o OUT; "-" is standard output
  bool text_block = false;
  bool table = false;
  bool watch = false;  // --watch: convert again each time a FILE is saved

  std::optional<std::string> settings_file;   // --settings FILE
  std::optional<std::string> write_settings;  // --write-settings FILE|-
  std::optional<int> flavour;                 // 0 --html4, 1 --xhtml, 2 --html5
  bool declare_charset = false;               // --declare-charset[=CHARSET]
  std::optional<std::string> charset;
  std::optional<std::string> template_file;  // --template FILE
  std::optional<std::string> title;          // --title TEXT

  // Opt-in additions, each turning its setting on (--css naming the
  // stylesheet); without them the settings decide.
  bool headings = false;                   // --headings
  bool contents = false;                   // --toc
  std::optional<std::string> style_sheet;  // --css URL
  bool mask_email = false;                 // --mask-email
  bool smart_punctuation = false;          // --smart

  std::optional<int> transform_to;  // --transform-to 0..3
  std::optional<int> autodetect;    // --autodetect 0..3
  std::optional<int> separator;     // --separator tab|semicolon|pipe: 0, 1, 2
  bool no_border = false;           // --no-border

  ExistingTargets existing = ExistingTargets::Refuse;
  bool quiet = false;
  std::optional<int> jobs;  // -j, --jobs N: files converted at the same time

  // True when the run writes something to standard output besides
  // --write-settings -.
  bool WritesToStandardOutput() const;
};

// A command line that cannot be run, with a one-line description.
struct UsageError {
  std::string message;
};

// Parses the arguments (without the program name). "--" ends the options;
// "-" alone is a FILE (standard input); an option's value follows it as the
// next argument or after "=" ("-o" also takes it attached: "-oOUT").
std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args);

// The text of --help, documenting every option.
std::string HelpText();

}  // namespace vellicor::cli
