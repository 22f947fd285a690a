/*
 * Runs RunSingleFileJob end to end on files in a scratch folder, with a FakeJobHost that records
 * errors, opened files, progress and calls, and answers questions from queued answers. Expected
 * pages come from running the engine's ConvertText on the same text (EngineOutput), so each test
 * checks only what the job adds. That covers line ends turned into CRLF, the title, template
 * wrapping and contents, the question about an existing target, read and write failures and Stop
 * requests. In every failing case tested, an older target keeps its content. Each test gets a
 * fresh folder, a fresh host and default settings from the fixture.
 */
#include "jobs/single_file_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/convert.h"
#include "engine_test_support.h"
#include "fake_job_host.h"
#include "jobs/job_result.h"
#include "scratch_folder.h"
#include "text/text_file.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;
using testing::DefaultTestSettings;
using testing::FakeJobHost;
using testing::ScratchFolder;

// What the engine makes of `text` on its own, to compare the job's output
// with; `framed` false gives the bare body that goes into a template.
std::string EngineOutput(std::string_view title, std::string_view text, const Settings& base,
                         bool framed) {
  // Works on a copy so the caller's settings stay as they are. Template is set to the opposite of
  // framed: with the template off the engine gives a whole document, and with it on the engine
  // gives only the body.
  Settings settings = base;
  settings.Template = !framed;
  RunContext run;
  ConversionObserver observer;
  // A fresh RunContext and observer, so no Stop request or progress from the job under test
  // reaches the reference output.
  return ConvertText(title, text, EngineContext{settings, run, observer});
}

class SingleFileJobTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (folder_.path() / name).string(); }

  // The job takes the fixture's settings_ and can change them (a template error switches the
  // template off), so tests read settings_ afterwards.
  SingleFileResult Run(const std::string& source, const std::string& target) {
    return RunSingleFileJob(host_, settings_, PathOf(source), PathOf(target));
  }

  ScratchFolder folder_;
  FakeJobHost host_;
  Settings settings_ = DefaultTestSettings();
};

TEST_F(SingleFileJobTest, WritesTheDocumentWithLinuxLineEndsAsLinesAndOpensIt) {
  settings_.Format = 1;  // line breaks, so each source line shows
  // The source has LF line ends only.
  folder_.Write("notes.txt", "first line\nsecond line\n");

  const SingleFileResult result = Run("notes.txt", "notes.html");

  EXPECT_EQ(result.end, JobEnd::Completed);
  EXPECT_TRUE(result.output_ready);
  EXPECT_EQ(result.target_path, PathOf("notes.html"));
  EXPECT_EQ(result.written, std::vector<std::string>{PathOf("notes.html")});
  EXPECT_TRUE(host_.errors.empty());
  // The reference gets the same text with CRLF, since the job's output matches the engine run on
  // CRLF text, and one more CRLF follows the engine's output in the file.
  EXPECT_EQ(ScratchFolder::Read(PathOf("notes.html")),
            EngineOutput("notes", "first line\r\nsecond line\r\n", settings_, true) + "\r\n");
  EXPECT_EQ(host_.opened, std::vector<std::string>{PathOf("notes.html")});
  // Progress starts and ends at 0, so the status is reset once the job ends.
  EXPECT_EQ(host_.status_progress.front(), 0);
  EXPECT_EQ(host_.status_progress.back(), 0);
}

TEST_F(SingleFileJobTest, AGivenTitleReplacesTheOneFromTheFileName) {
  // Browse off, so the finished page must not be opened.
  settings_.Browse = false;
  folder_.Write("notes.txt", "text\n");
  RunSingleFileJob(host_, settings_, PathOf("notes.txt"), PathOf("notes.html"),
                   std::string("My <Title>"));
  EXPECT_NE(ScratchFolder::Read(PathOf("notes.html")).find("<TITLE>My <Title></TITLE>\r\n"),
            std::string::npos);
  EXPECT_TRUE(host_.opened.empty());
}

TEST_F(SingleFileJobTest, RtfSourceInAnyLetterCaseIsReadAsRtf) {
  // An upper-case ".RTF" name must still choose the RTF reader.
  folder_.Write("memo.RTF", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Plain words\\par}");
  Run("memo.RTF", "memo.html");
  const std::string html = ScratchFolder::Read(PathOf("memo.html"));
  EXPECT_NE(html.find("Plain words"), std::string::npos);
  // Neither control words nor font table names may reach the page; only the plain text does.
  EXPECT_EQ(html.find("rtf1"), std::string::npos);
  EXPECT_EQ(html.find("Arial"), std::string::npos);
}

