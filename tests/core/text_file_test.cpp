/*
 * Tests reading and writing text files. DecodeText turns bytes into UTF-8 text: a byte order mark
 * decides first, then valid UTF-8, then the legacy charset setting, and if none of these applies,
 * Windows-1252. ToSourceLines and ToCrLfLineEnds bring every line end to CR LF, and ReadTextFile
 * and ReadSourceFile add file reading and RTF detection on top. On the way out, TargetEncoding
 * picks the target charset from the declared one or the source's, EncodeText writes characters
 * that charset lacks as numeric references, and WriteTargetFile and WriteFileAtomically write
 * through a replacement that leaves the old target alone when it fails. Failures carry a kind, the
 * path and the system's reason.
 */
#include "text/text_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "posix_only.h"
#include "scratch_folder.h"
#include "text/charset_converter.h"
#include "text/line_ends.h"
#include "text/text_encoding.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;
using testing::ScratchFolder;

// A fresh folder per test, removed afterwards.
class TextFileTest : public ::testing::Test {
 protected:
  ScratchFolder folder_;
};

// The raw bytes, the legacy charset setting ("none" for none), the text expected in UTF-8, the
// charset detected and whether a byte order mark was found.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string legacy;
  std::string text;
  std::string charset;
  bool byte_order_mark;
};

