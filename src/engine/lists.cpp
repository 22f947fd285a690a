#include "engine/lists.h"

namespace vellicor {

std::string DetectUnorderedLists(std::string_view text, const Settings&, const TagSet&) {
  return std::string(text);
}
std::string DetectOrderedLists(std::string_view text, const TagSet&) { return std::string(text); }
std::string TransformToList(std::string_view text, int, const TagSet&) { return std::string(text); }
bool IsBulletLine(std::string_view, std::string_view) { return false; }
bool IsOrderedItem(std::string_view, int) { return false; }
std::string BuildUnorderedList(std::string_view group, const TagSet&) { return std::string(group); }
std::string BuildOrderedList(std::string_view group, const TagSet&) { return std::string(group); }

}  // namespace vellicor
