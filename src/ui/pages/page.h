#pragma once

#include "engine/run_context.h"

namespace vellicor {

// The page indexes of ModeTabs, equal to ConversionMode and the Mode key.
enum class Page { SingleFile = 0, FilesList = 1, TextBlock = 2, Table = 3 };

// Each page starts the conversion of the same number, so one casts into the
// other; these keep the two lists in step.
static_assert(static_cast<int>(Page::SingleFile) == static_cast<int>(ConversionMode::SingleFile));
static_assert(static_cast<int>(Page::FilesList) == static_cast<int>(ConversionMode::FilesList));
static_assert(static_cast<int>(Page::TextBlock) == static_cast<int>(ConversionMode::TextBlock));
static_assert(static_cast<int>(Page::Table) == static_cast<int>(ConversionMode::TableToHtml));

// The conversion that `page` starts.
constexpr ConversionMode ModeOfPage(Page page) {
  return static_cast<ConversionMode>(page);
}

inline bool IsTextPage(Page page) {
  return page == Page::TextBlock || page == Page::Table;
}

}  // namespace vellicor