// Any byte the legacy charset cannot decode sends the whole text to Windows-1252. The same holds
// for an unknown charset and for "unicode", which is no single-byte charset. For example 0xAA in
// windows-1253 gives "\xC2\xAA" and reports windows-1252. Bytes that Windows-1252 leaves
// undefined, such as 0x81, keep their value as code points.
TEST(DecodeText, DetectsTheEncoding) {
  const DecodeCase cases[] = {
      {"UTF-8 mark dropped",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       "none", "caf\xC3\xA9", "UTF-8", true},
      {"plain UTF-8", "caf\xC3\xA9 \xF0\x9F\x98\x80", "windows-1251",
       "caf\xC3\xA9 \xF0\x9F\x98\x80", "UTF-8", false},
      {"UTF-16LE",
       "\xFF\xFE"
       "A\0\xE9\0"s,
       "none", "A\xC3\xA9", "UTF-16LE", true},
      {"UTF-16BE with a surrogate pair", "\xFE\xFF\xD8\x3D\xDE\x00\0A"s, "none",
       "\xF0\x9F\x98\x80"
       "A",
       "UTF-16BE", true},
      {"UTF-16 unpaired surrogate and odd byte",
       "\xFF\xFE\x3D\xD8"
       "A\0B"s,
       "none",
       "\xEF\xBF\xBD"
       "A\xEF\xBF\xBD",
       "UTF-16LE", true},
      {"invalid UTF-8 without legacy charset", "caf\xE9 \x80", "none", "caf\xC3\xA9 \xE2\x82\xAC",
       "windows-1252", false},
      {"legacy charset decodes", "\xCF\xF0\xE8 \x88", "windows-1251",
       "\xD0\x9F\xD1\x80\xD0\xB8 \xE2\x82\xAC", "windows-1251", false},
      {"legacy charset in capitals", "\xEC", "ISO-8859-2", "\xC4\x9B", "ISO-8859-2", false},
      {"unknown legacy charset", "caf\xE9", "x-user-defined", "caf\xC3\xA9", "windows-1252", false},
      {"legacy charset lacking a byte", "\xAA", "windows-1253", "\xC2\xAA", "windows-1252", false},
      {"UTF-16 is no legacy charset", "ab\xE9", "unicode", "ab\xC3\xA9", "windows-1252", false},
      {"overlong form is not UTF-8", "\xC0\xAF", "none", "\xC3\x80\xC2\xAF", "windows-1252", false},
      {"encoded surrogate is not UTF-8", "\xED\xA0\x80", "none", "\xC3\xAD\xC2\xA0\xE2\x82\xAC",
       "windows-1252", false},
      {"truncated sequence is not UTF-8", "ab\xC3", "none", "ab\xC3\x83", "windows-1252", false},
      {"undefined Windows-1252 bytes kept", "\x81\x8D\x8F\x90\x9D", "none",
       "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "windows-1252", false},
      {"empty", "", "none", "", "UTF-8", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedText decoded = DecodeText(c.bytes, c.legacy);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.encoding.charset, c.charset);
    EXPECT_EQ(decoded.encoding.byte_order_mark, c.byte_order_mark);
  }
}

struct EncodeCase {
  const char* name;
  std::string text;
  std::string charset;
  std::string bytes;
};

// Each character the charset lacks becomes a decimal reference of its code point. For example
// U+041F gives "&#1055;" in Windows-1252, and U+1F600 gives "&#128512;". ISO-2022-JP first
// switches back to ASCII with ESC ( B, so that the reference stays readable.
TEST(EncodeText, WritesMissingCharactersAsReferences) {
  const EncodeCase cases[] = {
      {"Windows-1252", "caf\xC3\xA9 \xE2\x82\xAC \xD0\x9F", "windows-1252", "caf\xE9 \x80 &#1055;"},
      {"legacy through the system",
       "\xD0\x9F\xD1\x80\xD0\xB8\xE2\x82\xAC"
       "x\xF0\x9F\x98\x80",
       "windows-1251", "\xCF\xF0\xE8\x88x&#128512;"},
      {"ISO-8859-1 lacks the euro sign", "\xE2\x82\xAC \xC3\xA9", "iso-8859-1", "&#8364; \xE9"},
      {"stateful charset returns to ASCII before a reference", "\xE6\x97\xA5\xC3\xA9",
       "ISO-2022-JP", "\x1B$BF|\x1B(B&#233;"},
      {"UTF-16LE", "A\xF0\x9F\x98\x80", "UTF-16LE", "A\0\x3D\xD8\x00\xDE"s},
      {"UTF-16BE", "A\xC3\xA9", "UTF-16BE", "\0A\0\xE9"s},
      {"UTF-8 unchanged", "\xF0\x9F\x98\x80", "UTF-8", "\xF0\x9F\x98\x80"},
      {"unknown charset keeps ASCII", "a\xC3\xA9<", "x-user-defined", "a&#233;<"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef _WIN32
    // Wine, which runs the Windows build's tests, has no ISO-2022-JP (code
    // page 50220); Windows itself has.
    if (c.charset == std::string("ISO-2022-JP") &&
        !CharsetConverter::Open(c.charset, CharsetConverter::Direction::ToCharset)) {
      continue;
    }
#endif
    // No byte order mark is asked for, so the UTF-16 results begin without one.
    EXPECT_EQ(EncodeText(c.text, TextEncoding{c.charset, false}), c.bytes);
  }
}

// An empty or "none" declaration keeps the source encoding, except that a UTF-16 source comes out
// as UTF-8 with a mark. "unicode" means UTF-16LE with a mark, and any other name is taken as
// given, without a mark.
TEST(TargetEncoding, DeclaredCharsetWinsOverTheSource) {
  const TextEncoding windows1252{"windows-1252", false};
  const TextEncoding utf16{"UTF-16BE", true};
  EXPECT_EQ(TargetEncoding(windows1252, ""), windows1252);
  EXPECT_EQ(TargetEncoding(windows1252, "none"), windows1252);
  EXPECT_EQ(TargetEncoding(windows1252, "UTF-8"), (TextEncoding{"UTF-8", false}));
  EXPECT_EQ(TargetEncoding(windows1252, "unicode"), (TextEncoding{"UTF-16LE", true}));
  EXPECT_EQ(TargetEncoding(windows1252, "koi8-r"), (TextEncoding{"koi8-r", false}));
  EXPECT_EQ(TargetEncoding(utf16, "none"), (TextEncoding{"UTF-8", true}));
}

struct LinesCase {
  const char* name;
  std::string text;
  std::string lines;
};

// ToSourceLines cuts the text at its first zero byte and ends the last line. ToCrLfLineEnds only
// mends line ends and adds none at the end.
TEST(SourceLines, EveryLineEndsWithCrLf) {
  const LinesCase cases[] = {
      {"empty stays empty", "", ""},
      {"last line gets a line end", "a", "a\r\n"},
      {"ended last line gets no second one", "a\r\n", "a\r\n"},
      {"lone LF ends a line", "a\nb\n", "a\r\nb\r\n"},
      {"lone CR ends a line", "a\rb", "a\r\nb\r\n"},
      {"mixed line ends", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
      {"CR CR LF is two line ends", "a\r\r\nb", "a\r\n\r\nb\r\n"},
      {"LF CR is two line ends", "a\n\rb", "a\r\n\r\nb\r\n"},
      {"empty lines kept", "\n\n", "\r\n\r\n"},
      {"text ends at a zero byte", "a\nb\0c\n"s, "a\r\nb\r\n"},
      {"zero byte first", "\0abc"s, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    ToSourceLines(text);
    EXPECT_EQ(text, c.lines);
  }
  std::string editor_text = "a\nb\rc\r\n";
  ToCrLfLineEnds(editor_text);
  EXPECT_EQ(editor_text, "a\r\nb\r\nc\r\n");
  editor_text = "no line end";
  ToCrLfLineEnds(editor_text);
  EXPECT_EQ(editor_text, "no line end");
}

// Every CR, LF and CR LF becomes one CR LF, the same as a plain walk over
// the bytes gives, for random texts of line ends (also across the blocks in
// which the bytes to add are counted).
TEST(SourceLines, LineEndsMendedAsAPlainWalkMendsThem) {
  // This is the reference: each lone CR, each lone LF and each CR LF pair becomes one CR LF.
  auto walked = [](std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        out += "\r\n";
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  std::mt19937 random(17);
  for (int round = 0; round < 400; ++round) {
    // Every 20th round uses 70000 to 139999 bytes, so that the text spans several of the blocks in
    // which the added bytes are counted; the other rounds use fewer than 40 bytes.
    const std::size_t size = round % 20 == 0 ? 70000 + random() % 70000 : random() % 40;
    std::string text;
    // Rounds divisible by 3 draw only CR and LF, which gives dense runs of line ends.
    for (std::size_t i = 0; i < size; ++i) text += "\r\nab"[random() % (round % 3 == 0 ? 2 : 4)];
    const std::string expected = walked(text);
    ToCrLfLineEnds(text);
    ASSERT_EQ(text, expected) << "round " << round;
  }
}

TEST_F(TextFileTest, ReadsTextFilesAsLines) {
  const auto utf8 = ReadTextFile(folder_.Write("unix.txt", "caf\xC3\xA9\nline two"), "none");
  ASSERT_TRUE(utf8);
  EXPECT_EQ(utf8->text, "caf\xC3\xA9\r\nline two\r\n");
  EXPECT_EQ(utf8->encoding, (TextEncoding{"UTF-8", false}));
  EXPECT_FALSE(utf8->rtf);

  // Junk after a zero byte neither shows nor turns the text into Windows-1252.
  const auto cut = ReadTextFile(folder_.Write("cut.txt", "h\xC3\xA9llo\0\xFF\xFE junk"s), "none");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->text, "h\xC3\xA9llo\r\n");
  EXPECT_EQ(cut->encoding.charset, "UTF-8");

  // The UTF-16LE zero character after "a\n" ends the text, so "b" is dropped.
  const auto utf16 = ReadTextFile(folder_.Write("wide.txt",
                                                "\xFF\xFE"
                                                "a\0\n\0\0\0b\0"s),
                                  "none");
  ASSERT_TRUE(utf16);
  EXPECT_EQ(utf16->text, "a\r\n");

  const auto empty = ReadTextFile(folder_.Write("empty.txt", ""), "none");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->text, "");
}

// The messages are the system's reason texts. The path under a regular file is only required to
// give a non-empty message.
TEST_F(TextFileTest, ReadFailuresNameThePathAndTheReason) {
  const auto missing = ReadTextFile(folder_.path() / "missing.txt", "none");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, Failure::Kind::NotFound);
  EXPECT_EQ(missing.error().path, (folder_.path() / "missing.txt").string());
  EXPECT_EQ(missing.error().message, "No such file or directory");

  const auto folder = ReadSourceFile(folder_.path(), "none");
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error().kind, Failure::Kind::Unreadable);
  EXPECT_EQ(folder.error().message, "Is a directory");

  const fs::path under_file = folder_.Write("plain.txt", "x") / "inner.txt";
  const auto not_folder = ReadFileBytes(under_file);
  ASSERT_FALSE(not_folder);
  EXPECT_EQ(not_folder.error().kind, Failure::Kind::NotFound);
  EXPECT_EQ(not_folder.error().path, under_file.string());
  EXPECT_FALSE(not_folder.error().message.empty());
}

TEST_F(TextFileTest, RtfSourcesByExtensionAndContents) {
  const std::string rtf = "{\\rtf1\\ansi caf\\'e9\\par}";
  // The upper-case ".RTF" extension still counts, and the RTF is converted: \'e9 becomes "é", and
  // the charset reported is windows-1252.
  const auto upper = ReadSourceFile(folder_.Write("LETTER.RTF", rtf), "none");
  ASSERT_TRUE(upper);
  EXPECT_TRUE(upper->rtf);
  EXPECT_EQ(upper->text, "caf\xC3\xA9\r\n");
  EXPECT_EQ(upper->encoding.charset, "windows-1252");

  // Only the last extension counts, so "notes.rtf.txt" is read as plain text, control words
  // included.
  const auto txt = ReadSourceFile(folder_.Write("notes.rtf.txt", rtf), "none");
  ASSERT_TRUE(txt);
  EXPECT_FALSE(txt->rtf);
  EXPECT_EQ(txt->text, rtf + "\r\n");

  // A plain text that only carries the extension is read as the text it is.
  const auto plain = ReadSourceFile(folder_.Write("plain.rtf", "just text\nmore"), "none");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->rtf);
  EXPECT_EQ(plain->text, "just text\r\nmore\r\n");
}

