#pragma once

#include <string>
#include <string_view>

#include "engine/chunk_edges.h"
#include "engine/headings.h"
#include "engine/links.h"
#include "engine/progress.h"
#include "engine/run_context.h"
#include "engine/smart_punctuation.h"

namespace vellicor {

// The stage choices of one conversion, decided from the settings and the
// Text Block selectors before the stages run.
struct StagePlan {
  bool replace_symbols;
  bool detect_links;
  bool headings;
  bool convert_rules;
  bool smart_punctuation;
  bool unordered_lists;
  bool ordered_lists;
  bool transform_to_list;
  bool paragraphs;
  bool tabs;
  bool line_breaks;
  bool preformatted;
  bool collapse;            // runs of line ends collapsed at the end
  bool tabs_with_collapse;  // TABs converted in the collapse pass
};

StagePlan PlanStages(const Settings& settings, const RunContext& run);

// True when the page gets a table of contents: asked for, and headings are
// looked for in the text (not in preformatted text or the Text Block list
// transform).
bool ListsContents(const Settings& settings, const RunContext& run);

// The table of contents of `headings` (see ContentsList), its entries with
// the punctuation of the headings they link to: the heading stage records a
// heading's text before smart punctuation runs over the page.
std::string PageContents(const PageHeadings& headings, const StagePlan& plan,
                         const RunContext& run);

// How many stages of the plan run, the last step (collapsing line ends, or
// only putting the body behind the header) counted as one.
int StageCount(const StagePlan& plan);

// Hands each stage its check point (see CheckPoint).
class StageChecks {
 public:
  // Check points that look for a stop without moving the bar: for the pieces
  // of a streamed text, whose bar follows the bytes taken in.
  explicit StageChecks(const EngineContext& ctx) : ctx_(ctx) {}

  // Check points that give each of `count` stages an equal share of the bar
  // between where `progress` stands and 100 percent.
  StageChecks(const EngineContext& ctx, ConversionProgress& progress, int count)
      : ctx_(ctx), progress_(&progress), first_(progress.shown), count_(count) {}

  // The check point of the next stage, which reads `input`.
  CheckPoint Next(std::string_view input);

  // The next stage does not run.
  void Skip() { ++index_; }

 private:
  const EngineContext& ctx_;
  ConversionProgress own_progress_;
  ConversionProgress* progress_ = &own_progress_;
  int first_ = 0;
  int count_ = 0;  // 0: the bar does not move
  int index_ = 0;
};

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

// The stages that look at one line at a time (symbols, links, rules, smart
// punctuation): a text
// cut after any CR LF gives the same result piece by piece, provided no
// replacement takes away a CR or LF (see LineStagesKeepLineEnds). The
// heading stage between links and rules also looks at the lines around:
// with it the text may be cut only where LatestHeadingCut allows, and
// `headings` keeps the ids of the page from piece to piece.
// Every stage returns early, with a partial result, when its check point says
// the conversion is being stopped; the callers test StopRequested.
void RunLineStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                   StageChecks& checks, PageHeadings* headings = nullptr);

// RunLineStages in two parts, for a caller that cuts the text between them:
// symbols and links, then headings and rules.
void RunLineStagesBeforeHeadings(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                                 StageChecks& checks);
void RunLineStagesFromHeadings(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                               StageChecks& checks, PageHeadings& headings);

// How the link stage writes e-mail links, and the smart punctuation stage its
// marks, for these settings and this run.
MailLinks MailLinksOf(const Settings& settings);
PunctuationSpelling PunctuationSpellingOf(const RunContext& run);

// True when the line stages leave every CR LF of the input in place, so that
// their result for a text cut after a CR LF is the results of the pieces
// joined: no active replacement has CR or LF as its symbol.
bool LineStagesKeepLineEnds(const Settings& settings);

// The list stages (detection, or the Text Block transform).
void RunListStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                   StageChecks& checks);

// Paragraphs, TABs (unless converted in the collapse pass), line breaks and
// preformatted text, with the stop checks between them; false when the
// conversion was stopped. `edges` places a chunk of a streamed text; a chunk
// the paragraph stage refused (edges.refused) gives false as well.
bool RunLayoutStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                     StageChecks& checks);
bool RunLayoutStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                     StageChecks& checks, ChunkEdges& edges);

// CollapseLineEnds appending to `acc`, with TABs converted on the way when
// `convert_tabs` is set; true when `check` stopped it.
bool AppendCollapsedLineEnds(std::string& acc, std::string_view text, bool convert_tabs,
                             CheckPoint check = {});

}  // namespace vellicor
