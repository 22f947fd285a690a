#include "cli/cli.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <sstream>

#include "engine/convert.h"
#include "engine/table.h"
#include "engine_test_support.h"
#include "posix_only.h"
#include "scratch_folder.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::EngineFixture;
using testing::ScratchFolder;

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The converter's document for `text` under the default settings without a
// template, as a written target holds it (one CR LF more at the end).
std::string DefaultTarget(std::string_view title, std::string_view text) {
  EngineFixture engine;
  return ConvertText(title, text, engine.ctx) + "\r\n";
}

class CliTest : public ::testing::Test {
 protected:
  CliTest() {
    fs::create_directory(program_);
    environment_.data_directory = program_;
    environment_.settings_directory = program_;
  }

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
    return ScratchFolder::Utf8Of(path.make_preferred());
  }
  std::string Read(const std::string& name) const { return ScratchFolder::Read(PathOf(name)); }

  ScratchFolder folder_;
  fs::path program_ = folder_.path() / "program";
  cli::Environment environment_;
};

TEST_F(CliTest, UsageErrorsExitTwoWithOneLineAndAHint) {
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
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
    EXPECT_NE(run.err.find("--help"), std::string::npos);
  }
  EXPECT_TRUE(folder_.Names() == std::vector<std::string>{"program"});
}

TEST_F(CliTest, HelpDocumentsEveryOptionAndVersionNamesTheProgram) {
  const CliRun help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option :
       {"-o, --output",     "--overwrite", "--skip-existing", "--text-block", "--transform-to",
        "--autodetect",     "--table",     "--separator",     "--no-border",  "--settings",
        "--write-settings", "--xhtml",     "--html4",         "--html5",      "--declare-charset",
        "--template",       "--title",     "--quiet",         "--help",       "--version",
        "Exit status"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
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
  const Case cases[] = {
      {nullptr, 1, false}, {"--overwrite", 0, true}, {"--skip-existing", 0, false}};
  for (const Case& c : cases) {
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
  fs::create_directory(PathOf("folder.txt"));

  const CliRun run = Run({PathOf("missing.txt"), PathOf("folder.txt"), PathOf("good.txt")});

  EXPECT_EQ(run.status, 1);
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
  parallel_args.insert(parallel_args.begin(), {"-j4", "--overwrite"});

  const CliRun serial = Run(serial_args);
  const std::vector<std::string> serial_targets = targets();
  const CliRun parallel = Run(parallel_args);

  EXPECT_EQ(parallel.status, 1);
  EXPECT_EQ(parallel.status, serial.status);
  EXPECT_EQ(parallel.err, serial.err);
  EXPECT_EQ(std::count(parallel.err.begin(), parallel.err.end(), '\n'), 5);
  EXPECT_EQ(targets(), serial_targets);

  // A target that exists already would need an answer: one file at a time,
  // each refusal in its place.
  const CliRun refused = Run({"-j", "4", files[0], files[1], files[2]});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 3);
  EXPECT_NE(refused.err.find("f0.html"), std::string::npos);
  EXPECT_EQ(Run({"-j", "0", files[0]}).status, 2);
}

TEST_F(CliTest, OneFileToAChosenTargetOrToStandardOutput) {
  folder_.Write("in.txt", "Some text\r\nmore\r\n");

  const CliRun to_file = Run({PathOf("in.txt"), "-o", PathOf("out.htm")});
  const CliRun to_stdout = Run({PathOf("in.txt"), "-o", "-"});
  const CliRun from_stdin = Run({"-"}, "Some text\nmore");

  EXPECT_EQ(to_file.status, 0);
  EXPECT_EQ(Read("out.htm"), DefaultTarget("in", "Some text\r\nmore\r\n"));
  EXPECT_EQ(to_stdout.status, 0);
  EXPECT_EQ(to_stdout.out, Read("out.htm"));
  EXPECT_EQ(from_stdin.status, 0);
  EXPECT_EQ(from_stdin.out, DefaultTarget("", "Some text\r\nmore\r\n"));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"in.txt", "out.htm", "program"}));
}