struct RoundTripCase {
  const char* name;
  std::string source;
  std::string legacy;
  std::string target;  // written back with no charset declared
};

// The engine is left out: the text read is written back as if it were the
// converted document, which shows what the reader and writer do to the bytes.
TEST_F(TextFileTest, SourceEncodingComesBackWhenNothingIsDeclared) {
  // Each target has one more "\r\n" than the text read, because a target from a non-RTF source
  // gets an extra line end. UTF-16 sources come back as UTF-8 with a mark.
  const RoundTripCase cases[] = {
      {"UTF-8", "caf\xC3\xA9\r\n", "none", "caf\xC3\xA9\r\n\r\n"},
      {"UTF-8 with mark",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\n",
       "none",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\r\n\r\n"},
      {"Windows-1252", "caf\xE9 \x80\r\n", "none", "caf\xE9 \x80\r\n\r\n"},
      {"legacy charset", "\xCF\xF0\xE8\r\n", "windows-1251", "\xCF\xF0\xE8\r\n\r\n"},
      {"UTF-16 comes back as UTF-8 with mark", "\xFF\xFE\x1F\x04\r\0\n\0"s, "none",
       "\xEF\xBB\xBF\xD0\x9F\r\n\r\n"},
      {"UTF-16BE likewise", "\xFE\xFF\0A"s, "none",
       "\xEF\xBB\xBF"
       "A\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto source = ReadTextFile(folder_.Write("source.txt", c.source), c.legacy);
    ASSERT_TRUE(source);
    ASSERT_TRUE(WriteTargetFile(folder_.path() / "target.html", source->text, *source, "none"));
    EXPECT_EQ(ScratchFolder::Read(folder_.path() / "target.html"), c.target);
    // TargetBytes gives exactly the bytes that WriteTargetFile writes.
    EXPECT_EQ(TargetBytes(source->text, *source, "none"), c.target);
  }
}

// This covers every byte from 1 to 255 except CR and LF, with a line end after each multiple of
// 16. Zero is left out because it would end the text. Such bytes are not valid UTF-8, so the
// source is read as Windows-1252 and must be written back unchanged, undefined bytes included.
TEST_F(TextFileTest, Windows1252SourceComesBackByteForByte) {
  std::string every_byte;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == '\r' || byte == '\n') continue;
    every_byte += static_cast<char>(byte);
    if (byte % 16 == 0) every_byte += "\r\n";
  }
  every_byte += "\r\n";
  const auto source = ReadTextFile(folder_.Write("all.txt", every_byte), "none");
  ASSERT_TRUE(source);
  EXPECT_EQ(source->encoding.charset, "windows-1252");
  ASSERT_TRUE(WriteTargetFile(folder_.path() / "all.html", source->text, *source, ""));
  EXPECT_EQ(ScratchFolder::Read(folder_.path() / "all.html"), every_byte + "\r\n");
}

