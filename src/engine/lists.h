#pragma once

#include <string>
#include <string_view>

#include "engine/progress.h"
#include "engine/run_context.h"
#include "engine/settings.h"

namespace vellicor {

// Groups of two or more lines that begin with a bullet become unordered
// lists, one pass per enabled bullet: the character of code 149 (By149),
// "*" (By42), "-" (By45).
// Like the other stages, the list stages stop early, with a partial result,
// when `check` says the conversion is being stopped.
std::string DetectUnorderedLists(std::string_view text, const Settings& settings,
                                 const TagSet& tags, CheckPoint check = {});

// Numbered lines starting at "1" and "2" become ordered lists.
std::string DetectOrderedLists(std::string_view text, const TagSet& tags, CheckPoint check = {});

// Text Block only: every line becomes an item of one list, ordered when
// `transform_to` is 3, unordered otherwise.
std::string TransformToList(std::string_view text, int transform_to, const TagSet& tags,
                            CheckPoint check = {});

// `rest` starts at the line in question; `bullet` is the bullet's UTF-8 bytes.
// True when the line begins with the bullet followed by a blank, ")" or ".".
bool IsBulletLine(std::string_view rest, std::string_view bullet);

// True when the line continues an ordered list that has `run` items so far:
// the first item must begin "1", the second "2", each followed by ")", "." or
// a blank; from the third on any number followed by one of them will do.
bool IsOrderedItem(std::string_view rest, int run);

// True when every list pass takes the line at the start of `rest` for an
// ordinary line, whatever it has collected before: it is not empty, begins
// with no bullet line of any bullet and is no numbered line. After such a
// line no group is open, and the line itself goes out unchanged; so a text
// cut after it gives the same lists piece by piece.
bool IsOrdinaryLineForLists(std::string_view rest);

// The list block of a group of lines (CR LF separated): runs of empty lines
// are dropped, and every line becomes an item without its leading bullets,
// "*", "-" and blanks.
std::string BuildUnorderedList(std::string_view group, const TagSet& tags);

// The ordered list block of a group: every line becomes an item without its
// leading digits, ".", ")", "-" and blanks.
std::string BuildOrderedList(std::string_view group, const TagSet& tags);

}  // namespace vellicor