TEST_F(CliTest, TextBlockAndTableReadStandardInputAsTypedText) {
  const std::string input = "one\rtwo\nthree\r\n\r\nfour;x|y\tz";
  const std::string as_typed = "one\r\ntwo\r\nthree\r\n\r\nfour;x|y\tz";

  EngineFixture text_block;
  text_block.run.ConversionMode = ConversionMode::TextBlock;
  text_block.run.TransformToCombo = 1;
  text_block.run.AutodetectCombo = 2;
  const CliRun block = Run({"--text-block", "--transform-to", "1", "--autodetect=2"}, input);
  EXPECT_EQ(block.status, 0);
  EXPECT_EQ(block.out, ConvertText("", as_typed, text_block.ctx));

  EngineFixture table;
  table.run.ConversionMode = ConversionMode::TableToHtml;
  table.run.SeparatorCombo = 2;
  table.run.VisibleBorderCheck = false;
  const CliRun rows = Run({"--table", "--separator", "pipe", "--no-border"}, input);
  EXPECT_EQ(rows.status, 0);
  EXPECT_EQ(rows.out, ConvertTable({"one", "two", "three", "", "four;x|y\tz"}, table.ctx));
}

TEST_F(CliTest, SettingsComeFromTheFileGivenOrTheProgramsOwnWhichIsNeverWritten) {
  folder_.Write("program/tarnwick.ini", "XHTML=1\r\nFormat=0\r\n");
  folder_.Write("other.ini", "XHTML=0\r\nFormat=0\r\nTitleName=0\r\n");
  folder_.Write("a.txt", "words\n");
  const auto own_time = fs::last_write_time(program_ / "tarnwick.ini");

  const CliRun own = Run({PathOf("a.txt"), "-o", "-"});
  const CliRun given = Run({"--settings", PathOf("other.ini"), PathOf("a.txt"), "-o", "-"});
  const CliRun missing = Run({"--settings", PathOf("none.ini"), PathOf("a.txt")});

  EXPECT_TRUE(own.out.starts_with("<?xml version=\"1.0\" ?>\r\n"));
  EXPECT_NE(own.out.find("<title>a</title>"), std::string::npos);
  EXPECT_TRUE(given.out.starts_with("<!DOCTYPE HTML PUBLIC"));
  EXPECT_NE(given.out.find("<TITLE></TITLE>"), std::string::npos);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("\"" + PathOf("none.ini") + "\""), std::string::npos);
  EXPECT_FALSE(fs::exists(PathOf("a.html")));
  EXPECT_EQ(ScratchFolder::Read(program_ / "tarnwick.ini"), "XHTML=1\r\nFormat=0\r\n");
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
  EXPECT_TRUE(printed.out.starts_with("[Parameters for Vellicor]\r\n\r\nXHTML=1\r\n"));
  EXPECT_NE(printed.out.find("\r\nEncoding=windows-1252\r\n"), std::string::npos);
  EXPECT_EQ(saved.status, 0);
  EXPECT_EQ(Read("saved.ini"), printed.out);
}

TEST_F(CliTest, TemplatesTheDefaultOneOnlyWhenItIsThereAndAGivenOneChecked) {
  folder_.Write("a.txt", "words\n");
  folder_.Write("page.html", "<page title=\"%TITLE%\">\n%MAINTEXT%\n</page>\n");
  folder_.Write("broken.html", "<no main text>\n");

  const CliRun without = Run({PathOf("a.txt"), "-o", "-"});
  fs::create_directory(program_ / "Templates");
  folder_.Write("program/Templates/default.html", "<default>%MAINTEXT%</default>\n");
  const CliRun with_default = Run({PathOf("a.txt"), "-o", "-"});
  const CliRun given =
      Run({"--template", PathOf("page.html"), "--title", "T", PathOf("a.txt"), "-o", "-"});
  const CliRun broken = Run({"--template", PathOf("broken.html"), PathOf("a.txt")});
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
  EXPECT_NE(run.out.find("caf\xE9 \x80 &#10003;"), std::string::npos);
}

