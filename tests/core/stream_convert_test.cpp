#include "engine/stream_convert.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/convert.h"
#include "engine_test_support.h"

namespace vellicor {
namespace {

using testing::EngineFixture;

// What a streamed conversion handed on: the pieces, and whether it ended well.
struct Streamed {
  std::string html;
  std::size_t pieces_before_finish = 0;
  std::size_t largest_piece = 0;
  bool ok = false;
};

// Streams `text` in pieces of random sizes up to `max_piece` with chunks of
// `chunk` bytes.
Streamed Stream(std::string_view title, std::string_view text, const EngineContext& ctx,
                std::size_t chunk, std::size_t max_piece, std::mt19937& random) {
  Streamed result;
  bool finishing = false;
  StreamConverter converter(
      title, ctx,
      [&](std::string_view piece) {
        result.html += piece;
        result.largest_piece = std::max(result.largest_piece, piece.size());
        if (!finishing) ++result.pieces_before_finish;
        return true;
      },
      text.size(), chunk);
  bool ok = true;
  while (!text.empty() && ok) {
    const std::size_t n =
        std::min<std::size_t>(text.size(), 1 + random() % std::max<std::size_t>(max_piece, 1));
    ok = converter.Add(text.substr(0, n));
    text.remove_prefix(n);
  }
  finishing = true;
  result.ok = ok && converter.Finish();
  return result;
}

// A stretch of one line longer than the chunks: links and words with blanks
// between them, and now and then something a stage looks at (a list mark, a
// list or rule word, a rule run, a TAB, an entity).
std::string LongLinePart(std::mt19937& random) {
  static const char* const kWords[] = {
      "http://a.bc/d ", "www.e.fg ",
      "x@y.zz ",        "word and more words ",
      "1. not a list ", "* star ",
      "- dash ",        "<UL> ",
      "</UL> ",         "<hr /> ",
      "----- ",         "\t tab ",
      "&lt; ",          "\xE2\x80\xA2 bullet ",
      "news:a.b ",
  };
  constexpr std::size_t kCount = sizeof(kWords) / sizeof(kWords[0]);
  std::string part;
  const int words = 5 + static_cast<int>(random() % 30);
  // Mostly links and words, so that most long lines can be cut.
  for (int i = 0; i < words; ++i) part += kWords[random() % (random() % 8 == 0 ? kCount : 4)];
  return part;
}

// Pieces of text chosen to meet every rule that looks beyond one line: list
// groups with empty rows inside, rules, links, literal list words, lone CRs,
// TABs and multi-byte characters, in every order.
std::string RandomText(std::mt19937& random) {
  static const char* const kPieces[] = {
      "Plain words here",
      "another line",
      "Zeta",
      "\r\n",
      "\r\n\r\n",
      "\r\n\r\n\r\n",
      "\r",
      "\n",
      "\t",
      "\xE2\x80\xA2 bullet item",
      "\xE2\x80\xA2",
      "* star item",
      "- dash item",
      "1. first",
      "2) second",
      "3 third",
      "10. tenth",
      "-----",
      "*****",
      "=====",
      "_____",
      "http://example.com/a?b=c",
      "www.example.org.",
      "see https://x.y/z, then",
      "mail me@example.com now",
      "a@b",
      "news:comp.lang",
      "ftp://files.example.net/x",
      "gopher://hole.example",
      "<UL>",
      "</UL>",
      "<OL>",
      "</OL>",
      "<ul>",
      "</ol>",
      "<HR>",
      "<hr />",
      "<P>",
      "&lt;",
      "\"quoted\"",
      "<tag>",
      "\xC3\xA9t\xC3\xA9",
      "\xE2\x82\xAC",
      "\xF0\x9F\x98\x80",
      "\xC2\xA9 \xC2\xAE",
      " ",
      "x",
  };
  constexpr std::size_t kCount = sizeof(kPieces) / sizeof(kPieces[0]);
  std::string text;
  const int pieces = static_cast<int>(random() % 120);
  for (int i = 0; i < pieces; ++i) {
    // Line ends and lettered lines come often, so that places to cut come up.
    switch (random() % 5) {
      case 0:
        text += "\r\n";
        break;
      case 1:
        text += "Line " + std::to_string(random() % 100) + "\r\n\r\nNext";
        break;
      case 2:
        // Lines without empty rows between them: one long paragraph.
        text += "Row " + std::to_string(random() % 100) + "\r\nand on\r\n";
        break;
      case 3:
        if (random() % 8 == 0) {
          text += LongLinePart(random);
          break;
        }
        [[fallthrough]];
      default:
        text += kPieces[random() % kCount];
    }
  }
  return text;
}

// One random choice of everything that changes the output.
void RandomSetup(EngineFixture& f, std::mt19937& random) {
  f.settings = testing::DefaultTestSettings();
  f.run = RunContext{};
  f.SetFlavour(static_cast<int>(random() % 3));
  Settings& s = f.settings;
  s.Format = static_cast<int>(random() % 4);  // 3 is what only an edited file holds
  s.Detect = static_cast<int>(random() % 3);
  s.FormatIntoP = random() % 2;
  s.Autolink = random() % 4 != 0;
  s.AddTarget = random() % 2;
  s.AutoOrdered = random() % 4 != 0;
  s.AutoUnordered = random() % 4 != 0;
  s.By149 = random() % 2;
  s.By42 = random() % 2;
  s.By45 = random() % 2;
  s.Autoline = random() % 4 != 0;
  s.Autotabs = random() % 2;
  s.Template = random() % 3 == 0;
  switch (random() % 5) {
    case 0:
      s.Replacements.clear();
      break;
    case 1:
      s.Replacements[0] = "60,&lt;,0";  // "<" left as it is: literal list words reach the stages
      break;
    case 2:
      s.Replacements.push_back("10,<BR>\r\n,1");  // a replacement that moves line ends
      break;
    case 3:
      s.Replacements.push_back("45,*,1");  // "-" becomes "*": replacements feed later entries
      s.Replacements.push_back("42,\r\n-,1");
      break;
    default:
      break;
  }
  f.run.DeclareCharset = random() % 2;
  s.Encoding = "UTF-8";
  const int mode = static_cast<int>(random() % 4);
  f.run.ConversionMode = mode == 0   ? ConversionMode::SingleFile
                         : mode == 1 ? ConversionMode::FilesList
                                     : ConversionMode::TextBlock;
  f.run.TransformToCombo = static_cast<int>(random() % 4);
  f.run.AutodetectCombo = static_cast<int>(random() % 4);
}

// Streams `text` in random chunks handed over in random pieces and expects
// the bytes of `whole`; counts in `rounds_cut` a text cut into several pieces.
void ExpectStreamedAsWhole(const std::string& text, const std::string& whole, EngineFixture& f,
                           std::mt19937& random, int round, int& rounds_cut) {
  const std::size_t chunk = 1 + random() % (random() % 4 == 0 ? 512 : 24);
  const Streamed streamed = Stream("Title", text, f.ctx, chunk, 1 + random() % 40, random);
  ASSERT_TRUE(streamed.ok);
  rounds_cut += streamed.pieces_before_finish > 3;
  ASSERT_EQ(streamed.html, whole) << "round " << round << ", chunk " << chunk << ", text:\n"
                                  << ::testing::PrintToString(text);
}

// `rounds` random setups (RandomSetup, then `prepare`, which may change the
// settings further and gives the text), each streamed and compared with the
// whole-text conversion; how many of them were really cut.
int RoundsStreamedAsWhole(
    std::uint32_t seed, int rounds,
    const std::function<std::string(EngineFixture&, std::mt19937&)>& prepare) {
  std::mt19937 random(seed);
  EngineFixture f;
  int rounds_cut = 0;
  for (int round = 0; round < rounds; ++round) {
    RandomSetup(f, random);
    const std::string text = prepare(f, random);
    const std::string whole = ConvertText("Title", text, f.ctx);
    ExpectStreamedAsWhole(text, whole, f, random, round, rounds_cut);
    if (::testing::Test::HasFatalFailure()) break;
  }
  return rounds_cut;
}

TEST(StreamConverter, GivesTheBytesOfTheWholeTextConversion) {
  const int rounds_cut = RoundsStreamedAsWhole(
      20261213, 4000, [](EngineFixture&, std::mt19937& random) { return RandomText(random); });
  // The comparison means something only if many texts were really cut.
  EXPECT_GT(rounds_cut, 600);
}

// A text of RandomText with quotes, dashes, full stops, addresses, links and
// tags put in where a character begins.
std::string RandomPunctuatedText(std::mt19937& random) {
  static const char* const kPunctuation[] = {
      "\"",
      "'",
      "--",
      "---",
      "----",
      "...",
      "..",
      "....",
      " -- ",
      " --- ",
      "don't",
      "'90s",
      "x--y",
      "a---b",
      "(\"q\")",
      "\"w...\" ",
      "&quot;",
      "&#39;",
      "&amp;",
      "x@y.zz",
      "o'neil@x.org...",
      "http://a.bc/d--e...",
      "www.f--g.hi",
      "<b class=\"c d\">",
      "</b>",
      "<A HREF=\"u\">",
      "\xE2\x80\x94",
      "\xC2\xA0",
      "\t",
      " ",
  };
  std::string text = RandomText(random);
  const int count = static_cast<int>(random() % 60);
  for (int i = 0; i < count; ++i) {
    std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    text.insert(at, kPunctuation[random() % std::size(kPunctuation)]);
  }
  // A long line now and then, where the chunks cut inside lines.
  if (random() % 4 == 0) {
    std::string line;
    while (line.size() < 2000) line += kPunctuation[random() % std::size(kPunctuation)];
    text += line;
  }
  return text;
}

// Smart punctuation, masked addresses and a stylesheet, on random texts full
// of what they look at, cut into chunks of a few bytes: chunk edges fall
// inside "---", "...", entities, tags and addresses.
TEST(StreamConverter, TheAdditionsGiveTheBytesOfTheWholeTextConversion) {
  const int rounds_cut =
      RoundsStreamedAsWhole(20261214, 800, [](EngineFixture& f, std::mt19937& random) {
        f.settings.SmartPunctuation = random() % 4 != 0;
        f.settings.MaskEmail = random() % 2;
        f.settings.StyleSheet = random() % 2 ? "css/a b&c.css" : "";
        f.run.SmartPunctuationAsEntities = random() % 2;
        return RandomPunctuatedText(random);
      });
  EXPECT_GT(rounds_cut, 150);
}

// A line of TAB-separated cells longer than the chunks, with what decides
// whether it may be cut before a TAB: addresses and mail addresses next to
// TABs (an address goes on past a TAB, a mail address is judged up to the
// next blank), parts of prefixes, runs of TABs, lone CRs and blanks.
std::string RandomTabRow(std::mt19937& random) {
  static const char* const kCells[] = {
      "cell\t",       "\t",          "\t\t\t",      "12\t",       "1.5\t",       "http://a.b\tc\t",
      "www.q\tr\t",   "x@y.zz\t",    "a\tb@c.de\t", "q@\tr.st\t", "ftp://f.g\t", "news:x\ty\t",
      "gopher://h\t", "htt\tp://\t", "ww\tw.\t",    "word ",      " \t ",        "lone\r\t",
      "<b>\t",        "&amp;\t",     "* \t",        "\xC3\xA9\t", "-----\t",     "~\t",
      "a~b\tc\t",
  };
  constexpr std::size_t kCount = sizeof(kCells) / sizeof(kCells[0]);
  std::string row;
  const std::size_t length = 20 + random() % 600;
  // Mostly plain cells, so that most rows can be cut.
  while (row.size() < length) row += kCells[random() % (random() % 4 == 0 ? kCount : 3)];
  return row;
}

TEST(StreamConverter, LongTabRowsGiveTheBytesOfTheWholeTextConversion) {
  const int rounds_cut =
      RoundsStreamedAsWhole(20261215, 1500, [](EngineFixture& f, std::mt19937& random) {
        if (random() % 4 == 0) {
          f.settings.Replacements.push_back("9,_,1");  // TABs become mail characters
        }
        if (random() % 4 == 0) f.settings.Replacements.push_back("126,www.,1");  // "~": a prefix
        std::string text = RandomText(random).substr(0, random() % 200);
        for (int rows = 1 + static_cast<int>(random() % 3); rows > 0; --rows) {
          text += RandomTabRow(random);
          text += random() % 2 ? "\r\n" : "~\t\r\n\r\n";
        }
        return text;
      });
  EXPECT_GT(rounds_cut, 400);
}

// Text with what the heading stage looks at: underlined and numbered lines
// (alone, after a paragraph, in lists), rows too short or broken, between
// the random pieces of RandomText.
std::string RandomHeadingText(std::mt19937& random) {
  static const char* const kPieces[] = {
      "Title\r\n=====\r\n",
      "Title\r\n=====",
      "Sub part\r\n----\r\n",
      "Installation\r\n-----\r\n\r\n",
      "=====\r\nOver and under\r\n=====\r\n",
      "Same\r\n===\r\n\r\nSame\r\n===\r\n",
      "x\r\n--\r\n",
      "Mixed\r\n=-=-=\r\n",
      "Long line of a paragraph that goes on\r\n-----\r\n",
      "<b> & http://x.y/z\r\n===================\r\n",
      "* bullet\r\n-----\r\n",
      "1 Intro",
      "\r\n\r\n2.3 Building\r\n\r\n",
      "\r\n\r\n1. Introduction\r\n\r\n",
      "\r\n\r\n2.3.1 released\r\n\r\n",
      "1. One\r\n2. Two\r\n",
      "4.1.2 Deep part\r\n",
      "2026 Changes\r\n",
      "   \r\n",
      "\t\r\n",
      "\r\n",
      "\r\n\r\n",
      "=====\r\n",
      "-----",
      "\t",
      "Line\r\n",
  };
  constexpr std::size_t kCount = sizeof(kPieces) / sizeof(kPieces[0]);
  std::string text;
  const int pieces = static_cast<int>(random() % 60);
  for (int i = 0; i < pieces; ++i) {
    if (random() % 4 == 0) {
      std::string other = RandomText(random);
      text += other.substr(0, random() % 80);
    } else {
      text += kPieces[random() % kCount];
    }
  }
  return text;
}

TEST(StreamConverter, GivesTheBytesOfTheWholeTextConversionWithHeadings) {
  std::mt19937 random(20261214);
  EngineFixture f;
  int rounds_cut = 0;
  int rounds_with_headings = 0;
  for (int round = 0; round < 1500; ++round) {
    RandomSetup(f, random);
    f.settings.Headings = random() % 8 != 0;
    f.settings.Contents = random() % 3 == 0;
    const std::string text = RandomHeadingText(random);
    // The streamed page has its contents put in front by its caller.
    std::string contents;
    const std::string whole = ConvertText("Title", text, f.ctx, &contents);
    rounds_with_headings +=
        whole.find(" id=\"") != std::string::npos || whole.find(" ID=\"") != std::string::npos;
    ASSERT_NO_FATAL_FAILURE(ExpectStreamedAsWhole(text, whole, f, random, round, rounds_cut));
  }
  EXPECT_GT(rounds_cut, 300);
  EXPECT_GT(rounds_with_headings, 500);
}

// Texts built to put a chunk edge on every kind of place the stages treat
// specially at the end of a text.
TEST(StreamConverter, EdgeCasesMatchTheWholeText) {
  const std::string cases[] = {
      "",
      "\r\n",
      "\r\n\r\n",
      "\r\n\r\n\r\n",
      "Last paragraph without line end",
      "A\r\n\r\nB\r\n\r\nC",
      "A\r\n\r\nB\r\n\r\n\r\nC\r\n",
      "A\r\n\r\n\r\nB",
      "Para\r\n\r\nText\r\nSingle line end before\r\n\r\nLast",
      "Para\r\n\r\n\xE2\x80\xA2 one\r\n\r\n\r\n\xE2\x80\xA2 two\r\n\r\nAfter\r\n\r\nMore",
      "Para\r\n\r\n1. one\r\n2. two\r\n\r\nText\r\n\r\nMore\r\n\r\n\r\n",
      "Rule\r\n\r\nText-----\r\n\r\nNext\r\n",
      "Words <UL>\r\n\r\nMore\r\n\r\nText </UL>\r\n\r\nEnd",
      "Words <UL>\r\n\r\nMore\r\n\r\nText\r\n\r\nEnd, never closed",
      "Tab\tbed\r\n\r\nText\tmore\r\n\r\n",
      "Lone\rCR\r\n\r\nText\r\r\n\r\nEnd\r",
      "Link http://example.com/\r\n\r\nText www.a.b\r\n\r\nEnd",
      std::string(300, 'a') + "\r\n\r\nB\r\n\r\n" + std::string(300, '\xE2') + "\r\n",
      "a---b ... \"q\" x--y\r\n\r\nWait...\r\n'Tis o'neil@x.org---",
      "word --- word -- word ... \"open\r\n\r\n\"",
  };
  EngineFixture f;
  std::mt19937 random(7);
  for (int format = 0; format < 3; ++format) {
    for (int detect = 0; detect < 3; ++detect) {
      for (const std::string& text : cases) {
        f.settings.Format = format;
        f.settings.Detect = detect;
        f.settings.SmartPunctuation = detect != 1;
        f.settings.MaskEmail = detect != 1;
        const std::string whole = ConvertText("T", text, f.ctx);
        for (std::size_t chunk : {1, 2, 3, 5, 8, 13, 64}) {
          SCOPED_TRACE(::testing::PrintToString(text) + " chunk " + std::to_string(chunk));
          EXPECT_EQ(Stream("T", text, f.ctx, chunk, chunk, random).html, whole);
        }
      }
    }
  }
}

// Streams `text` in chunks of 1 KiB handed over in pieces of up to 700
// bytes: the HTML is the whole text's, and goes out as the text comes, in
// many pieces, each smaller than `largest`.
void ExpectStreamedInPieces(const std::string& text, EngineFixture& f, std::mt19937& random,
                            std::size_t largest) {
  const Streamed streamed = Stream("T", text, f.ctx, 1024, 700, random);
  EXPECT_EQ(streamed.html, ConvertText("T", text, f.ctx));
  EXPECT_GT(streamed.pieces_before_finish, 20u);
  EXPECT_LT(streamed.largest_piece, largest);
}

// Every file mode hands on its HTML as the text comes, whatever the text's
// shape: no paragraph, stretch of line breaks or run of TAB paragraphs is held
// whole.
TEST(StreamConverter, EveryModeStreamsTextsOfEveryShape) {
  const std::string lines[] = {
      "A line of a poem, a log or notes\r\n",
      "2026-12-13 19:45:01 a log line\r\n",
      "a\r\n",
      "cells\tof\ta\trow\r\n",
      "Link http://example.com/x and www.example.org\r\n",
      "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\r\n",
  };
  EngineFixture f;
  std::mt19937 random(3);
  for (const std::string& line : lines) {
    std::string text;
    while (text.size() < 40000) text += line;
    for (int format = 0; format < 4; ++format) {
      for (int detect = 0; detect < 3; ++detect) {
        for (bool smart : {false, true}) {
          f.settings.Format = format;
          f.settings.Detect = detect;
          f.settings.FormatIntoP = smart;
          SCOPED_TRACE(::testing::PrintToString(line) + " Format " + std::to_string(format) +
                       " Detect " + std::to_string(detect));
          ExpectStreamedInPieces(text, f, random, 16 * 1024u);
        }
      }
    }
  }
}

// A line of megabytes of links (a log or an export without line ends) is
// cut inside, in the line stages and after them, in every mode: the HTML
// comes out as the line is read, byte for byte as the whole text gives it.
TEST(StreamConverter, StreamsOneLongLineOfLinksInEveryMode) {
  std::string text = "Before\r\n\r\n";
  while (text.size() < 40000) text += "http://a.bc/d www.e.fg x@y.zz ";
  text += "\r\n\r\nAfter\r\n";
  EngineFixture f;
  std::mt19937 random(5);
  for (int flavour = 0; flavour < 3; ++flavour) {
    for (int format = 0; format < 3; ++format) {
      for (int detect = 0; detect < 3; ++detect) {
        f.settings = testing::DefaultTestSettings();
        f.SetFlavour(flavour);
        f.settings.Format = format;
        f.settings.Detect = detect;
        SCOPED_TRACE("flavour " + std::to_string(flavour) + " Format " + std::to_string(format) +
                     " Detect " + std::to_string(detect));
        ExpectStreamedInPieces(text, f, random, 16 * 1024u);
      }
    }
  }
}

// A row of TAB-separated cells, or a line of TABs only, as long as a file
// (an export without line ends): cut before its TABs, in the line stages and
// after them, in every mode (where TABs begin paragraphs, a cut between two
// TABs closes the paragraph). An address goes on past TABs up to the next
// blank, so a row needs a blank after each address to be cut after it.
TEST(StreamConverter, StreamsOneLongRowOfTabsInEveryMode) {
  const char* const rows[] = {"cell\tcell <b>\t", "\t", "x\twww.a.b y@z.cc\t", "\t\tx\t"};
  EngineFixture f;
  std::mt19937 random(9);
  for (const char* row : rows) {
    std::string text = "Before\r\n\r\n";
    while (text.size() < 40000) text += row;
    text += "\r\n\r\nAfter\r\n";
    for (int format = 0; format < 3; ++format) {
      for (int detect = 0; detect < 3; ++detect) {
        f.settings = testing::DefaultTestSettings();
        f.settings.Format = format;
        f.settings.Detect = detect;
        SCOPED_TRACE(::testing::PrintToString(row) + " Format " + std::to_string(format) +
                     " Detect " + std::to_string(detect));
        ExpectStreamedInPieces(text, f, random, 64 * 1024u);  // a TAB is written as 30 bytes
      }
    }
  }
}

// With smart punctuation, a long line is cut only after a blank that stands
// between words (a dash looks at the words on both sides of it) or before a
// TAB: the marks come out as in the whole line, which goes out in pieces.
TEST(StreamConverter, StreamsOneLongLineWithSmartPunctuation) {
  const char* const units[] = {"a -- b \"q\" x---y 'tis ... ", "-- a --- b -- \t\"c\"\t'd' "};
  EngineFixture f;
  f.settings.SmartPunctuation = true;
  std::mt19937 random(11);
  for (const char* unit : units) {
    std::string text;
    while (text.size() < 20000) text += unit;
    for (std::size_t chunk : {64, 100, 333}) {
      SCOPED_TRACE(::testing::PrintToString(unit) + " chunk " + std::to_string(chunk));
      const Streamed streamed = Stream("T", text, f.ctx, chunk, chunk, random);
      EXPECT_EQ(streamed.html, ConvertText("T", text, f.ctx));
      EXPECT_GT(streamed.pieces_before_finish, 20u);
    }
  }
}

// Under empty-row detection, the paragraph after a rule with no empty row
// before the next one drops the line end that begins it, and writes a line
// break for it when an empty row follows further on. The choice waits for
// that row or the stretch's end; the HTML after the line end waits with it
// (in a temporary file beyond 16 chunks), never the text.
TEST(StreamConverter, StreamsTheParagraphAfterARuleWithoutEmptyRows) {
  std::string lines;
  while (lines.size() < 40000) lines += "A line of a licence, no empty row\r\n";
  const std::string texts[] = {
      "Intro\r\n-----\r\n" + lines,
      "Intro\r\n-----\r\n" + lines + "\r\nLast paragraph\r\n",
      "Intro\r\n-----\r\n" + lines + "=====\r\n" + lines,
      "-----\r\n" + lines + "\r\n" + lines + "*****\r\nEnd",
  };
  EngineFixture f;
  std::mt19937 random(11);
  for (const std::string& text : texts) {
    for (int flavour = 0; flavour < 3; ++flavour) {
      for (bool smart : {false, true}) {
        f.settings = testing::DefaultTestSettings();
        f.SetFlavour(flavour);
        f.settings.FormatIntoP = smart;
        SCOPED_TRACE(::testing::PrintToString(text.substr(text.size() - 20)) + " flavour " +
                     std::to_string(flavour));
        const Streamed streamed = Stream("T", text, f.ctx, 1024, 700, random);
        EXPECT_EQ(streamed.html, ConvertText("T", text, f.ctx));
      }
    }
  }
}

TEST(StreamConverter, HandsOnHtmlBeforeTheTextEnds) {
  std::string text;
  for (int i = 0; i < 2000; ++i) {
    text += "Paragraph " + std::to_string(i) + " with http://example.com/" + std::to_string(i) +
            "\r\nand a second line\r\n\r\n\xE2\x80\xA2 item\r\n\xE2\x80\xA2 item\r\n\r\n";
  }
  EngineFixture f;
  std::mt19937 random(1);
  const Streamed streamed = Stream("T", text, f.ctx, 4096, 4096, random);
  EXPECT_EQ(streamed.html, ConvertText("T", text, f.ctx));
  EXPECT_GT(streamed.pieces_before_finish, 20u);
  EXPECT_LT(streamed.largest_piece, 4 * 4096u);
}

TEST(StreamConverter, StopsWhenTheSinkFailsOrStopIsRequested) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "Some text\r\n\r\nMore text\r\n\r\n";
  EngineFixture f;
  int calls = 0;
  StreamConverter failing(
      "T", f.ctx, [&](std::string_view) { return ++calls < 3; }, 0, 64);
  bool ok = true;
  for (std::size_t i = 0; i < text.size() && ok; i += 100) ok = failing.Add(text.substr(i, 100));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(failing.Finish());
  EXPECT_EQ(calls, 3);

  // The fourth look for events of this conversion asks for a stop.
  EngineFixture g;
  g.observer.stop_at_pump = 4;
  std::string out;
  StreamConverter stopped(
      "T", g.ctx,
      [&](std::string_view p) {
        out += p;
        return true;
      },
      0, 64);
  ok = true;
  for (std::size_t i = 0; i < text.size() && ok; i += 100) ok = stopped.Add(text.substr(i, 100));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(stopped.Finish());
  EXPECT_TRUE(g.run.StopRequested);
}

}  // namespace
}  // namespace vellicor
