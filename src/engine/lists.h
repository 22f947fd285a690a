#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"
#include "engine/settings.h"

namespace vellicor {

// Groups of two or more lines that begin with a bullet become unordered
// lists, one pass per enabled bullet: the character of code 149 (By149),
// "*" (By42), "-" (By45).
std::string DetectUnorderedLists(std::string_view text, const Settings& settings, const TagSet& tags);

// Numbered lines starting at "1" and "2" become ordered lists.
std::string DetectOrderedLists(std::string_view text, const TagSet& tags);

// Text Block only: every line becomes an item of one list, ordered when
// `transform_to` is 3, unordered otherwise.
std::string TransformToList(std::string_view text, int transform_to, const TagSet& tags);

// `rest` starts at the line in question; `bullet` is the bullet's UTF-8 bytes.
bool IsBulletLine(std::string_view rest, std::string_view bullet);
bool IsOrderedItem(std::string_view rest, int run);

std::string BuildUnorderedList(std::string_view group, const TagSet& tags);
std::string BuildOrderedList(std::string_view group, const TagSet& tags);

}  // namespace vellicor
