/*
 * Checks the forward search helpers against std::string_view::find, which serves as the reference
 * answer. Random texts from fixed seeds keep every run repeatable. Each finder is asked at rising
 * positions, up to one past the end, and then once back at an earlier position.
 */
#include "engine/forward_finder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vellicor {
namespace {

// The finder must answer exactly what a plain search from the same position
// answers, whichever needle byte it chooses to look for, for rising positions
// and for a position that goes back.
TEST(ForwardFinder, AnswersLikeAPlainSearch) {
  std::mt19937 rng(42);
  // The alphabet takes its bytes from the needles plus CR and LF, so short random texts often hold
  // whole and partial matches.
  const std::string alphabet = "htp:/w.a \r\n&lt";
  const std::string needles[] = {"http://", "www.", "&lt", "\r\n\r\n", ":", "a", "tt", "://"};
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    // Text length cycles from 0 to 59 over the rounds, so empty text is tested too.
    for (int i = round % 60; i > 0; --i) text += alphabet[pick(rng)];
    for (const std::string& needle : needles) {
      ForwardFinder finder(text, needle);
      // Positions step by 1, 2 or 3, depending on the round, and run to one past the end, where
      // find answers npos.
      for (std::size_t from = 0; from <= text.size() + 1; from += 1 + round % 3) {
        ASSERT_EQ(finder.Next(from), std::string_view(text).find(needle, from))
            << "text " << ::testing::PrintToString(text) << " needle " << needle << " from "
            << from;
      }
      // Going back to 0 after the forward walk must still give the first match.
      ASSERT_EQ(finder.Next(0), std::string_view(text).find(needle, 0));
    }
  }
}

TEST(ForwardSetFinder, FindsTheFirstByteOfTheSet) {
  const std::string text = "abc;def|g";
  ForwardSetFinder finder(text, ";|");
  EXPECT_EQ(finder.Next(0), 3u);
  EXPECT_EQ(finder.Next(4), 7u);
  EXPECT_EQ(finder.Next(8), std::string_view::npos);
  // Asking from a position before an earlier answer still finds the first byte of the set from
  // there.
  EXPECT_EQ(finder.Next(1), 3u);
}

TEST(FindLineEnd, AnswersWhatFindAnswers) {
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    // Texts of up to 23 bytes drawn from CR, LF and 'x' give many partial and adjacent line ends.
    for (int i = static_cast<int>(random() % 24); i > 0; --i) text += "\r\nx"[random() % 3];
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
      ASSERT_EQ(FindLineEnd(text, from), std::string_view(text).find("\r\n", from)) << text;
      ASSERT_EQ(FindEmptyRow(text, from), std::string_view(text).find("\r\n\r\n", from)) << text;
    }
  }
}

}  // namespace
}  // namespace vellicor
