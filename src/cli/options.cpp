/*
 * Turns the converter's argument list into Options or a UsageError. A Parser walks the arguments
 * once: plain arguments, "-" and everything after "--" become files, while options are normalised
 * and applied one at a time by Apply. Normalising maps short names to long ones, splits
 * --name=value and glued -oVALUE or -jN, and otherwise takes a value from the next argument. Apply
 * rejects unknown names, bad values and clashing pairs as they come. After the loop, Check rejects
 * combinations of options, calling CheckWatch for --watch.
 */
#include "cli/options.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/program_layout.h"

namespace vellicor::cli {
namespace {

// Options that take a value.
constexpr std::string_view kValueOptions[] = {
    "--output",       "--settings",   "--write-settings", "--template", "--title",
    "--transform-to", "--autodetect", "--separator",      "--jobs",     "--css",
};

// --declare-charset is not listed because its value is optional and accepted only in the
// --name=value form, so it never consumes the next argument.
bool TakesValue(std::string_view name) {
  return std::find(std::begin(kValueOptions), std::end(kValueOptions), name) !=
         std::end(kValueOptions);
}

// The most files converted at the same time.
constexpr int kMostJobs = 256;

// The value of --jobs: a number from 1 to kMostJobs.
std::optional<int> JobCount(std::string_view value) {
  // Anything over three digits is out of range anyway, and the limit keeps count from overflowing;
  // leading zeros count as digits, so "007" gives 7 but "0256" is refused.
  if (value.empty() || value.size() > 3) return std::nullopt;
  int count = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + (c - '0');
  }
  // "0" or "000" gives 0 and is refused here, as is "999".
  if (count < 1 || count > kMostJobs) return std::nullopt;
  return count;
}

// The value of a numbered choice: one digit from 0 to `last`.
std::optional<int> Choice(std::string_view value, int last) {
  // A single character checked against '0' to '0' + last, e.g. with last 3 "0" to "3" pass, while
  // "4" and "10" are refused.
  if (value.size() != 1 || value[0] < '0' || value[0] > '0' + last) return std::nullopt;
  return value[0] - '0';
}

// Exact, case-sensitive names, numbered tab 0, semicolon 1, pipe 2.
std::optional<int> SeparatorChoice(std::string_view value) {
  if (value == "tab") return 0;
  if (value == "semicolon") return 1;
  if (value == "pipe") return 2;
  return std::nullopt;
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

// Holds the options being built, whether "--" has been seen, and the last error message.
class Parser {
 public:
  std::variant<Options, UsageError> Parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      // After "--" every argument is a file, even one starting with "-"; a lone "-" always names
      // standard input.
      if (only_files_ || arg == "-" || !arg.starts_with("-")) {
        options_.files.push_back(arg);
        continue;
      }
      if (arg == "--") {
        only_files_ = true;
        continue;
      }
      std::string name = arg;
      std::optional<std::string> value;
      // Only long options split at '=', and at the first one: "--title=a=b" gives --title with
      // value "a=b".
      if (arg.starts_with("--")) {
        const std::size_t equals = arg.find('=');
        if (equals != std::string::npos) {
          name = arg.substr(0, equals);
          value = arg.substr(equals + 1);
        }
      } else if ((arg.starts_with("-o") || arg.starts_with("-j")) && arg.size() > 2) {
        name = arg.substr(0, 2);
        value = arg.substr(2);
      }
      // Mapping happens before the value check, so TakesValue and Apply only ever see long names.
      if (name == "-o") name = "--output";
      if (name == "-h") name = "--help";
      if (name == "-q") name = "--quiet";
      if (name == "-j") name = "--jobs";

      // Without '=', a value option takes the next argument whatever it looks like, even
      // "--quiet"; as the last argument it is a usage error.
      if (TakesValue(name) && !value) {
        if (i + 1 == args.size()) return UsageError{"option " + name + " needs a value"};
        value = args[++i];
      }
      // Parsing stops at the first wrong option; later arguments are not looked at.
      if (!Apply(name, value)) return UsageError{error_};
    }
    if (!Check()) return UsageError{error_};
    return options_;
  }

