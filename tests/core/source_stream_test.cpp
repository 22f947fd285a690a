/*
 * Checks that SourceStream, which hands out a file's text block by block through Next, yields
 * exactly the text and encoding that ReadSourceFile gives for the whole file, and fails with the
 * same Failure kinds. Random files mix every kind of line end with valid and cut UTF-8, and small
 * random block sizes make block edges fall inside them.
 */
#include "text/source_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "random_source_bytes.h"
#include "scratch_folder.h"
#include "text/text_file.h"

namespace vellicor {
namespace {

using testing::ScratchFolder;

// The text of a stream, block after block.
std::string StreamedText(SourceStream& stream) {
  std::string text;
  std::string block;
  for (;;) {
    // Next fills block and gives true while text remains and false at the end; an error is flagged
    // by the EXPECT and ends the loop with the text gathered so far.
    Expected<bool> next = stream.Next(block);
    EXPECT_TRUE(next.has_value());
    if (!next || !*next) return text;
    text += block;
  }
}

// Bytes that meet every rule of reading: line ends of all kinds (cut between
// CR and LF by a block edge), zero bytes, marks, valid and invalid UTF-8 cut
// inside a character.
std::string RandomFileBytes(std::mt19937& random) {
  static const char* const kPieces[] = {
      "ab",       "Line",         "\r",
      "\n",       "\r\n",         "\r\n\r\n",
      "\xC3\xA9", "\xE2\x80\xA2", "\xF0\x9F\x98\x80",
      "\xE9",     "\x80",         "\xC3",
      "\xE2\x82", "\t",           " ",
  };
  return testing::RandomSourceBytes(random, kPieces, 80, 60);
}

TEST(SourceStream, GivesTheTextOfTheWholeFileRead) {
  std::mt19937 random(99);
  ScratchFolder folder;
  // "none" and three charsets, so that each decoding path is compared with the whole read.
  const char* const kCharsets[] = {"none", "windows-1252", "iso-8859-2", "UTF-8"};
  for (int round = 0; round < 800; ++round) {
    const std::string bytes = RandomFileBytes(random);
    const std::filesystem::path path = folder.Write("source.txt", bytes);
    const char* charset = kCharsets[random() % std::size(kCharsets)];
    Expected<SourceText> whole = ReadSourceFile(path, charset);
    ASSERT_TRUE(whole.has_value());
    // Blocks of 4 to 23 bytes, small enough that edges split CR from LF and cut characters apart.
    Expected<SourceStream> stream = SourceStream::Open(path, charset, 4 + random() % 20);
    ASSERT_TRUE(stream.has_value());
    EXPECT_EQ(stream->Encoding(), whole->encoding);
    ASSERT_EQ(StreamedText(*stream), whole->text)
        << "round " << round << " " << charset << " " << ::testing::PrintToString(bytes);
  }
}

TEST(SourceStream, FailsAsTheWholeReadDoes) {
  ScratchFolder folder;
  // A missing path gives NotFound, while a path that exists but is a folder gives Unreadable.
  Expected<SourceStream> missing = SourceStream::Open(folder.path() / "missing.txt", "none");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().kind, Failure::Kind::NotFound);
  Expected<SourceStream> directory = SourceStream::Open(folder.path(), "none");
  ASSERT_FALSE(directory.has_value());
  EXPECT_EQ(directory.error().kind, Failure::Kind::Unreadable);
}

}  // namespace
}  // namespace vellicor
