#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run_context.h"
#include "engine/settings.h"
#include "i18n/interface_texts.h"

namespace vellicor {

// One conversion of an editor page (Text Block or Table To HTML) that owns
// copies of everything it reads, so it can run on any thread while the
// window goes on changing its own settings and run values.
struct EditorConversion {
  ConversionMode mode = ConversionMode::TextBlock;  // TextBlock or TableToHtml
  std::string text;                                 // the input editor's text, CR LF line ends
  Settings settings;
  RunContext run;  // flavour, charset and the page's selectors
};

// A snapshot of `settings` and `run` for converting `text` on `mode`'s page:
// the stop flags of the copy are cleared, since an earlier Escape must not
// empty the result.
EditorConversion SnapshotEditorConversion(ConversionMode mode, std::string text,
                                          const Settings& settings, const RunContext& run);

// The HTML the page's Start Conversion would show for the request: the body
// of ConvertText, or the table of ConvertTable. Shows no progress.
std::string RunEditorConversion(EditorConversion request);

// Converts the text of `mode`'s page (Text Block or Table To HTML) with
// `context`. A text whose conversion runs out of memory, or whose symbol
// replacements would grow it beyond their bound, is not converted: `failed`
// gets the line that says so (worded in `texts`) and the result is empty, so the window reports
// it instead of ending.
std::string ConvertEditorText(ConversionMode mode, const std::string& text,
                              const EngineContext& context, const InterfaceTexts& texts,
                              const std::function<void(const std::string&)>& failed);

// Splits an editor text (CR LF line ends) into the rows of a table: CR LF or
// a lone CR ends a row, a lone LF stays inside it.
std::vector<std::string> SplitTableRows(std::string_view text);

}  // namespace vellicor