 private:
  // Takes one option; false with error_ set when it is wrong.
  bool Apply(const std::string& name, const std::optional<std::string>& value) {
    // From here on a value option always has a value, so the *value dereferences below need no
    // check; a flag given a value by '=' is refused, --declare-charset alone accepting one.
    if (value && !TakesValue(name) && name != "--declare-charset") {
      return Error("option " + name + " takes no value");
    }
    Options& o = options_;
    if (name == "--help") {
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    } else if (name == "--output") {
      o.output = *value;
    } else if (name == "--text-block") {
      o.text_block = true;
    } else if (name == "--table") {
      o.table = true;
    } else if (name == "--watch") {
      o.watch = true;
    } else if (name == "--settings") {
      o.settings_file = *value;
    } else if (name == "--write-settings") {
      o.write_settings = *value;
    } else if (name == "--xhtml" || name == "--html4" || name == "--html5") {
      // 0 is HTML 4, 1 XHTML, 2 HTML5; repeating the same one is allowed, naming a different one
      // is refused.
      const int flavour = name == "--xhtml" ? 1 : name == "--html5" ? 2 : 0;
      if (o.flavour && *o.flavour != flavour)
        return Error("--html4, --xhtml and --html5 exclude each other");
      o.flavour = flavour;
    } else if (name == "--declare-charset") {
      o.declare_charset = true;
      if (value) {
        // "--declare-charset=" with nothing after it is refused; plain --declare-charset leaves
        // charset unset.
        if (value->empty()) return Error("--declare-charset= needs a charset name");
        o.charset = *value;
      }
    } else if (name == "--template") {
      o.template_file = *value;
    } else if (name == "--title") {
      o.title = *value;
    } else if (name == "--headings") {
      o.headings = true;
    } else if (name == "--toc") {
      o.contents = true;
    } else if (name == "--css") {
      // An empty value, as from "--css=", is refused.
      if (value->empty()) return Error("--css needs the stylesheet's path or address");
      o.style_sheet = *value;
    } else if (name == "--mask-email") {
      o.mask_email = true;
    } else if (name == "--smart") {
      o.smart_punctuation = true;
    } else if (name == "--transform-to" || name == "--autodetect") {
      // Both options share the 0 to 3 range; the result goes to whichever one was named.
      const std::optional<int> choice = Choice(*value, 3);
      if (!choice) return Error(name + " takes 0, 1, 2 or 3, not " + Quoted(*value));
      (name == "--transform-to" ? o.transform_to : o.autodetect) = choice;
    } else if (name == "--separator") {
      o.separator = SeparatorChoice(*value);
      if (!o.separator)
        return Error("--separator takes tab, semicolon or pipe, not " + Quoted(*value));
    } else if (name == "--no-border") {
      o.no_border = true;
    } else if (name == "--overwrite" || name == "--skip-existing") {
      const ExistingTargets choice =
          name == "--overwrite" ? ExistingTargets::Overwrite : ExistingTargets::Skip;
      // Refuse is the unset default, so the first of the two is taken, repeating it is allowed,
      // and the other one then conflicts.
      if (o.existing != ExistingTargets::Refuse && o.existing != choice) {
        return Error("--overwrite and --skip-existing exclude each other");
      }
      o.existing = choice;
    } else if (name == "--quiet") {
      o.quiet = true;
    } else if (name == "--jobs") {
      o.jobs = JobCount(*value);
      if (!o.jobs)
        return Error("--jobs takes a number from 1 to " + std::to_string(kMostJobs) + ", not " +
                     Quoted(*value));
    } else {
      // The name shown is the one after splitting at '=', e.g. "--x=1" is reported as "--x".
      return Error("unknown option " + Quoted(name));
    }
    return true;
  }