TEST_F(TextFileTest, DeclaredCharsetDecidesTheTargetBytes) {
  const auto source =
      ReadTextFile(folder_.Write("mixed.txt", "\xD0\x9F \xC3\xA9 \xE2\x82\xAC"), "none");
  ASSERT_TRUE(source);
  // The source is UTF-8. In windows-1251, "П" becomes 0xCF and "€" becomes 0x88, while "é" is
  // missing there and becomes "&#233;"; ISO-8859-1 has "é" only.
  EXPECT_EQ(TargetBytes(source->text, *source, "windows-1251"), "\xCF &#233; \x88\r\n\r\n");
  EXPECT_EQ(TargetBytes(source->text, *source, "iso-8859-1"), "&#1055; \xE9 &#8364;\r\n\r\n");
  // "unicode" writes UTF-16LE with its FF FE mark, the extra line end included.
  EXPECT_EQ(TargetBytes("A", *source, "unicode"),
            "\xFF\xFE"
            "A\0\r\0\n\0"s);
  // An RTF source's target gets no extra line end.
  SourceText rtf{"", TextEncoding{"windows-1252", false}, true};
  EXPECT_EQ(TargetBytes("<P>\xC3\xA9</P>\r\n", rtf, ""), "<P>\xE9</P>\r\n");
}

