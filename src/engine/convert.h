#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace vellicor {

// Converts one text (CR LF line ends, UTF-8) to HTML: a whole document, or
// only the body in Text Block mode or when a template is applied. Empty when
// the conversion was stopped. `title` is written as given.
std::string ConvertText(std::string_view title, std::string_view text, const EngineContext& ctx);

// Every run of two or more CR LF becomes one; at the very end of the text a
// run of three or more, or a run that is the whole text, disappears.
std::string CollapseLineEnds(std::string_view text);

// The progress step of a text of `length` bytes: one percent of it, doubled
// when ordered lists are detected, at least 1.
int ComputeProgressStep(std::size_t length, const Settings& settings);

// The document frame of the flavour in `settings.XHTML`.
std::string DocumentHeader(std::string_view title, const Settings& settings, bool declare_charset);
std::string DocumentFooter(const Settings& settings);

}  // namespace vellicor
