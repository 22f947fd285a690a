/*
 * Tests the command-line converter by two routes. CliTest calls cli::Run in-process with string
 * streams and an Environment whose data and settings folders are a scratch "program" folder. The
 * CliBinaryTest cases start the built executable with posix_spawn, with files, a pipe or /dev/full
 * as its standard streams. Expected pages are mostly produced by running the engine directly under
 * matching settings (DefaultTarget, ConvertText, ConvertTable) and comparing bytes. The cases
 * cover exit statuses 0, 1 and 2 and 128 plus a signal, existing and irregular targets, charsets,
 * templates, settings files, standard input and failed writes to standard output.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <variant>

#include "cli/options.h"
#include "engine/convert.h"
#include "engine/table.h"
#include "engine_test_support.h"
#include "posix_only.h"
#include "random_source_bytes.h"
#include "scratch_folder.h"

#ifndef _WIN32
// Passed to posix_spawn, so the child runs with the test's own environment.
extern char** environ;
#endif

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::EngineFixture;
using testing::ScratchFolder;

// status keeps -1 when the converter was not started or did not exit normally.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The converter's document for `text` under the default settings without a
// template, as a written target holds it (one CR LF more at the end).
std::string DefaultTarget(std::string_view title, std::string_view text) {
  EngineFixture engine;
  // A default EngineFixture supplies the settings; the extra CR LF matches a file written by the
  // converter.
  return ConvertText(title, text, engine.ctx) + "\r\n";
}

class CliTest : public ::testing::Test {
 protected:
  CliTest() {
    // The program folder exists before any run. Both data and settings lookups go there, so tests
    // put tarnwick.ini, Templates and Languages into it.
    fs::create_directory(program_);
    environment_.data_directory = program_;
    environment_.settings_directory = program_;
  }

  // The exit status is what cli::Run returns. `input` is what it reads as standard input and
  // defaults to empty.
  CliRun Run(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.status = cli::Run(args, in, out, err, environment_);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  std::string PathOf(const std::string& name) const {
    fs::path path = folder_.path() / ScratchFolder::Utf8Path(name);
    // Native separators, returned as UTF-8, so the paths in expected messages have the same form
    // as the paths passed in.
    return ScratchFolder::Utf8Of(path.make_preferred());
  }
  std::string Read(const std::string& name) const { return ScratchFolder::Read(PathOf(name)); }

  ScratchFolder folder_;
  // Declared after folder_, so folder_ is built before its path is used here. Swapping the two
  // members would read an unbuilt folder.
  fs::path program_ = folder_.path() / "program";
  cli::Environment environment_;
};

// --help fits an 80-column terminal: every line, counted in characters.
TEST_F(CliTest, HelpLinesFitEightyColumns) {
  const CliRun help = Run({"--help"});
  ASSERT_EQ(help.status, 0);
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), so each character counts
    // once. For example, a two-byte letter adds 1.
    const auto columns = std::ranges::count_if(line, [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(columns, 80) << line;
    EXPECT_EQ(line.find('\t'), std::string::npos) << line;
  }
}

TEST_F(CliTest, UsageErrorsExitTwoWithOneLineAndAHint) {
  // Each argument list must be refused as a usage error. The last comment in the list gives the
  // reason for its case.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--bogus", "a.txt"},
      {"-x"},
      {"a.txt", "-o"},
      {"a.txt", "b.txt", "-o", "out.html"},
      {"-o", "out.html"},
      {"--text-block", "a.txt"},
      {"--text-block", "--table"},
      {"--text-block", "--transform-to", "4"},
      {"--text-block", "--autodetect=x"},
      {"--table", "--separator", "comma"},
      {"--separator", "tab", "a.txt"},
      {"--transform-to", "1", "a.txt"},
      {"--xhtml", "--html4", "a.txt"},
      {"--html5", "--xhtml", "a.txt"},
      {"--overwrite", "--skip-existing", "a.txt"},
      {"--quiet=yes", "a.txt"},
      {"-", "a.txt"},
      {"-", "-o", "out.html"},
      {"--text-block", "--write-settings", "-"},
      {"--declare-charset", "a.txt"},  // the default settings choose no charset
  };
  for (const std::vector<std::string>& args : cases) {
    std::string shown;
    for (const std::string& arg : args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(run.err.starts_with("vellicor-convert: "));
    // Exactly one line: the only newline is the last byte.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
    EXPECT_NE(run.err.find("--help"), std::string::npos);
  }
  // No usage error may create a file; the scratch folder still holds only "program".
  EXPECT_TRUE(folder_.Names() == std::vector<std::string>{"program"});
}

// Every "--name" a text mentions.
std::set<std::string> LongOptionsIn(const std::string& text) {
  std::set<std::string> names;
  // Matches long names such as "--skip-existing"; short options like "-o" and "=value" parts are
  // not taken.
  const std::regex option("--[a-z][a-z0-9-]*");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it) {
    names.insert(it->str());
  }
  return names;
}

// The options --help shows are exactly the converter's options, each one
// known to the parser, and the short forms stand beside their long ones.
TEST_F(CliTest, HelpDocumentsEveryOptionAndVersionNamesTheProgram) {
  const CliRun help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  const std::set<std::string> options = {"--autodetect",    "--declare-charset",
                                         "--help",          "--html4",
                                         "--html5",         "--jobs",
                                         "--no-border",     "--output",
                                         "--overwrite",     "--quiet",
                                         "--separator",     "--settings",
                                         "--skip-existing", "--table",
                                         "--template",      "--text-block",
                                         "--title",         "--transform-to",
                                         "--version",       "--write-settings",
                                         "--xhtml",         "--headings",
                                         "--toc",           "--css",
                                         "--mask-email",    "--smart",
                                         "--watch"};
  // Set equality: no option missing from the help and no extra one in it.
  EXPECT_EQ(LongOptionsIn(help.out), options);
  for (const std::string& option : LongOptionsIn(help.out)) {
    // A value after it, which a switch takes as a FILE.
    const auto parsed = cli::ParseOptions({option, "1"});
    if (const auto* error = std::get_if<cli::UsageError>(&parsed)) {
      // Only "unknown option" counts as a failure. Other usage errors, such as a missing file for
      // a switch, are allowed.
      EXPECT_EQ(error->message.find("unknown option"), std::string::npos) << error->message;
    }
  }
  for (const char* shown :
       {"-o, --output", "-j, --jobs", "-q, --quiet", "-h, --help", "Exit status"}) {
    EXPECT_NE(help.out.find(shown), std::string::npos) << shown;
  }
  const CliRun version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("vellicor-convert "));
  EXPECT_TRUE(version.err.empty());
}

TEST_F(CliTest, ConvertsEachFileBesideItWithAwkwardNames) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"my notes.txt", "my_notes.html"},
      {"Übersicht März.txt", "Übersicht_März.html"},
#ifndef _WIN32  // Windows allows no quotation mark in a name
      {"say \"hi\" 'there'.txt", "say_\"hi\"_'there'.html"},
#endif
      {"-dash.txt", "-dash.html"},
  };
  // "--" ends the options, so "-dash.txt" is taken as a file. The expected targets turn spaces
  // into underscores and keep the other characters.
  std::vector<std::string> args = {"--"};
  for (const auto& [source, target] : files) {
    folder_.Write(source, "Text of " + source + "\n");
    args.push_back(PathOf(source));
  }

  const CliRun run = Run(args);

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty());
  EXPECT_TRUE(run.out.empty());
  for (const auto& [source, target] : files) {
    SCOPED_TRACE(source);
    // The title is the file name without ".txt" (4 characters). The source's LF line end is
    // expected back as CR LF.
    const std::string title = source.substr(0, source.size() - 4);
    EXPECT_EQ(Read(target), DefaultTarget(title, "Text of " + source + "\r\n"));
  }
}

TEST_F(CliTest, ExistingTargetsAsTheCommandLineSays) {
  struct Case {
    const char* option;  // nullptr: neither
    int status;
    bool replaced;
  };
  // Without an option an existing target is refused with status 1; --overwrite replaces it;
  // --skip-existing keeps it with status 0.
  const Case cases[] = {
      {nullptr, 1, false}, {"--overwrite", 0, true}, {"--skip-existing", 0, false}};
  for (const Case& c : cases) {
    // Each case runs as a batch of two sources and as one source written to its target with -o.
    for (const bool single : {false, true}) {
      SCOPED_TRACE(std::string(c.option ? c.option : "neither") + (single ? " -o" : " batch"));
      ScratchFolder folder;
      const std::string source = (folder.path() / "a.txt").string();
      const std::string target = (folder.path() / "a.html").string();
      folder.Write("a.txt", "new\n");
      folder.Write("a.html", "older");
      folder.Write("b.txt", "other\n");
      std::vector<std::string> args = {source};
      if (single) {
        args.insert(args.end(), {"-o", target});
      } else {
        args.push_back((folder.path() / "b.txt").string());
      }
      if (c.option) args.push_back(c.option);

      const CliRun run = Run(args);

      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(ScratchFolder::Read(target) != "older", c.replaced);
      if (!single) {
        // In a batch, b.txt is converted even when a.html is refused.
        EXPECT_TRUE(fs::exists(folder.path() / "b.html"));
      }
      if (c.status == 1) {
        EXPECT_EQ(run.err, "vellicor-convert: Cannot write \"" + target +
                               "\": the file exists already (use --overwrite or "
                               "--skip-existing)\n");
      } else {
        EXPECT_TRUE(run.err.empty());
      }
    }
  }
}

TEST_F(CliTest, FilesThatFailAreNamedAndTheOthersConverted) {
  folder_.Write("good.txt", "fine\n");
  // A folder named like a source, so reading it fails with is_a_directory.
  fs::create_directory(PathOf("folder.txt"));

  const CliRun run = Run({PathOf("missing.txt"), PathOf("folder.txt"), PathOf("good.txt")});

  EXPECT_EQ(run.status, 1);
  // One line per failure, in command-line order; good.txt is still converted.
  EXPECT_EQ(run.err, "vellicor-convert: Cannot read \"" + PathOf("missing.txt") + "\": " +
                         std::make_error_code(std::errc::no_such_file_or_directory).message() +
                         "\nvellicor-convert: Cannot read \"" + PathOf("folder.txt") +
                         "\": " + std::make_error_code(std::errc::is_a_directory).message() + "\n");
  EXPECT_EQ(Read("good.html"), DefaultTarget("good", "fine\r\n"));
}

TEST_F(CliTest, ParallelBatchWritesWhatOneAtATimeWritesWithMessagesInOrder) {
  std::vector<std::string> files;
  for (int i = 0; i < 24; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    // Files where i % 5 == 3 (3, 8, 13, 18, 23) are never written. That gives the five error lines
    // expected below. File i holds i*40+1 numbered lines, so the sizes grow.
    if (i % 5 != 3) {
      std::string text;
      for (int line = 0; line <= i * 40; ++line) text += "Line " + std::to_string(line) + "\n\n";
      folder_.Write(name, text);
    }
    files.push_back(PathOf(name));  // every fifth one missing
  }
  auto targets = [&] {
    std::vector<std::string> html;
    for (int i = 0; i < 24; ++i) {
      const fs::path target = folder_.path() / ("f" + std::to_string(i) + ".html");
      html.push_back(fs::exists(target) ? ScratchFolder::Read(target) : "(none)");
    }
    return html;
  };
  std::vector<std::string> serial_args = files;
  serial_args.insert(serial_args.begin(), {"-j", "1", "--overwrite"});
  std::vector<std::string> parallel_args = files;
  // "-j4" is the attached form of "-j 4"; both runs use --overwrite so the second replaces the
  // first's pages.
  parallel_args.insert(parallel_args.begin(), {"-j4", "--overwrite"});

  const CliRun serial = Run(serial_args);
  const std::vector<std::string> serial_targets = targets();
  const CliRun parallel = Run(parallel_args);

  EXPECT_EQ(parallel.status, 1);
  EXPECT_EQ(parallel.status, serial.status);
  // Identical error text means parallel runs report in command-line order, as one at a time does.
  EXPECT_EQ(parallel.err, serial.err);
  EXPECT_EQ(std::count(parallel.err.begin(), parallel.err.end(), '\n'), 5);
  EXPECT_EQ(targets(), serial_targets);

  // A target that exists already would need an answer: one file at a time,
  // each refusal in its place.
  const CliRun refused = Run({"-j", "4", files[0], files[1], files[2]});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 3);
  EXPECT_NE(refused.err.find("f0.html"), std::string::npos);
  // Zero jobs is a usage error.
  EXPECT_EQ(Run({"-j", "0", files[0]}).status, 2);
}

TEST_F(CliTest, OneFileToAChosenTargetOrToStandardOutput) {
  folder_.Write("in.txt", "Some text\r\nmore\r\n");

  const CliRun to_file = Run({PathOf("in.txt"), "-o", PathOf("out.htm")});
  const CliRun to_stdout = Run({PathOf("in.txt"), "-o", "-"});
  // Standard input has no file name, so the title is empty. The input's LF line ends and missing
  // final line end give the same page as the CR LF text expected here.
  const CliRun from_stdin = Run({"-"}, "Some text\nmore");

  EXPECT_EQ(to_file.status, 0);
  EXPECT_EQ(Read("out.htm"), DefaultTarget("in", "Some text\r\nmore\r\n"));
  EXPECT_EQ(to_stdout.status, 0);
  EXPECT_EQ(to_stdout.out, Read("out.htm"));
  EXPECT_EQ(from_stdin.status, 0);
  EXPECT_EQ(from_stdin.out, DefaultTarget("", "Some text\r\nmore\r\n"));
  // Nothing is written besides out.htm; "-o -" writes no file.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"in.txt", "out.htm", "program"}));
}

TEST_F(CliTest, TextBlockAndTableReadStandardInputAsTypedText) {
  // CR, LF and CR LF must all come out as CR LF. The tab, semicolon and pipe in the last line are
  // kept as typed.
  const std::string input = "one\rtwo\nthree\r\n\r\nfour;x|y\tz";
  const std::string as_typed = "one\r\ntwo\r\nthree\r\n\r\nfour;x|y\tz";

  EngineFixture text_block;
  text_block.run.ConversionMode = ConversionMode::TextBlock;
  // These fields match --transform-to 1 and --autodetect=2.
  text_block.run.TransformToCombo = 1;
  text_block.run.AutodetectCombo = 2;
  const CliRun block = Run({"--text-block", "--transform-to", "1", "--autodetect=2"}, input);
  EXPECT_EQ(block.status, 0);
  EXPECT_EQ(block.out, ConvertText("", as_typed, text_block.ctx));

  EngineFixture table;
  table.run.ConversionMode = ConversionMode::TableToHtml;
  // SeparatorCombo 2 matches "--separator pipe" (semicolon is 1, below). VisibleBorderCheck false
  // matches --no-border.
  table.run.SeparatorCombo = 2;
  table.run.VisibleBorderCheck = false;
  const CliRun rows = Run({"--table", "--separator", "pipe", "--no-border"}, input);
  EXPECT_EQ(rows.status, 0);
  // The table expected is built from the input's lines alone, each line one row.
  EXPECT_EQ(rows.out, ConvertTable({"one", "two", "three", "", "four;x|y\tz"}, table.ctx));
}

TEST_F(CliTest, SettingsComeFromTheFileGivenOrTheProgramsOwnWhichIsNeverWritten) {
  // The program's own settings file, found through the program folder; XHTML=1 makes its pages
  // XHTML.
  folder_.Write("program/tarnwick.ini", "XHTML=1\r\nFormat=0\r\n");
  folder_.Write("other.ini", "XHTML=0\r\nFormat=0\r\nTitleName=0\r\n");
  folder_.Write("a.txt", "words\n");
  // The file's time, to show below that no run wrote it.
  const auto own_time = fs::last_write_time(program_ / "tarnwick.ini");

  const CliRun own = Run({PathOf("a.txt"), "-o", "-"});
  const CliRun given = Run({"--settings", PathOf("other.ini"), PathOf("a.txt"), "-o", "-"});
  // A settings file that does not exist fails with status 1, names the file in quotes and writes
  // no target.
  const CliRun missing = Run({"--settings", PathOf("none.ini"), PathOf("a.txt")});

  EXPECT_TRUE(own.out.starts_with("<?xml version=\"1.0\" ?>\r\n"));
  EXPECT_NE(own.out.find("<title>a</title>"), std::string::npos);
  EXPECT_TRUE(given.out.starts_with("<!DOCTYPE HTML PUBLIC"));
  EXPECT_NE(given.out.find("<TITLE></TITLE>"), std::string::npos);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("\"" + PathOf("none.ini") + "\""), std::string::npos);
  EXPECT_FALSE(fs::exists(PathOf("a.html")));
  EXPECT_EQ(ScratchFolder::Read(program_ / "tarnwick.ini"), "XHTML=1\r\nFormat=0\r\n");
  // Neither the contents nor the time of the program's own file change.
  EXPECT_EQ(fs::last_write_time(program_ / "tarnwick.ini"), own_time);
}

TEST_F(CliTest, WriteSettingsWritesTheSettingsAfterTheOtherOptions) {
  folder_.Write("base.ini", "XHTML=0\r\nEncoding=none\r\n");
  const std::vector<std::string> options = {"--settings", PathOf("base.ini"), "--xhtml",
                                            "--declare-charset=windows-1252", "--write-settings"};
  std::vector<std::string> to_stdout = options;
  to_stdout.push_back("-");
  std::vector<std::string> to_file = options;
  to_file.push_back(PathOf("saved.ini"));

  const CliRun printed = Run(to_stdout);
  const CliRun saved = Run(to_file);

  EXPECT_EQ(printed.status, 0);
  // The written file starts with its section line, then a blank line, then the settings.
  EXPECT_TRUE(printed.out.starts_with("[Parameters for Vellicor]\r\n\r\nXHTML=1\r\n"));
  EXPECT_NE(printed.out.find("\r\nEncoding=windows-1252\r\n"), std::string::npos);
  EXPECT_EQ(saved.status, 0);
  EXPECT_EQ(Read("saved.ini"), printed.out);
}

// The additions turn their settings on over what the settings file says;
// without them the file's values stay.
TEST_F(CliTest, AdditionOptionsTurnTheirSettingsOn) {
  folder_.Write("base.ini", "Headings=0\r\nContents=1\r\nStyleSheet=old.css\r\n");
  const CliRun given =
      Run({"--settings", PathOf("base.ini"), "--headings", "--toc", "--css", "../style/new one.css",
           "--mask-email", "--smart", "--write-settings", "-"});
  EXPECT_EQ(given.status, 0);
  for (const char* line :
       {"\r\nHeadings=1\r\n", "\r\nContents=1\r\n", "\r\nStyleSheet=../style/new one.css\r\n",
        "\r\nMaskEmail=1\r\n", "\r\nSmartPunctuation=1\r\n"}) {
    EXPECT_NE(given.out.find(line), std::string::npos) << line;
  }
  const CliRun kept = Run({"--settings", PathOf("base.ini"), "--write-settings", "-"});
  // Without additions, base.ini's Contents and StyleSheet come out as it holds them.
  EXPECT_TRUE(kept.out.ends_with("\r\nContents=1\r\nStyleSheet=old.css\r\n")) << kept.out;
  // An empty --css value is a usage error.
  EXPECT_EQ(Run({"--css=", "a.txt"}).status, 2);
}

TEST_F(CliTest, TemplatesTheDefaultOneOnlyWhenItIsThereAndAGivenOneChecked) {
  folder_.Write("a.txt", "words\n");
  folder_.Write("page.html", "<page title=\"%TITLE%\">\n%MAINTEXT%\n</page>\n");
  // No %MAINTEXT%, so it is not a valid template.
  folder_.Write("broken.html", "<no main text>\n");

  // Run before the Templates folder exists, so no default template applies.
  const CliRun without = Run({PathOf("a.txt"), "-o", "-"});
  fs::create_directory(program_ / "Templates");
  folder_.Write("program/Templates/default.html", "<default>%MAINTEXT%</default>\n");
  const CliRun with_default = Run({PathOf("a.txt"), "-o", "-"});
  const CliRun given =
      Run({"--template", PathOf("page.html"), "--title", "T", PathOf("a.txt"), "-o", "-"});
  // A given template that is invalid fails the run with status 1 and writes no target.
  const CliRun broken = Run({"--template", PathOf("broken.html"), PathOf("a.txt")});
  // A default template that is invalid only warns: the page is written as if there were no
  // template.
  folder_.Write("program/Templates/default.html", "<default/>\n");
  const CliRun broken_default = Run({PathOf("a.txt"), "-o", "-"});

  EXPECT_EQ(without.out, DefaultTarget("a", "words\r\n"));
  EXPECT_TRUE(with_default.out.starts_with("<default>"));
  EXPECT_TRUE(with_default.out.ends_with("</default>\r\n\r\n"));
  EXPECT_TRUE(given.out.starts_with("<page title=\"T\">\r\n"));
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.err,
            "vellicor-convert: File format does not appear to be a valid Vellicor Template!\n");
  EXPECT_FALSE(fs::exists(PathOf("a.html")));
  EXPECT_EQ(broken_default.status, 0);
  EXPECT_NE(broken_default.err.find("warning: File format does not appear"), std::string::npos);
  EXPECT_EQ(broken_default.out, without.out);
}

TEST_F(CliTest, DeclaredCharsetDecidesTheBytesWritten) {
  folder_.Write("a.txt", "caf\xC3\xA9 \xE2\x82\xAC \xE2\x9C\x93\n");  // café € ✓
  const CliRun run = Run({"--declare-charset=windows-1252", PathOf("a.txt"), "-o", "-"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("charset=windows-1252"), std::string::npos);
  // Characters windows-1252 has are written as its single bytes; the one it lacks becomes a
  // numeric character reference.
  EXPECT_NE(run.out.find("caf\xE9 \x80 &#10003;"), std::string::npos);
}

// Bytes that meet the rules a route must agree on: zero bytes with valid or
// invalid UTF-8 behind them, byte order marks, line ends of every kind,
// characters cut off and characters a charset lacks.
std::string RandomRouteBytes(std::mt19937& random) {
  static const char* const kPieces[] = {
      "ab",         "Word ",        "\r",
      "\n",         "\r\n",         "\r\n\r\n",
      "\xC3\xA9",   "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
      "\xE9",       "\xFF",         "\xC3",
      "<>&\"",      "+-",           "http://a.bc ",
      "x@y.zz ",    "\t",           "* item\r\n",
      "1. one\r\n",
  };
  // The pieces are chosen at random and joined into one source; the numbers are passed to the
  // shared helper as they stand.
  return testing::RandomSourceBytes(random, kPieces, 40, 12);
}

TEST_F(CliTest, AFileAndStandardInputGiveTheSameBytes) {
  // The stateful charsets (UTF-7, ISO-2022-JP) end their shifts where the
  // text ends, so they show whether both routes encode the same pieces.
  const std::vector<std::vector<std::string>> kOptions = {
      {},
      {"--declare-charset=windows-1252"},
      {"--declare-charset=UTF-7"},
      {"--declare-charset=ISO-2022-JP", "--xhtml"},
      {"--declare-charset=utf-16", "--html5"},
  };
  // A fixed seed, so a failing round repeats on every run.
  std::mt19937 random(19);
  for (std::size_t round = 0; round < 150; ++round) {
    // An empty text first, under each charset: only the frame is encoded.
    const std::string bytes = round < kOptions.size() ? "" : RandomRouteBytes(random);
    const std::vector<std::string>& options = kOptions[round % kOptions.size()];
    folder_.Write("source.txt", bytes);
    std::vector<std::string> from_file = {"--title", "T", PathOf("source.txt"), "-o", "-"};
    std::vector<std::string> from_input = {"--title", "T", "-"};
    from_file.insert(from_file.begin(), options.begin(), options.end());
    from_input.insert(from_input.begin(), options.begin(), options.end());

    const CliRun file = Run(from_file);
    const CliRun input = Run(from_input, bytes);

    ASSERT_EQ(file.status, 0) << file.err;
    ASSERT_EQ(input.status, 0) << input.err;
    // A failure prints the round and the bytes, so the case can be rebuilt.
    ASSERT_EQ(file.out, input.out) << "round " << round << " " << ::testing::PrintToString(bytes);
  }
}

TEST_F(CliTest, EveryRouteEndsItsTextAtTheFirstZeroByte) {
  // Behind the zero byte: bytes that are no UTF-8, which must not make the
  // text before it Windows-1252.
  const std::string bytes = std::string("caf\xC3\xA9\r\nrow;2\0\xFF\xFE junk\r\n", 19);
  folder_.Write("source.txt", bytes);
  folder_.Write("cut.txt", "caf\xC3\xA9\r\nrow;2");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> args_of_cut_text;
  };
  const Case cases[] = {
      {"file",
       {"--title", "T", PathOf("source.txt"), "-o", "-"},
       {"--title", "T", PathOf("cut.txt"), "-o", "-"}},
      {"standard input", {"--title", "T", "-"}, {"--title", "T", "-"}},
      {"--text-block", {"--text-block"}, {"--text-block"}},
      {"--table", {"--table", "--separator", "semicolon"}, {"--table", "--separator", "semicolon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets the bytes on standard input; the file case reads its source instead.
    const CliRun run = Run(c.args, bytes);
    const CliRun cut = Run(c.args_of_cut_text, "caf\xC3\xA9\r\nrow;2");
    EXPECT_EQ(run.status, 0) << run.err;
    // Output must equal that of the same text cut before the zero byte, and must keep the UTF-8
    // text as it is.
    EXPECT_EQ(run.out, cut.out);
    EXPECT_NE(run.out.find("caf\xC3\xA9"), std::string::npos);
    EXPECT_EQ(run.out.find('\0'), std::string::npos);
  }
}

// An XHTML page that declares no charset is written in its source's own
// encoding; XML reads anything but UTF-8 and UTF-16 only when the XML
// declaration names it.
TEST_F(CliTest, XhtmlInALegacyCharsetNamesItInTheXmlDeclaration) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* declaration;
  } cases[] = {
      {"Windows-1252", "caf\xE9\n", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"},
      {"UTF-8", "caf\xC3\xA9\n", "<?xml version=\"1.0\" ?>\r\n"},
      {"ASCII", "cafe\n", "<?xml version=\"1.0\" ?>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.Write("a.txt", c.bytes);
    const CliRun file = Run({"--xhtml", PathOf("a.txt"), "-o", "-"});
    // Standard input with title "a" must give the same page as the file a.txt.
    const CliRun input = Run({"--xhtml", "--title", "a", "-"}, c.bytes);
    const CliRun html4 = Run({PathOf("a.txt"), "-o", "-"});
    EXPECT_EQ(file.status, 0);
    EXPECT_TRUE(file.out.starts_with(c.declaration)) << file.out;
    EXPECT_EQ(input.out, file.out);
    // The default page is HTML 4, with no XML declaration.
    EXPECT_EQ(html4.out.find("<?xml"), std::string::npos);
  }
}

// The five bytes Microsoft's Windows-1252 leaves undefined are C1 controls
// on the web, which browsers follow: read as those and written back as the
// same bytes (docs/charsets.md).
TEST_F(CliTest, TheUndefinedWindows1252BytesComeBackAsTheyWere) {
  folder_.Write("a.txt", "x\x81\x8D\x8F\x90\x9D\xE9\n");
  const CliRun kept = Run({PathOf("a.txt"), "-o", "-"});
  const CliRun utf8 = Run({"--declare-charset=utf-8", PathOf("a.txt"), "-o", "-"});
  EXPECT_NE(kept.out.find("<P>x\x81\x8D\x8F\x90\x9D\xE9</P>"), std::string::npos) << kept.out;
  // With UTF-8 declared, each of those bytes is written as its two-byte UTF-8 form.
  EXPECT_NE(utf8.out.find("<P>x\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\xC3\xA9</P>"),
            std::string::npos)
      << utf8.out;
}

TEST_F(CliTest, Html5FromTheOptionOrTheSettingsInUtf8WithTheInterfaceLanguage) {
  folder_.Write("a.txt", "caf\xE9 ok\n");  // Windows-1252
  fs::create_directory(program_ / "Languages");
  // A language file in the program's Languages folder. german.ini picks it through
  // Language=Deutsch and stores HTML5=1.
  folder_.Write("program/Languages/Deutsch.lng", "program=tqv\r\nversion=3.0\r\ncp=1031\r\n");
  folder_.Write("german.ini", "Language=Deutsch\r\nHTML5=1\r\nFormat=0\r\n");

  const CliRun option = Run({"--html5", PathOf("a.txt"), "-o", "-"});
  const CliRun stored = Run({"--settings", PathOf("german.ini"), PathOf("a.txt"), "-o", "-"});
  // --html4 overrides the HTML5=1 stored in the settings.
  const CliRun overridden =
      Run({"--settings", PathOf("german.ini"), "--html4", PathOf("a.txt"), "-o", "-"});

  EXPECT_EQ(option.status, 0);
  // Without a declared charset an HTML5 page names UTF-8 and is written in it.
  EXPECT_TRUE(
      option.out.starts_with("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n"
                             "<meta charset=\"UTF-8\">\r\n"));
  EXPECT_NE(option.out.find("caf\xC3\xA9 ok"), std::string::npos);
  EXPECT_NE(stored.out.find("<html lang=\"de\">"), std::string::npos);
  EXPECT_NE(stored.out.find("<p>caf\xC3\xA9 ok</p>"), std::string::npos);
  // HTML 4.0 keeps the source's own bytes, as before.
  EXPECT_TRUE(overridden.out.starts_with("<!DOCTYPE HTML PUBLIC"));
  EXPECT_NE(overridden.out.find("<P>caf\xE9 ok</P>"), std::string::npos);
}

TEST_F(CliTest, ProgressBarOnlyOnATerminalForALargeBatchAndNotWhenQuiet) {
  struct Case {
    const char* name;
    bool terminal;
    int files;
    bool quiet;
    bool bar;
  };
  // Five files on a terminal get a bar. Four files, --quiet or standard error that is not a
  // terminal get none.
  const Case cases[] = {
      {"large batch on a terminal", true, 5, false, true},
      {"quiet", true, 5, true, false},
      {"few files", true, 4, false, false},
      {"not a terminal", false, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    std::vector<std::string> args;
    for (int i = 0; i < c.files; ++i) {
      const std::string name = "f" + std::to_string(i) + ".txt";
      folder.Write(name, std::string(200, 'a') + "\n");
      args.push_back((folder.path() / name).string());
    }
    if (c.quiet) args.push_back("--quiet");
    // environment_ is shared across cases, so every case sets the terminal flag itself.
    environment_.stderr_is_terminal = c.terminal;

    const CliRun run = Run(args);

    EXPECT_EQ(run.status, 0);
    // The bar is drawn on lines that start with a carriage return.
    EXPECT_EQ(run.err.find("\r[") != std::string::npos, c.bar);
    if (c.bar) {
      EXPECT_NE(run.err.find("100% 5/5 "), std::string::npos);
      EXPECT_TRUE(run.err.ends_with("\r"));  // the bar is wiped at the end
    } else {
      EXPECT_TRUE(run.err.empty());
    }
  }
}

// Runs the real converter in `folder` with `input` on its standard input.
// `stdout_path`, when given, takes standard output instead (/dev/full), or
// else `stdout_fd`, when given (the end of a pipe).
CliRun RunBinary(const std::vector<std::string>& args, const fs::path& folder,
                 const std::string& input = "", const std::string& stdout_path = "",
                 int stdout_fd = -1) {
#ifdef _WIN32
  ADD_FAILURE() << "posix_spawn is not there";
  // Status stays -1 and both streams stay empty.
  return {};
#else
  ScratchFolder streams;
  // The input is written to a file and opened as descriptor 0.
  const std::string in_file = streams.Write("in", input).string();
  const std::string out_file =
      stdout_path.empty() ? (streams.path() / "out").string() : stdout_path;
  const std::string err_file = (streams.path() / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_file.c_str(), O_RDONLY, 0);
  if (stdout_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  } else {
    // Standard output goes to the given descriptor, or else to a file; the same call opens
    // /dev/full when that is the path.
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT, 0600);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT, 0600);
  // The child starts in `folder`, so relative paths among the arguments resolve there.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> argv_text = {VELLICOR_CONVERT_EXE};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into argv_text, which must stay alive until posix_spawn returns.
  for (std::string& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);

  CliRun run;
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, VELLICOR_CONVERT_EXE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << VELLICOR_CONVERT_EXE;
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal reports -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // When standard output went to a path or descriptor of the caller's, out stays empty.
  if (stdout_path.empty() && stdout_fd < 0) run.out = ScratchFolder::Read(out_file);
  run.err = ScratchFolder::Read(err_file);
  return run;
#endif
}

TEST(CliBinaryTest, ConvertsAwkwardNamesGivenAfterDashesOrAsRelativePaths) {
  VELLICOR_SKIP_ON_WINDOWS("runs the converter with posix_spawn; scripts/test-windows.sh runs it");
  ScratchFolder folder;
  // Fixed settings, whatever lies beside the executable. (A file without a
  // Template line keeps the template switched on with no file named, which
  // ends the run as the Files List tab does.)
  folder.Write("settings.ini", "Template=0\r\n");
  for (const char* name :
       {"-lead.txt", "-dot.txt", "two words.txt", "Ünïcödé.txt", "it's \"q\".txt"}) {
    folder.Write(name, std::string("Text of ") + name + "\n");
  }

  // "./-dot.txt" comes before "--" as a relative path. The rest follow "--", so "-lead.txt" is a
  // file too.
  const CliRun run = RunBinary({"--settings", "settings.ini", "./-dot.txt", "--", "-lead.txt",
                                "two words.txt", "Ünïcödé.txt", "it's \"q\".txt"},
                               folder.path());

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty());
  for (const char* target :
       {"-lead.html", "-dot.html", "two_words.html", "Ünïcödé.html", "it's_\"q\".html"}) {
    SCOPED_TRACE(target);
    const std::string html = ScratchFolder::Read(folder.path() / target);
    EXPECT_NE(html.find("Text of "), std::string::npos);
    // Each page must be a whole HTML 4 page, ending with its closing tag and CR LF.
    EXPECT_TRUE(html.ends_with("</HTML>\r\n"));
  }
}

TEST(CliBinaryTest, ExitStatusesAndStandardStreams) {
  VELLICOR_SKIP_ON_WINDOWS("runs the converter with posix_spawn; scripts/test-windows.sh runs it");
  ScratchFolder folder;
  // An empty settings file, so the run does not use settings from beside the executable.
  folder.Write("settings.ini", "");

  const CliRun piped = RunBinary({"--settings", "settings.ini", "-"}, folder.path(), "Piped\n");
  const CliRun failed = RunBinary({"--settings", "settings.ini", "gone.txt"}, folder.path());
  const CliRun usage = RunBinary({"--no-such-option"}, folder.path());

  EXPECT_EQ(piped.status, 0);
  EXPECT_NE(piped.out.find("Piped"), std::string::npos);
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("\"gone.txt\""), std::string::npos);
  EXPECT_EQ(usage.status, 2);
  EXPECT_TRUE(usage.out.empty());
  // Only the settings file is left: the piped run wrote to standard output, and the other two
  // wrote nothing.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.ini"});
}

TEST(CliBinaryTest, ArgumentsThatAreNotUtf8AreRefusedWithAMessage) {
  VELLICOR_SKIP_ON_WINDOWS("runs the converter with posix_spawn; scripts/test-windows.sh runs it");
  ScratchFolder folder;
  folder.Write("settings.ini", "Template=0\r\n");
  const std::string latin1_name = "na\xEFve.txt";  // "naïve" in ISO-8859-1
  folder.Write(latin1_name, "Text\n");

  const CliRun named = RunBinary({"--settings", "settings.ini", latin1_name}, folder.path());
  const CliRun titled = RunBinary({"--title", "caf\xE9", "-"}, folder.path(), "Text\n");

  EXPECT_EQ(named.status, 1);
  // The byte that is not UTF-8 appears in the message as a replacement character, so the message
  // itself stays valid UTF-8.
  EXPECT_EQ(named.err,
            "vellicor-convert: \"na\xEF\xBF\xBDve.txt\": not valid UTF-8; file names and texts "
            "must be valid UTF-8\n");
  EXPECT_EQ(titled.status, 1);
  EXPECT_TRUE(titled.out.empty());
  // Both runs fail, and neither writes a file.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{latin1_name, "settings.ini"}));
}

}  // namespace
// A stream whose every write fails, as standard output on a full disk or a
// closed pipe does.
class FailingOutput : public std::streambuf {
 protected:
  // Both write paths report failure, so any write through this buffer sets the stream's badbit.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Every way of writing to standard output, each with what it reads.
struct StandardOutputCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
};

std::vector<StandardOutputCase> StandardOutputCases(const std::string& settings,
                                                    const std::string& source) {
  // The seven ways of writing to standard output. Each gets the settings file and the input it
  // needs.
  return {
      {"-o - FILE", {"--settings", settings, "-o", "-", source}, ""},
      {"standard input", {"--settings", settings, "-"}, "text\n"},
      {"--text-block", {"--settings", settings, "--text-block"}, "text\n"},
      {"--table", {"--settings", settings, "--table"}, "a\tb\n"},
      {"--write-settings -", {"--settings", settings, "--write-settings", "-"}, ""},
      {"--help", {"--help"}, ""},
      {"--version", {"--version"}, ""},
  };
}

TEST_F(CliTest, AFailedWriteToStandardOutputFailsTheRun) {
  folder_.Write("settings.ini", "");
  folder_.Write("a.txt", "text\n");
  for (const StandardOutputCase& c : StandardOutputCases(PathOf("settings.ini"), PathOf("a.txt"))) {
    SCOPED_TRACE(c.name);
    FailingOutput failing;
    std::ostream out(&failing);
    std::istringstream in(c.input);
    std::ostringstream err;

    // Called directly, so the failing stream stands in for standard output.
    const int status = cli::Run(c.args, in, out, err, environment_);

    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("cannot write to standard output"), std::string::npos) << err.str();
  }
}

TEST(CliBinaryTest, StandardOutputOnAFullDiskFailsTheRun) {
  // Writes to /dev/full fail with "No space left on device".
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ScratchFolder folder;
  folder.Write("settings.ini", "");
  folder.Write("a.txt", "text\n");
  for (const StandardOutputCase& c : StandardOutputCases("settings.ini", "a.txt")) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunBinary(c.args, folder.path(), c.input, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write to standard output: No space left on device"),
              std::string::npos)
        << run.err;
  }
}

// A closed pipe is a failed write like any other: the converter says so and
// exits with status 1, after cleaning up, instead of being killed by SIGPIPE.
TEST(CliBinaryTest, StandardOutputIntoAClosedPipeFailsTheRun) {
#ifdef _WIN32
  VELLICOR_SKIP_ON_WINDOWS("runs the converter with posix_spawn; scripts/test-windows.sh runs it");
#else
  ScratchFolder folder;
  folder.Write("settings.ini", "");
  folder.Write("a.txt", "text\n");
  for (const StandardOutputCase& c : StandardOutputCases("settings.ini", "a.txt")) {
    SCOPED_TRACE(c.name);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With no reader, the child's write gets a broken pipe. Without the converter handling
    // SIGPIPE, the child would die and the status would be -1.
    close(ends[0]);  // nobody reads
    const CliRun run = RunBinary(c.args, folder.path(), c.input, "", ends[1]);
    // The child has exited by now, so the test's write end can be closed.
    close(ends[1]);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write to standard output: " +
                           std::make_error_code(std::errc::broken_pipe).message()),
              std::string::npos)
        << run.err;
  }
#endif
}

TEST_F(CliTest, TargetsThatAreNotRegularFilesAreRefused) {
  VELLICOR_SKIP_ON_WINDOWS("needs a FIFO and a symbolic link to /dev/null");
  folder_.Write("settings.ini", "");
  const std::string source = folder_.Write("a.txt", "text\n").string();
  ASSERT_TRUE(testing::MakeFifo(PathOf("pipe.html")));
  fs::create_symlink("/dev/null", PathOf("device.html"));
  struct Case {
    const char* name;
    std::string target;
  } cases[] = {{"a pipe", PathOf("pipe.html")}, {"a link to a device", PathOf("device.html")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refused even with --overwrite.
    const CliRun run =
        Run({"--settings", PathOf("settings.ini"), "--overwrite", "-o", c.target, source});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
  }
  // Neither special file was replaced or removed, and no other file appeared.
  EXPECT_TRUE(fs::is_fifo(PathOf("pipe.html")));
  EXPECT_TRUE(fs::is_symlink(PathOf("device.html")));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"a.txt", "device.html", "pipe.html",
                                                       "program", "settings.ini"}));
}

TEST_F(CliTest, ALinkedTargetIsWrittenThroughAndADanglingOneCountsAsExisting) {
  VELLICOR_SKIP_ON_WINDOWS("symbolic links need a privilege there");
  folder_.Write("settings.ini", "");
  const std::string source = folder_.Write("a.txt", "new text\n").string();
  folder_.Write("real/kept.html", "older");
  // Relative link targets resolve from the link's folder, here into real/.
  fs::create_symlink("real/kept.html", PathOf("linked.html"));
  fs::create_symlink("real/missing.html", PathOf("dangling.html"));
  const std::string settings = PathOf("settings.ini");

  // Without --overwrite, a dangling link counts as an existing target: refused, and its target is
  // not created.
  const CliRun refused = Run({"--settings", settings, "-o", PathOf("dangling.html"), source});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("exists already"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists(PathOf("real/missing.html")));

  for (const char* link : {"linked.html", "dangling.html"}) {
    SCOPED_TRACE(link);
    // With --overwrite the page is written through the link. The link stays, and the file it names
    // gets the text; for the dangling link that file is created.
    const CliRun run = Run({"--settings", settings, "--overwrite", "-o", PathOf(link), source});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(PathOf(link)));
    EXPECT_NE(Read(link).find("new text"), std::string::npos);
  }
  EXPECT_NE(Read("real/kept.html").find("new text"), std::string::npos);
  EXPECT_NE(Read("real/missing.html").find("new text"), std::string::npos);
  std::vector<std::string> in_real;
  for (const auto& entry : fs::directory_iterator(folder_.path() / "real")) {
    in_real.push_back(entry.path().filename().string());
  }
  std::sort(in_real.begin(), in_real.end());
  // Only the two written files are in real/.
  EXPECT_EQ(in_real, (std::vector<std::string>{"kept.html", "missing.html"}));
}

TEST_F(CliTest, SourcesSettingsAndTemplatesThatAreNotRegularFilesAreRefusedAtOnce) {
  VELLICOR_SKIP_ON_WINDOWS("needs a FIFO and /dev/zero");
  // A pipe would block the reader for ever, /dev/zero would never end.
  folder_.Write("settings.ini", "");
  const std::string source = folder_.Write("a.txt", "text\n").string();
  ASSERT_TRUE(testing::MakeFifo(PathOf("pipe")));
  const std::string settings = PathOf("settings.ini");
  const std::string pipe = PathOf("pipe");
  const std::vector<std::vector<std::string>> cases = {
      {"--settings", settings, pipe},
      {"--settings", settings, "/dev/zero"},
      {"--settings", settings, "-o", "-", "/dev/zero"},
      {"--settings", pipe, source},
      {"--settings", settings, "--template", pipe, source},
  };
  for (const std::vector<std::string>& args : cases) {
    // The last two arguments name the case in a failure.
    SCOPED_TRACE(args[args.size() - 2] + " " + args.back());
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.empty());
  }
}

TEST_F(CliTest, TheTemplateSwitchedOnWithoutAFileEndsABatchAsTheFilesListTabDoes) {
  // Template switched on with no file named.
  folder_.Write("settings.ini", "Template=1\nReplaceStrNumber=0\n");
  const std::string source = folder_.Write("a.txt", "text\n").string();

  const CliRun batch = Run({"--settings", PathOf("settings.ini"), source});

  EXPECT_EQ(batch.status, 1);
  // The empty file name appears in the message.
  EXPECT_EQ(batch.err, "vellicor-convert: File with filename \"\" not found!\n");
  EXPECT_FALSE(fs::exists(PathOf("a.html")));
}

TEST_F(CliTest, AStopSignalEndsTheRunWithNothingLeftBehind) {
  folder_.Write("settings.ini", "");
  std::vector<std::string> args = {"--settings", PathOf("settings.ini"), "--overwrite"};
  for (const char* name : {"a", "b", "c"}) {
    args.push_back(folder_.Write(std::string(name) + ".txt", "new\n").string());
    folder_.Write(std::string(name) + ".html", "older");
  }
  // The stop request is set before the run starts, so the run sees it at once. The expected status
  // is 128 + SIGTERM, 143 where SIGTERM is 15.
  std::atomic<int> interrupt{SIGTERM};
  environment_.interrupt = &interrupt;

  const CliRun run = Run(args);

  EXPECT_EQ(run.status, 128 + SIGTERM);
  // Each old page keeps "older", and the folder holds no other file, so nothing was replaced or
  // left behind.
  for (const char* name : {"a.html", "b.html", "c.html"}) EXPECT_EQ(Read(name), "older");
  EXPECT_EQ(folder_.Names(),
            (std::vector<std::string>{"a.html", "a.txt", "b.html", "b.txt", "c.html", "c.txt",
                                      "program", "settings.ini"}));
}

// Points the temporary folder (where standard input is spooled) at a folder
// of the test's own while it lives.
class TemporaryFolderSwitch {
 public:
  // The old value is saved before the switch and put back by the destructor.
  explicit TemporaryFolderSwitch(const fs::path& folder) : old_(Folder()) { SetFolder(folder); }
  ~TemporaryFolderSwitch() { SetFolder(old_); }

 private:
#ifdef _WIN32
  // A Windows program's temporary folder is %TMP%; an empty value removes it.
  static fs::path Folder() {
    const wchar_t* folder = _wgetenv(L"TMP");
    return folder != nullptr ? fs::path(folder) : fs::path();
  }
  static void SetFolder(const fs::path& folder) {
    _wputenv((L"TMP=" + folder.native()).c_str());
  }
#else
  static fs::path Folder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr ? fs::path(folder) : fs::path();
  }
  static void SetFolder(const fs::path& folder) {
    if (folder.empty()) {
      // An empty path means the variable was unset before, so it is removed again.
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", folder.c_str(), 1);
    }
  }
#endif

  fs::path old_;
};

// Standard input is kept in a spool and read like a file: the whole input
// decides the encoding (a Windows-1252 byte far behind the first block), the
// page is the one its file gives, and no spool is left behind.
TEST_F(CliTest, StandardInputIsReadLikeAFileAndLeavesNothingBehind) {
  ScratchFolder temporary;
  const TemporaryFolderSwitch spool_folder(temporary.path());
  folder_.Write("settings.ini", "Template=0\r\n");
  std::string text;
  while (text.size() < 600000) text += "Plain words on a line\r\n\r\n";
  text += "caf\xE9\r\n";
  folder_.Write("in.txt", text);
  const std::vector<std::string> options = {"--settings", PathOf("settings.ini"), "--title", "T"};
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.begin(), options.begin(), options.end());
    return args;
  };

  const CliRun from_file = Run(with({PathOf("in.txt"), "-o", "-"}));
  const CliRun from_stdin = Run(with({"-"}), text);

  EXPECT_EQ(from_stdin.status, 0) << from_stdin.err;
  EXPECT_EQ(from_stdin.out, from_file.out);
  // The late byte is kept as it is, so the whole input was read as Windows-1252.
  EXPECT_NE(from_stdin.out.find("caf\xE9</P>"), std::string::npos);
  // No spool is left in the temporary folder.
  EXPECT_TRUE(fs::is_empty(temporary.path()));

  // Stopped while the input is taken in: nothing written, nothing left.
  std::atomic<int> interrupt{SIGINT};
  environment_.interrupt = &interrupt;
  const CliRun stopped = Run(with({"-"}), text);
  EXPECT_EQ(stopped.status, 128 + SIGINT);
  EXPECT_EQ(stopped.out, "");
  EXPECT_TRUE(fs::is_empty(temporary.path()));
}

// The table of standard input is written one row at a time, from two passes
// over its spool, with the bytes of the whole-text table.
TEST_F(CliTest, TableRowsFromStandardInputMakeTheWholeTable) {
  std::string input;
  std::vector<std::string> rows;
  for (int i = 0; i < 40000; ++i) {
    // Every seventh row has three cells, the others two. Every third row ends with CR LF, the
    // others with LF.
    rows.push_back("cell " + std::to_string(i) + (i % 7 == 0 ? ";wide;er" : ";x"));
    input += rows.back() + (i % 3 == 0 ? "\r\n" : "\n");
  }
  EngineFixture table;
  table.run.ConversionMode = ConversionMode::TableToHtml;
  // SeparatorCombo 1 matches "--separator semicolon".
  table.run.SeparatorCombo = 1;
  const CliRun run = Run({"--table", "--separator", "semicolon"}, input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, ConvertTable(rows, table.ctx));
}

// Endless standard input ("yes | vellicor-convert -") fills the spool until
// the disk (here a file size limit) takes no more, then ends with a clear
// message and leaves no spool behind.
TEST(CliBinaryTest, EndlessStandardInputEndsWithAMessageWhenTheSpoolIsFull) {
#ifdef _WIN32
  VELLICOR_SKIP_ON_WINDOWS("needs a POSIX shell and a file size limit (ulimit -f)");
#else
  ScratchFolder folder;
  folder.Write("settings.ini", "Template=0\r\n");
  fs::create_directory(folder.path() / "tmp");
  // The shell runs the converter with a file size limit and endless input from yes. The
  // executable's path is passed as $0. Standard output is discarded, and standard error goes to
  // err in the folder.
  const std::string command = "cd '" + folder.path().string() + "' && TMPDIR='" +
                              (folder.path() / "tmp").string() +
                              "' sh -c 'ulimit -f 4096; yes | \"$0\" --settings settings.ini - "
                              ">/dev/null 2>err' '" VELLICOR_CONVERT_EXE "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // The run must end with status 1 when the spool cannot grow.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string err = ScratchFolder::Read(folder.path() / "err");
  EXPECT_NE(err.find("cannot keep standard input in a temporary file"), std::string::npos) << err;
  // The spool in tmp/ is removed.
  EXPECT_TRUE(fs::is_empty(folder.path() / "tmp"));
#endif
}

}  // namespace vellicor