TEST_F(TextFileTest, AtomicWriteReplacesAndKeepsPermissions) {
  const fs::path target = folder_.Write("page.html", "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // As the system keeps them: Windows has no group permissions.
  const fs::perms kept = fs::status(target).permissions();
  ASSERT_TRUE(WriteFileAtomically(target, {"new ", "content"}));
  EXPECT_EQ(ScratchFolder::Read(target), "new content");
  EXPECT_EQ(fs::status(target).permissions(), kept);
  ASSERT_TRUE(WriteFileAtomically(folder_.path() / "fresh.html", ""));
  EXPECT_EQ(ScratchFolder::Read(folder_.path() / "fresh.html"), "");
  // Only the two targets are listed, so no temporary file is left behind.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"fresh.html", "page.html"}));
}

// Four targets that cannot be written: the folder is a regular file, the folder is gone, the
// target is a folder, and the target is read-only.
TEST_F(TextFileTest, FailedWritesAreReportedAndLeaveTheOldTarget) {
  const fs::path plain_file = folder_.Write("plain.txt", "keep");
  const fs::path vanished = folder_.path() / "gone";
  fs::create_directory(vanished);
  fs::remove(vanished);
  fs::create_directory(folder_.path() / "folder.html");
  const fs::path read_only = folder_.Write("locked.html", "locked");
  fs::permissions(read_only, fs::perms::owner_read | fs::perms::group_read);

  struct Case {
    const char* name;
    fs::path target;
    std::string reason;
  };
  const Case cases[] = {
      {"folder is a regular file", plain_file / "page.html", "Not a directory"},
      {"folder vanished", vanished / "page.html", "No such file or directory"},
      {"target is a folder", folder_.path() / "folder.html", "Is a directory"},
      {"target is write-protected", read_only, "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto written = WriteFileAtomically(c.target, "new");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, Failure::Kind::Unwritable);
    EXPECT_EQ(written.error().path, c.target.string());
    EXPECT_EQ(written.error().message, c.reason);
  }
  EXPECT_EQ(ScratchFolder::Read(plain_file), "keep");
  EXPECT_EQ(ScratchFolder::Read(read_only), "locked");
  EXPECT_TRUE(fs::is_directory(folder_.path() / "folder.html"));
  // Every failed write leaves the old targets and no temporary files.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"folder.html", "locked.html", "plain.txt"}));
}

// A file size limit makes the write fail halfway, as a full disk would.
TEST_F(TextFileTest, WriteThatFailsHalfwayLeavesTheOldTarget) {
#ifdef _WIN32
  VELLICOR_SKIP_ON_WINDOWS("no file size limit (setrlimit) to make a write fail halfway");
#else
  const fs::path target = folder_.Write("page.html", "the old page");
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // SIGXFSZ is ignored, so the oversized write fails with "File too large" instead of ending the
  // test process.
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto written =
      WriteTargetFile(target, std::string(100000, 'x'), SourceText{"", TextEncoding{}, false}, "");
  // The limit and the handler are restored before any assertion, so that a failing check cannot
  // leave them in force for later tests.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);

  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().path, target.string());
  EXPECT_EQ(written.error().message, "File too large");
  EXPECT_EQ(ScratchFolder::Read(target), "the old page");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"page.html"}));