  // Checks the options against each other.
  bool Check() {
    const Options& o = options_;
    // --help and --version bypass every cross-check, so they succeed even beside otherwise wrong
    // combinations.
    if (o.help || o.version) return true;
    if (o.text_block && o.table) return Error("--text-block and --table exclude each other");
    if (o.watch && !CheckWatch()) return false;
    // These checks run after the watch checks, so e.g. --watch --text-block reports the watch
    // message.
    if ((o.transform_to || o.autodetect) && !o.text_block) {
      return Error("--transform-to and --autodetect apply to --text-block only");
    }
    if ((o.separator || o.no_border) && !o.table) {
      return Error("--separator and --no-border apply to --table only");
    }
    // Text and table modes read standard input and write standard output, so any FILE or -o is
    // refused there.
    if (o.text_block || o.table) {
      if (!o.files.empty() || o.output) {
        return Error(std::string(o.table ? "--table" : "--text-block") +
                     " reads standard input and writes standard output; it takes no FILE or -o");
      }
    } else if (o.files.empty()) {
      // With no files and no filter mode, only --write-settings leaves the run something to do.
      if (o.output) return Error("-o needs one FILE to convert");
      if (!o.write_settings) return Error("no FILE to convert");
    }
    if (o.output && o.files.size() > 1) return Error("-o takes exactly one FILE");
    // "-" must stand alone, and then only without -o or with "-o -".
    const bool reads_stdin = std::find(o.files.begin(), o.files.end(), "-") != o.files.end();
    if (reads_stdin && o.files.size() > 1) {
      return Error("standard input (\"-\") is converted alone, not with other FILEs");
    }
    if (reads_stdin && o.output && *o.output != "-") {
      return Error(
          "standard input (\"-\") is converted to standard output; redirect it instead of -o");
    }
    // The settings and the converted text would interleave on standard output, e.g. --table
    // --write-settings -.
    if (o.write_settings && *o.write_settings == "-" && o.WritesToStandardOutput()) {
      return Error("--write-settings - and the converted text cannot both go to standard output");
    }
    return true;
  }

  // --watch follows files and writes files: standard input and output
  // cannot be watched.
  bool CheckWatch() {
    const Options& o = options_;
    if (o.text_block || o.table) {
      return Error(std::string("--watch converts files; it cannot watch standard input (") +
                   (o.table ? "--table" : "--text-block") + ")");
    }
    if (std::find(o.files.begin(), o.files.end(), "-") != o.files.end()) {
      return Error("--watch cannot watch standard input (\"-\"); name a FILE");
    }
    if (o.output && *o.output == "-") {
      return Error("--watch writes files; it cannot write to standard output (-o -)");
    }
    // Reached only when no filter mode and no "-" were given, so this is the last way a watch can
    // lack a FILE.
    if (o.files.empty()) return Error("--watch needs a FILE to watch");
    return true;
  }

  // Always returns false so callers can write "return Error(...)".
  bool Error(std::string message) {
    error_ = std::move(message);
    return false;
  }

  Options options_;
  bool only_files_ = false;
  std::string error_;
};

}  // namespace

// Standard output is the target in text or table mode, with "-o -", or for a lone "-" file without
// -o.
bool Options::WritesToStandardOutput() const {
  if (text_block || table) return true;
  if (output) return *output == "-";
  return files.size() == 1 && files[0] == "-";
}

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args) {
  // A fresh Parser per call, so nothing carries over between parses.
  return Parser().Parse(args);
}

