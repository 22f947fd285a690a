#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace vellicor {

// The stage choices of one conversion, decided from the settings and the
// Text Block selectors before the stages run.
struct StagePlan {
  bool replace_symbols;
  bool detect_links;
  bool convert_rules;
  bool unordered_lists;
  bool ordered_lists;
  bool transform_to_list;
  bool paragraphs;
  bool tabs;
  bool line_breaks;
  bool preformatted;
  bool collapse;           // runs of line ends collapsed at the end
  bool tabs_with_collapse;  // TABs converted in the collapse pass
};

StagePlan PlanStages(const Settings& settings, const RunContext& run);

// The text the stages pass on: the input itself until the first stage runs
// (so it is not copied for nothing), then each stage's result.
class WorkingText {
 public:
  explicit WorkingText(std::string_view text) : current_(text) {}

  template <typename Stage>
  void Apply(Stage stage) {
    owned_ = stage(current_);
    current_ = owned_;
  }

  std::string_view View() const { return current_; }

 private:
  std::string owned_;
  std::string_view current_;
};

// The stages that look at one line at a time (symbols, links, rules): a text
// cut after any CR LF gives the same result piece by piece, provided no
// replacement takes away a CR or LF (see LineStagesKeepLineEnds).
void RunLineStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx);

// True when the line stages leave every CR LF of the input in place, so that
// their result for a text cut after a CR LF is the results of the pieces
// joined: no active replacement has CR or LF as its symbol.
bool LineStagesKeepLineEnds(const Settings& settings);

// The list stages (detection, or the Text Block transform).
void RunListStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx);

// Paragraphs, TABs (unless converted in the collapse pass), line breaks and
// preformatted text, with the stop checks between them; false when the
// conversion was stopped.
bool RunLayoutStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx);

// CollapseLineEnds appending to `acc`, with TABs converted on the way when
// `convert_tabs` is set.
void AppendCollapsedLineEnds(std::string& acc, std::string_view text, bool convert_tabs);

}  // namespace vellicor