#endif
}

// After a UTF-8 byte order mark, invalid bytes are not read as Windows-1252; each one becomes
// U+FFFD ("\xEF\xBF\xBD"). For example the cut-off "\xE2\x82" gives two of them, one per byte.
TEST(DecodeText, AByteOrderMarkThenInvalidBytesGivesValidUtf8) {
  const struct {
    const char* name;
    std::string bytes, text;
  } cases[] = {
      {"a lone continuation byte",
       "\xEF\xBB\xBF"
       "a\x80z",
       "a\xEF\xBF\xBDz"},
      {"a Windows-1252 e acute",
       "\xEF\xBB\xBF"
       "caf\xE9",
       "caf\xEF\xBF\xBD"},
      {"a cut-off sequence at the end",
       "\xEF\xBB\xBF"
       "x\xE2\x82",
       "x\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"valid text is kept as it is",
       "\xEF\xBB\xBF"
       "\xE2\x82\xAC",
       "\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedText decoded = DecodeText(c.bytes, "none");
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_TRUE(IsValidUtf8(decoded.text));
    EXPECT_EQ(decoded.encoding, (TextEncoding{"UTF-8", true}));
  }
}

// A FIFO would block a read and /dev/zero never ends, so both are refused with "not a regular
// file".
TEST_F(TextFileTest, OnlyRegularFilesAreRead) {
  VELLICOR_SKIP_ON_WINDOWS("needs a FIFO and /dev/zero");
  const fs::path pipe = folder_.path() / "pipe";
  ASSERT_TRUE(testing::MakeFifo(pipe));
  for (const fs::path& path : {pipe, fs::path("/dev/zero")}) {
    SCOPED_TRACE(path.string());
    const auto bytes = ReadFileBytes(path);
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error().kind, Failure::Kind::Unreadable);
    EXPECT_NE(bytes.error().message.find("not a regular file"), std::string::npos);
    EXPECT_FALSE(ReadSourceFile(path, "none"));
  }
}

TEST_F(TextFileTest, AtomicWriteGoesThroughLinksAndRefusesOtherNodes) {
  VELLICOR_SKIP_ON_WINDOWS("symbolic links need a privilege there, and it has no FIFOs");
  const fs::path real = folder_.Write("real/page.html", "old");
  const fs::path link = folder_.path() / "link.html";
  fs::create_symlink("real/page.html", link);
  const fs::path chain = folder_.path() / "chain.html";
  fs::create_symlink("link.html", chain);

  // The write follows the chain of links to the real file and replaces that file, while both links
  // stay links.
  ASSERT_TRUE(WriteFileAtomically(chain, "new"));
  EXPECT_EQ(ScratchFolder::Read(real), "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(chain));
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"chain.html", "link.html", "real"}));

  const fs::path pipe = folder_.path() / "pipe.html";
  ASSERT_TRUE(testing::MakeFifo(pipe));
  const fs::path loop = folder_.path() / "loop.html";
  fs::create_symlink("loop.html", loop);
  // A FIFO and a link pointing to itself are refused, and the error names the target path as
  // given.
  for (const fs::path& target : {pipe, loop}) {
    SCOPED_TRACE(target.string());
    const auto written = WriteFileAtomically(target, "new");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().path, target.string());
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_symlink(loop));
}

}  // namespace
}  // namespace vellicor