TEST_F(CliTest, Html5FromTheOptionOrTheSettingsInUtf8WithTheInterfaceLanguage) {
  folder_.Write("a.txt", "caf\xE9 ok\n");  // Windows-1252
  fs::create_directory(program_ / "Languages");
  folder_.Write("program/Languages/Deutsch.lng", "program=tqv\r\nversion=3.0\r\ncp=1031\r\n");
  folder_.Write("german.ini", "Language=Deutsch\r\nHTML5=1\r\nFormat=0\r\n");

  const CliRun option = Run({"--html5", PathOf("a.txt"), "-o", "-"});
  const CliRun stored = Run({"--settings", PathOf("german.ini"), PathOf("a.txt"), "-o", "-"});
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
    environment_.stderr_is_terminal = c.terminal;

    const CliRun run = Run(args);

    EXPECT_EQ(run.status, 0);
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
// `stdout_path`, when given, takes standard output instead (/dev/full).
CliRun RunBinary(const std::vector<std::string>& args, const fs::path& folder,
                 const std::string& input = "", const std::string& stdout_path = "") {
#ifdef _WIN32
  ADD_FAILURE() << "posix_spawn is not there";
  return {};
#else
  ScratchFolder streams;
  const std::string in_file = streams.Write("in", input).string();
  const std::string out_file =
      stdout_path.empty() ? (streams.path() / "out").string() : stdout_path;
  const std::string err_file = (streams.path() / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> argv_text = {VELLICOR_CONVERT_EXE};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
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
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (stdout_path.empty()) run.out = ScratchFolder::Read(out_file);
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
    EXPECT_TRUE(html.ends_with("</HTML>\r\n"));
  }
}

TEST(CliBinaryTest, ExitStatusesAndStandardStreams) {
  VELLICOR_SKIP_ON_WINDOWS("runs the converter with posix_spawn; scripts/test-windows.sh runs it");
  ScratchFolder folder;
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
  EXPECT_EQ(named.err,
            "vellicor-convert: \"na\xEF\xBF\xBDve.txt\": not valid UTF-8; file names and texts "
            "must be valid UTF-8\n");
  EXPECT_EQ(titled.status, 1);
  EXPECT_TRUE(titled.out.empty());
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{latin1_name, "settings.ini"}));
}

}  // namespace
// A stream whose every write fails, as standard output on a full disk or a
// closed pipe does.
class FailingOutput : public std::streambuf {
 protected:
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

    const int status = cli::Run(c.args, in, out, err, environment_);

    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("cannot write to standard output"), std::string::npos) << err.str();
  }
}

TEST(CliBinaryTest, StandardOutputOnAFullDiskFailsTheRun) {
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
    const CliRun run =
        Run({"--settings", PathOf("settings.ini"), "--overwrite", "-o", c.target, source});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
  }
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
  fs::create_symlink("real/kept.html", PathOf("linked.html"));
  fs::create_symlink("real/missing.html", PathOf("dangling.html"));
  const std::string settings = PathOf("settings.ini");

  const CliRun refused = Run({"--settings", settings, "-o", PathOf("dangling.html"), source});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("exists already"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists(PathOf("real/missing.html")));

  for (const char* link : {"linked.html", "dangling.html"}) {
    SCOPED_TRACE(link);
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
    SCOPED_TRACE(args[args.size() - 2] + " " + args.back());
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.empty());
  }
}

TEST_F(CliTest, TheTemplateSwitchedOnWithoutAFileEndsABatchAsTheFilesListTabDoes) {
  folder_.Write("settings.ini", "Template=1\nReplaceStrNumber=0\n");
  const std::string source = folder_.Write("a.txt", "text\n").string();

  const CliRun batch = Run({"--settings", PathOf("settings.ini"), source});

  EXPECT_EQ(batch.status, 1);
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
  std::atomic<int> interrupt{SIGTERM};
  environment_.interrupt = &interrupt;

  const CliRun run = Run(args);

  EXPECT_EQ(run.status, 128 + SIGTERM);
  for (const char* name : {"a.html", "b.html", "c.html"}) EXPECT_EQ(Read(name), "older");
  EXPECT_EQ(folder_.Names(),
            (std::vector<std::string>{"a.html", "a.txt", "b.html", "b.txt", "c.html", "c.txt",
                                      "program", "settings.ini"}));
}

}  // namespace vellicor
