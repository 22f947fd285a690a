#include "engine/stage_pipeline.h"

#include "engine/forward_finder.h"
#include "engine/line_breaks.h"
#include "engine/links.h"
#include "engine/lists.h"
#include "engine/paragraphs.h"
#include "engine/rules_tabs.h"
#include "engine/symbols.h"

namespace vellicor {

StagePlan PlanStages(const Settings& st, const RunContext& run) {
  const bool text_block = run.ConversionMode == ConversionMode::TextBlock;
  const int transform = run.TransformToCombo;
  const bool lists_allowed = st.Format != 2 && (!text_block || transform == 0 || transform == 1);
  StagePlan plan{};
  plan.replace_symbols = !st.Replacements.empty();
  plan.detect_links = st.Autolink;
  plan.convert_rules = st.Autoline;
  plan.unordered_lists = lists_allowed && st.AutoUnordered && (st.By149 || st.By42 || st.By45);
  plan.ordered_lists = lists_allowed && st.AutoOrdered;
  plan.transform_to_list = st.Format != 2 && text_block && (transform == 2 || transform == 3);
  plan.paragraphs = text_block ? transform == 0 : st.Format == 0;
  plan.tabs = st.Autotabs && st.Format != 2;
  plan.line_breaks = text_block ? transform == 1 : st.Format == 1;
  plan.preformatted = !text_block && st.Format == 2;
  plan.collapse = st.Format != 2;
  // TABs and line-end runs never touch each other, so when nothing but the
  // collapse of line ends follows, the TABs are converted in that same pass.
  plan.tabs_with_collapse = plan.tabs && plan.collapse && !plan.line_breaks;
  return plan;
}

void RunLineStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx) {
  const Settings& st = ctx.settings;
  const RunContext& run = ctx.run;
  if (plan.replace_symbols) {
    text.Apply([&](std::string_view t) { return ReplaceSymbols(t, st.Replacements); });
  }
  if (plan.detect_links) {
    text.Apply([&](std::string_view t) { return DetectLinks(t, run.Tags, st.AddTarget); });
  }
  if (plan.convert_rules) text.Apply([&](std::string_view t) { return ConvertRules(t, run.Tags); });
}

bool LineStagesKeepLineEnds(const Settings& settings) {
  return !ReplacesLineEndCharacter(settings.Replacements);
}

void RunListStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx) {
  const RunContext& run = ctx.run;
  if (plan.unordered_lists) {
    text.Apply([&](std::string_view t) { return DetectUnorderedLists(t, ctx.settings, run.Tags); });
  }
  if (plan.ordered_lists) text.Apply([&](std::string_view t) { return DetectOrderedLists(t, run.Tags); });
  if (plan.transform_to_list) {
    text.Apply([&](std::string_view t) { return TransformToList(t, run.TransformToCombo, run.Tags); });
  }
}

bool RunLayoutStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx) {
  const RunContext& run = ctx.run;
  if (plan.paragraphs) text.Apply([&](std::string_view t) { return FormatParagraphs(t, ctx); });
  if (run.StopRequested) return false;
  // A text without TABs goes through unchanged: skip the copy.
  if (plan.tabs && !plan.tabs_with_collapse && text.View().find('\t') != std::string_view::npos) {
    text.Apply(ConvertTabs);
  }
  if (plan.line_breaks) text.Apply([&](std::string_view t) { return FormatLineBreaks(t, ctx); });
  if (run.StopRequested) return false;
  if (plan.preformatted) {
    text.Apply([&](std::string_view t) { return FormatPreformatted(t, run.Tags); });
  }
  return true;
}

// The repeated search of CollapseLineEnds, with s as a cursor. Each search
// starts where the previous pair's second CR LF begins, so the text is read
// once.
void AppendCollapsedLineEnds(std::string& acc, std::string_view s, bool convert_tabs) {
  constexpr std::string_view kCrLf = "\r\n";
  constexpr std::string_view kEmptyRow = "\r\n\r\n";
  auto append = [&](std::string_view piece) {
    if (convert_tabs) {
      AppendTabsConverted(acc, piece);
    } else {
      acc += piece;
    }
  };
  acc.reserve(acc.size() + s.size());
  std::size_t found = FindEmptyRow(s, 0);
  while (found != std::string_view::npos) {
    append(s.substr(0, found));
    if (s.size() > kEmptyRow.size()) {
      s.remove_prefix(found + kCrLf.size());
    } else {
      s = {};
    }
    found = FindEmptyRow(s, 0);
  }
  append(s);
}

}  // namespace vellicor
