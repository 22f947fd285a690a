#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/progress.h"
#include "engine/run_context.h"

namespace vellicor {

// Rows of delimited text (without line ends) to an HTML table. The separator
// and the border come from the run context's SeparatorCombo and
// VisibleBorderCheck. Empty when the conversion is stopped (a Cancel counts
// as a stop), which it looks for every few hundred kilobytes of rows.
std::string ConvertTable(const std::vector<std::string>& rows, const EngineContext& ctx);

int CountSeparators(std::string_view row, char separator);

// One cell through symbol replacement, link detection and rules; "&nbsp;"
// when empty; partial when `check` stopped it.
std::string FormatCell(std::string_view cell, const EngineContext& ctx, CheckPoint check = {});

}  // namespace vellicor
