/*
 * Converts an editor page's text, either from a copied snapshot meant for another thread or with a
 * caller's own context. Both routes go through ConvertEditorText, which picks ConvertTable or
 * ConvertText by mode. It lets ConvertWithinMemory turn a memory failure into a reported line and
 * an empty result.
 */
#include "jobs/editor_conversion.h"

#include "engine/convert.h"
#include "engine/table.h"
#include "jobs/job_result.h"

namespace vellicor {

EditorConversion SnapshotEditorConversion(ConversionMode mode, std::string text,
                                          const Settings& settings, const RunContext& run) {
  EditorConversion request{mode, std::move(text), settings, run};
  request.run.ConversionMode = mode;
  request.run.StopRequested = false;
  request.run.ProgressCancelled = false;
  return request;
}

std::string RunEditorConversion(EditorConversion request) {
  // A default observer, so no progress is shown; the failure callback drops the line, and the
  // caller sees only the empty result.
  ConversionObserver silent;
  const EngineContext context{request.settings, request.run, silent};
  return ConvertEditorText(request.mode, request.text, context, InterfaceTexts(),
                           [](const std::string&) {});
}

std::string ConvertEditorText(ConversionMode mode, const std::string& text,
                              const EngineContext& context, const InterfaceTexts& texts,
                              const std::function<void(const std::string&)>& failed) {
  const bool table = mode == ConversionMode::TableToHtml;
  return ConvertWithinMemory(
      texts[table ? Text::kTableToHtmlTab : Text::kTextBlockTab], texts,
      [&]() -> std::string {
        if (table) return ConvertTable(SplitTableRows(text), context);
        // The title has no effect on a Text Block conversion, which yields
        // the body alone.
        return ConvertText("Text Block", text, context);
      },
      [&](const std::string& line) {
        failed(line);
        return std::string();
      });
}

std::vector<std::string> SplitTableRows(std::string_view text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  // For "a\r\nb\rc\nd" the CR LF ends row "a" and the lone CR ends "b", while "c\nd" stays one
  // row; a trailing CR adds no empty row, and an empty text gives none.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    rows.emplace_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) rows.emplace_back(text.substr(start));
  return rows;
}

}  // namespace vellicor