std::string HelpText() {
  // The data-folder paragraph splices the shown user configuration folder between two raw string
  // literals.
  return R"(Usage: vellicor-convert [OPTION]... FILE...
       vellicor-convert [OPTION]... FILE -o OUT
       vellicor-convert [OPTION]... --watch FILE... [-o OUT]
       vellicor-convert [OPTION]... --text-block < TEXT
       vellicor-convert [OPTION]... --table < ROWS

Converts plain text (and the text of RTF documents) to HTML with the same
engine, settings and templates as the Vellicor desktop program.

Files:
  FILE...              convert each FILE into an .html file beside it, as the
                       Files List tab does (blanks in the new file name become
                       "_" when the settings say so); "-" converts standard
                       input to standard output
  -o, --output OUT     with one FILE: write the HTML to OUT, as the Single File
                       tab does; "-o -" writes it to standard output
      --overwrite      replace target files that exist already
      --skip-existing  leave target files that exist already alone
                       (with neither, such a file is reported as not converted
                       and the run goes on with the next FILE)

Watch:
      --watch          convert each FILE, then again each time it is saved,
                       until Ctrl+C; one line per conversion. A target this
                       run wrote is replaced; another one follows
                       --overwrite and --skip-existing. A FILE that is
                       deleted is converted again when it is back

Text:
      --text-block     convert standard input to an HTML body on standard
                       output, as the Text Block tab does
      --transform-to N   0 paragraphs (default), 1 line breaks,
                         2 unordered list, 3 ordered list
      --autodetect N     paragraphs by 0 lines, 1 smart detection (default),
                         2 empty rows, 3 tabs
      --table          convert rows of standard input to an HTML table on
                       standard output, as the Table To HTML tab does
      --separator S      the cell separator: tab (default), semicolon, pipe
      --no-border        a table without a visible border
  Standard input is read as typed text: CR LF, a lone CR and a lone LF each
  end a line.

Settings:
      --settings FILE  read the settings from FILE instead of the program's own
                       settings file (which the converter never writes)
      --write-settings FILE|-
                       write the settings in effect, after the other options,
                       to FILE or standard output, in the settings-file format
      --xhtml          write XHTML 1.0
      --html4          write HTML 4.0
      --html5          write HTML5: lower-case tags, the charset always named
                       (UTF-8 unless one is declared), the interface
                       language of the settings as the page's language
      --declare-charset[=CHARSET]
                       declare the character set in the documents and write
                       them in it: CHARSET, or the settings' Encoding
      --template FILE  wrap every document in the template FILE
      --title TEXT     the document title, instead of one made from the file
                       name or the first row

Additions (each off unless the option or the settings turn it on):
      --headings       make headings of underlined lines (a row of = or -)
                       and of numbered section lines standing alone
      --toc            put a table of contents linking to the headings at
                       the template's %CONTENTS%, or at the top of the body
      --css URL        link the stylesheet URL (a path or address, kept as
                       written; blanks become %20, a drive path C:\... a
                       file: address) from every document's head
      --mask-email     write e-mail addresses as character references, so
                       the file holds no readable address
      --smart          curly quotes, en and em dashes for -- and ---, and an
                       ellipsis for ...

Other:
  -j, --jobs N         convert up to N FILEs at the same time (default: the
                       number of processors); only when no question can
                       arise: with --overwrite or --skip-existing, or when no
                       target exists yet. Messages keep the order of the FILEs
  -q, --quiet          no progress bar
  -h, --help           show this help and exit
      --version        show the version and exit

Without --settings, the settings come from the program's settings file
(tarnwick.ini) when there is one, and otherwise are the defaults with the
template Templates/default.html of the data folder when that file exists. The
data folder and the settings file are beside the executable when the data
files are there; for an installed program the data folder is
../share/vellicor relative to the executable and the settings file is the one
the desktop program writes, in )" +
         std::string(kUserConfigDirectoryShown) + R"(.

A progress bar is shown on standard error when it is a terminal and the batch
is larger than a few files or megabytes.

Exit status: 0 when every file was converted, 1 when a file was not (each
named on standard error with the reason), 2 for a wrong command line.
A watch (--watch) ended by Ctrl+C, SIGINT or SIGTERM exits with 0.
)";
}

}  // namespace vellicor::cli
