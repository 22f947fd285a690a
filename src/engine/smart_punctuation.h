#pragma once

#include <string>
#include <string_view>

#include "engine/progress.h"
#include "engine/run_context.h"

namespace vellicor {

// How the typographic marks are written: as characters, or as named
// entities ("&ldquo;") for a page whose charset lacks them.
enum class PunctuationSpelling { kCharacters, kNamedEntities };

// Straight quotes become curly ones, "--" and "---" between words en and em
// dashes, and "..." an ellipsis:
// - a double or single quote (also as "&quot;", "&#34;", "&apos;" or "&#39;",
//   the way symbol replacement may have written it) opens after a line
//   start, a blank, an opening bracket, an opening quote or a dash, and
//   closes everywhere else, so an apostrophe inside a word ("don't") is the
//   closing single quote; "'90s" keeps an apostrophe;
// - a run of exactly two or three hyphens becomes a dash between two words
//   ("10--20") or between two blanks with a word on each side
//   ("this --- that"); "--help" and "-- " stay;
// - a run of exactly three full stops becomes an ellipsis.
// Nothing changes inside a link (from "<" + LinkOpenWords to LinkClose), a
// tag, an entity, or a word (up to a blank) that holds "://", "@" or "www.":
// an address stays as written whether it was linked or not. Every mark is
// decided by what stands before it on its line, so quotes that never close
// only give closing quotes where they stand, and a text cut after a CR LF
// gives the same result piece by piece. Stops early, with a partial result,
// when `check` says the conversion is being stopped.
std::string SmartenPunctuation(std::string_view text, const TagSet& tags,
                               PunctuationSpelling spelling, CheckPoint check = {});

// True when a table cell holds a number rather than words: at least one
// digit and no ASCII letter ("1,5", "-3", "10--20", "5'11\""). Smart punctuation
// leaves such a cell as it is.
bool HoldsNumber(std::string_view cell);

// True when every mark SmartenPunctuation writes as a character can be
// written in `charset` ("" for a page that stays Unicode).
bool CharsetHoldsSmartPunctuation(std::string_view charset);

}  // namespace vellicor
