#pragma once

namespace vellicor {

// The page indexes of ModeTabs, equal to ConversionMode and the Mode key.
enum class Page { SingleFile = 0, FilesList = 1, TextBlock = 2, Table = 3 };

inline bool IsTextPage(Page page) {
  return page == Page::TextBlock || page == Page::Table;
}

}  // namespace vellicor