TEST_F(SingleFileJobTest, TemplateWrapsTheBody) {
  settings_.Template = true;
  settings_.TemplateFile =
      folder_.Write("page.html", "<html><title>%TITLE%</title>\n%MAINTEXT%\n<p>%ENCODING%</p>\n")
          .string();
  folder_.Write("notes.txt", "Some words\r\n");

  Run("notes.txt", "notes.html");

  // Each template LF comes out as CRLF, %TITLE% becomes the file stem "notes", %ENCODING% becomes
  // UTF-8, and the template's final line end plus the job's trailing CRLF give the closing
  // "\r\n\r\n".
  EXPECT_EQ(ScratchFolder::Read(PathOf("notes.html")),
            "<html><title>notes</title>\r\n" +
                EngineOutput("notes", "Some words\r\n", settings_, false) +
                "\r\n<p>UTF-8</p>\r\n\r\n");
  // A template that worked stays switched on, unlike one that failed.
  EXPECT_TRUE(settings_.Template);
}

// The table of contents reads the source twice; a source of several read
// blocks with thousands of headings (many of the same text) gets the list
// and ids the whole text gets, at the top of the body or at every %CONTENTS%.
TEST_F(SingleFileJobTest, ContentsListTheHeadingsOfTheWholeSource) {
  settings_.Browse = false;
  settings_.Contents = true;
  std::string text;
  // 12000 headings: each third (i = 0, 3, ...) is a level-one "Same" with "=" underline, the rest
  // are "Part n" with "-" underline. Each fifth section also has a numbered line holding "<&>",
  // which must be escaped.
  for (int i = 0; i < 12000; ++i) {
    text +=
        i % 3 == 0 ? "Same\r\n====\r\n\r\n" : "Part " + std::to_string(i) + "\r\n-------\r\n\r\n";
    text += i % 5 == 0 ? "1.2 Numbered <&>\r\n\r\n" : "Some words of text.\r\n\r\n";
  }
  folder_.Write("notes.txt", text);
  Run("notes.txt", "notes.html");
  const std::string page = ScratchFolder::Read(PathOf("notes.html"));
  EXPECT_EQ(page, EngineOutput("notes", text, settings_, true) + "\r\n");
  EXPECT_NE(page.find("<BODY>\r\n<UL>\r\n<LI><A HREF=\"#same\">Same</A>"), std::string::npos);
  // The 4000 "Same" headings need distinct ids; finding "same-4000" shows the numbering ran over
  // the whole source and did not start again in a later read block.
  EXPECT_NE(page.find("<H1 ID=\"same-4000\">"), std::string::npos);

  settings_.Template = true;
  settings_.TemplateFile =
      folder_.Write("page.html", "<nav>%CONTENTS%</nav>\n%MAINTEXT%\n<nav>%CONTENTS%</nav>\n")
          .string();
  Run("notes.txt", "framed.html");
  Settings body_settings = settings_;
  RunContext run;
  ConversionObserver observer;
  std::string contents;
  // Given the contents pointer, ConvertText returns the bare body (Template is on here) and writes
  // the heading list separately, the text each %CONTENTS% receives.
  const std::string body =
      ConvertText("notes", text, EngineContext{body_settings, run, observer}, &contents);
  EXPECT_TRUE(contents.starts_with("<UL>\r\n"));
  // Both %CONTENTS% placeholders get the same list.
  EXPECT_EQ(ScratchFolder::Read(PathOf("framed.html")),
            "<nav>" + contents + "</nav>\r\n" + body + "\r\n<nav>" + contents + "</nav>\r\n\r\n");

  // No headings, no list; the placeholder goes.
  folder_.Write("empty.txt", "");
  Run("empty.txt", "empty.html");
  // An empty source yields an empty body and an empty list, which leaves the template's three
  // CRLF-ended lines plus the job's final CRLF.
  EXPECT_EQ(ScratchFolder::Read(PathOf("empty.html")), "<nav></nav>\r\n\r\n<nav></nav>\r\n\r\n");
}

// A template file that does not exist is passed over silently, and the job writes the whole
// document as if the template were off.
TEST_F(SingleFileJobTest, TemplateOnButMissingGivesTheCompleteDocumentWithoutMessage) {
  settings_.Template = true;
  settings_.TemplateFile = PathOf("gone.html");
  folder_.Write("notes.txt", "Some words\r\n");

  const SingleFileResult result = Run("notes.txt", "notes.html");

  EXPECT_TRUE(result.output_ready);
  EXPECT_TRUE(host_.errors.empty());
  const std::string html = ScratchFolder::Read(PathOf("notes.html"));
  // framed true runs the engine with the template off, which is the same output.
  EXPECT_EQ(html, EngineOutput("notes", "Some words\r\n", settings_, true) + "\r\n");
  EXPECT_TRUE(html.starts_with("<!DOCTYPE HTML PUBLIC"));
  EXPECT_TRUE(html.ends_with("</BODY>\r\n</HTML>\r\n"));
}

TEST_F(SingleFileJobTest, TemplateErrorsAreReportedAndSwitchTheTemplateOff) {
  struct Case {
    const char* name;
    bool make_folder;  // the template path names a folder, which cannot be read
    const char* content;
    std::string message;
  };
  ScratchFolder templates;
  const std::string folder_path = (templates.path() / "dir.html").string();
  const Case cases[] = {
      {"no main text", false, "<html>%TITLE%</html>",
       "File format does not appear to be a valid Vellicor Template!"},
      {"unreadable", true, "", "File with filename \"" + folder_path + "\" not found!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeJobHost host;
    Settings settings = DefaultTestSettings();
    settings.Template = true;
    if (c.make_folder) {
      // A folder at the template path cannot be read as a file.
      fs::create_directory(folder_path);
      settings.TemplateFile = folder_path;
    } else {
      settings.TemplateFile = templates.Write("bad.html", c.content).string();
    }
    folder_.Write("notes.txt", "words\r\n");

    const SingleFileResult result =
        RunSingleFileJob(host, settings, PathOf("notes.txt"), PathOf("notes.html"));

    // On either error the job ends as TemplateFailed, reports one line, clears Template and
    // TemplateFile in the settings it was given, and writes and opens nothing.
    EXPECT_EQ(result.end, JobEnd::TemplateFailed);
    EXPECT_EQ(host.errors, std::vector<std::string>{c.message});
    EXPECT_FALSE(settings.Template);
    EXPECT_TRUE(settings.TemplateFile.empty());
    EXPECT_FALSE(fs::exists(PathOf("notes.html")));
    EXPECT_TRUE(host.opened.empty());
  }
}

TEST_F(SingleFileJobTest, ExistingTargetFollowsTheAnswer) {
  struct Case {
    const char* name;
    TargetExistsAnswer answer;
    std::optional<std::string> new_name;
    const char* written;  // the file that receives the output, or "" for none
    const char* target_after;
  };
  const Case cases[] = {
      {"overwrite", TargetExistsAnswer::Overwrite, std::nullopt, "report.html", "report.html"},
      {"rename", TargetExistsAnswer::Rename, "report2", "report2.html", "report2.html"},
      {"rename abandoned", TargetExistsAnswer::Rename, std::nullopt, "", "report.html"},
      {"cancel", TargetExistsAnswer::Cancel, std::nullopt, "", "report.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.Write("report.txt", "New text\r\n");
    folder.Write("report.html", "older output");
    FakeJobHost host;
    host.target_answers.push_back(c.answer);
    // A name answer is queued only for Rename, the only answer after which the job asks for a
    // name.
    if (c.answer == TargetExistsAnswer::Rename) host.name_answers.push_back(c.new_name);

    const SingleFileResult result =
        RunSingleFileJob(host, settings_, (folder.path() / "report.txt").string(),
                         (folder.path() / "report.html").string());

    // The second recorded call is the question; it names the existing target and the single-file
    // mode.
    EXPECT_EQ(host.calls.at(1),
              "AskTargetExists " + (folder.path() / "report.html").string() + " single");
    EXPECT_EQ(result.target_path, (folder.path() / c.target_after).string());
    const std::string written = c.written;
    // output_ready is true exactly when some file received the output.
    EXPECT_EQ(result.output_ready, !written.empty());
    if (written.empty()) {
      EXPECT_EQ(result.end, JobEnd::Cancelled);
      EXPECT_TRUE(host.opened.empty());
    } else {
      EXPECT_NE(ScratchFolder::Read(folder.path() / written).find("New text"), std::string::npos);
    }
    // Each case that does not overwrite report.html, renaming included, must leave the older
    // output untouched.
    if (written != "report.html") {
      EXPECT_EQ(ScratchFolder::Read(folder.path() / "report.html"), "older output");
    }
  }
}

TEST_F(SingleFileJobTest, SourcesThatCannotBeReadAreReportedAndNoOlderOutputIsOpened) {
  // A folder named like the source and a source that does not exist both fail at reading.
  fs::create_directory(PathOf("folder.txt"));
  folder_.Write("folder.html", "older output");
  folder_.Write("missing.html", "older output");
  for (const char* name : {"folder", "missing"}) {
    SCOPED_TRACE(name);
    FakeJobHost host;
    const std::string source = PathOf(std::string(name) + ".txt");

    const SingleFileResult result =
        RunSingleFileJob(host, settings_, source, PathOf(std::string(name) + ".html"));

    ASSERT_EQ(host.errors.size(), 1u);
    // The line starts with the source path and still carries a non-empty reason after the colon.
    EXPECT_TRUE(host.errors[0].starts_with("Cannot read \"" + source + "\": "));
    EXPECT_GT(host.errors[0].size(), ("Cannot read \"" + source + "\": ").size());
    // The result's failures hold the same lines the host was shown.
    EXPECT_EQ(result.failures, host.errors);
    EXPECT_FALSE(result.output_ready);
    EXPECT_TRUE(host.opened.empty());
    // The older output beside the source is neither changed nor opened.
    EXPECT_EQ(ScratchFolder::Read(PathOf(std::string(name) + ".html")), "older output");
  }
}

// A source that changes while it is read (several blocks, the change made
// at the engine's first event pump, after the first block): whatever was
// read is not the text of one state of the file, so the file fails and the
// earlier target stays. A source deleted meanwhile is read to its end
// through the open file.
TEST_F(SingleFileJobTest, ASourceThatChangesWhileItIsReadFailsAndTheTargetStays) {
  std::string text;
  while (text.size() < 3 * (std::size_t{256} << 10)) text += "A paragraph of text.\r\n\r\n";
  const auto later = [](const fs::path& path) {
    // Moves the file's time 5 seconds forward, so a change shows even where the size stays the
    // same.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
    bool fails;
  } cases[] = {
      {"shrunk", [](const fs::path& path) { fs::resize_file(path, 1000); }, true},
      {"grown", [&](const fs::path& path) { fs::resize_file(path, text.size() + 10); }, true},
      {"rewritten, same size",
       [&](const fs::path& path) {
         // Same size but different content, with a later time set afterwards.
         std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(text.size(), 'x');
         later(path);
       },
       true},
      {"touched", later, true},
#ifndef _WIN32
      // Windows refuses to delete a file that is open for reading.
      {"deleted", [](const fs::path& path) { fs::remove(path); }, false},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path source = folder_.Write("big.txt", text);
    folder_.Write("big.html", "older output");
    FakeJobHost host;
    host.target_answers.push_back(TargetExistsAnswer::Overwrite);
    host.on_pump = [&](int pump) {
      // Pump 1 is the engine's first event pump, when the first block has been read.
      if (pump == 1) c.change(source);
    };

    const SingleFileResult result =
        RunSingleFileJob(host, settings_, source.string(), PathOf("big.html"));

    if (c.fails) {
      EXPECT_EQ(host.errors, std::vector<std::string>{"Cannot read \"" + source.string() +
                                                      "\": it changed while it was read"});
      EXPECT_FALSE(result.output_ready);
      EXPECT_EQ(ScratchFolder::Read(PathOf("big.html")), "older output");
    } else {
      EXPECT_TRUE(host.errors.empty());
      EXPECT_EQ(ScratchFolder::Read(PathOf("big.html")),
                EngineOutput("big", text, settings_, true) + "\r\n");
    }
    // A failed case leaves big.txt and big.html; the deleted case leaves only big.html. Either
    // count shows no temporary file was left.
    EXPECT_EQ(folder_.Names().size(), c.fails ? 2u : 1u);  // no temporary file left
  }
}

TEST_F(SingleFileJobTest, AFailedWriteIsReportedWithItsReasonAndNotShown) {
  folder_.Write("notes.txt", "words\r\n");
  // A plain file named "out" stands where the target's folder would be, so writing out/notes.html
  // fails with not_a_directory.
  folder_.Write("out", "a file where the target folder should be");
  const std::string target = PathOf("out") + "/notes.html";

  const SingleFileResult result = RunSingleFileJob(host_, settings_, PathOf("notes.txt"), target);

  EXPECT_EQ(host_.errors,
            std::vector<std::string>{"Cannot write \"" + target + "\": " +
                                     std::make_error_code(std::errc::not_a_directory).message()});
  EXPECT_FALSE(result.output_ready);
  EXPECT_TRUE(result.written.empty());
  EXPECT_TRUE(host_.opened.empty());
}

TEST_F(SingleFileJobTest, TargetThatIsTheSourceItselfIsRefused) {
  folder_.Write("page.html", "the user's own page\r\n");
  // A target that is the source itself is refused before anything is written, so the user's page
  // keeps its content.
  const SingleFileResult result = Run("page.html", "page.html");
  EXPECT_FALSE(result.output_ready);
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_NE(host_.errors[0].find("source file itself"), std::string::npos);
  EXPECT_EQ(ScratchFolder::Read(PathOf("page.html")), "the user's own page\r\n");
  EXPECT_TRUE(host_.opened.empty());
}

TEST_F(SingleFileJobTest, StopDuringTheConversionWritesNothingAndOpensNothing) {
  folder_.Write("notes.txt", "words\r\n");
  folder_.Write("older.html", "older output");
  host_.target_answers.push_back(TargetExistsAnswer::Overwrite);
  // (Any Stop at this point comes after the source was read.)
  host_.stop_at_pump = 1;  // the engine's first event pump

  const SingleFileResult result = Run("notes.txt", "older.html");

  // A Stop ends as Stopped with no error line, and the older output is neither replaced nor
  // opened.
  EXPECT_EQ(result.end, JobEnd::Stopped);
  EXPECT_FALSE(result.output_ready);
  EXPECT_EQ(ScratchFolder::Read(PathOf("older.html")), "older output");
  EXPECT_TRUE(host_.opened.empty());
  EXPECT_TRUE(host_.errors.empty());
}

// A Stop that arrives while the source is read: no question about the
// existing target follows, and nothing is written.
TEST_F(SingleFileJobTest, StopWhileReadingAsksNothingAndWritesNothing) {
  folder_.Write("notes.txt", "words\r\n");
  folder_.Write("older.html", "older output");
  // The Stop is already requested when the job starts, so it is seen while the source is read. No
  // target answer is queued, because the job must not ask about the existing target.
  host_.run.StopRequested = true;

  const SingleFileResult result = Run("notes.txt", "older.html");

  EXPECT_EQ(result.end, JobEnd::Stopped);
  EXPECT_EQ(ScratchFolder::Read(PathOf("older.html")), "older output");
  // (An unexpected question would fail the test in the fake host.)
  EXPECT_TRUE(host_.errors.empty());
}

// The failure lines are worded in the host's language, the common system
// reasons and the reader's own included; a reason the texts do not know
// stays as the system gives it.
TEST(FailureLines, AreWordedInTheGivenLanguage) {
  InterfaceTexts german;
  // Each read and write line keeps its "$" placeholder, which takes the path.
  german.Set(static_cast<int>(Text::kCannotRead), "„$“ kann nicht gelesen werden:");
  german.Set(static_cast<int>(Text::kCannotWrite), "„$“ kann nicht geschrieben werden:");
  german.Set(static_cast<int>(Text::kNoSuchFile), "Datei oder Verzeichnis nicht gefunden");
  german.Set(static_cast<int>(Text::kNotRegularFile), "keine gewöhnliche Datei");
  const std::string missing = std::make_error_code(std::errc::no_such_file_or_directory).message();
  // A NotFound failure carries the system's message as its reason.
  const Failure gone{Failure::Kind::NotFound, "/a/b.txt", missing};
  // A known kind gets its translated reason in place of the system message.
  EXPECT_EQ(CannotReadLine(gone, german),
            "„/a/b.txt“ kann nicht gelesen werden: Datei oder Verzeichnis nicht gefunden");
  // Empty texts give the English wording and keep the system message as it is.
  EXPECT_EQ(CannotReadLine(gone, InterfaceTexts()), "Cannot read \"/a/b.txt\": " + missing);
  // kNotRegularFile is the job's own reason and is translated like the system ones.
  EXPECT_EQ(CannotWriteLine("/dev/null", kNotRegularFile, german),
            "„/dev/null“ kann nicht geschrieben werden: keine gewöhnliche Datei");
  // A reason the texts do not know stays as it is, even in the German line.
  EXPECT_EQ(CannotWriteLine("x.html", "disk on fire", german),
            "„x.html“ kann nicht geschrieben werden: disk on fire");
}

}  // namespace
}  // namespace vellicor
