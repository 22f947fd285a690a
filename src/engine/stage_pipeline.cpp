/*
 * Decides from the settings and the Text Block selectors which conversion stages run, then runs
 * them over a WorkingText, each stage replacing the text with its result. The line stages
 * (symbols, links, headings, rules, smart punctuation), the list stages and the layout stages each
 * run in a fixed inner order and stop as soon as a stop or cancel is seen. One StageChecks object
 * is shared by the groups and hands each running stage, in order, a check point for its share of
 * the progress bar. A planned stage that does not run must call Skip, so that the shares stay in
 * line with StageCount.
 */
#include "engine/stage_pipeline.h"

#include <vector>

#include "engine/forward_finder.h"
#include "engine/line_breaks.h"
#include "engine/links.h"
#include "engine/lists.h"
#include "engine/paragraphs.h"
#include "engine/rules_tabs.h"
#include "engine/smart_punctuation.h"
#include "engine/symbols.h"
#include "text/line_ends.h"

namespace vellicor {

StagePlan PlanStages(const Settings& st, const RunContext& run) {
  const bool text_block = run.ConversionMode == ConversionMode::TextBlock;
  const int transform = run.TransformToCombo;
  const bool preformatted = st.Format == kFormatPreformatted;
  // Lists are found outside preformatted text; in Text Block mode only when the transform makes
  // paragraphs or line breaks, since the list transforms build their list themselves.
  const bool lists_allowed = !preformatted && (!text_block || transform == kTransformToParagraphs ||
                                               transform == kTransformToLineBreaks);
  StagePlan plan{};
  plan.replace_symbols = !st.Replacements.empty();
  plan.detect_links = st.Autolink;
  plan.convert_rules = st.Autoline;
  plan.smart_punctuation = st.SmartPunctuation && !preformatted;
  // Bullet lists need at least one of the three bullet markers chosen; with By149, By42 and By45
  // all off, no item could be found.
  plan.unordered_lists = lists_allowed && st.AutoUnordered && (st.By149 || st.By42 || st.By45);
  plan.ordered_lists = lists_allowed && st.AutoOrdered;
  plan.transform_to_list =
      !preformatted && text_block &&
      (transform == kTransformToUnorderedList || transform == kTransformToOrderedList);
  // Headings stand between paragraphs or line breaks: none in preformatted
  // text or in the items of the Text Block list transform.
  plan.headings = DetectsHeadings(st) && !preformatted && !plan.transform_to_list;
  // In Text Block mode the transform selector picks the layout, otherwise the Format setting:
  // Format = kFormatLineBreaks outside Text Block gives line_breaks true and paragraphs false.
  plan.paragraphs =
      text_block ? transform == kTransformToParagraphs : st.Format == kFormatParagraphs;
  plan.tabs = st.Autotabs && !preformatted;
  plan.line_breaks =
      text_block ? transform == kTransformToLineBreaks : st.Format == kFormatLineBreaks;
  // Preformatted wrapping happens only outside Text Block, while collapse is off for any
  // preformatted format, so its line ends stay as written.
  plan.preformatted = !text_block && preformatted;
  plan.collapse = !preformatted;
  // TABs and line-end runs never touch each other, so when nothing but the
  // collapse of line ends follows, the TABs are converted in that same pass.
  plan.tabs_with_collapse = plan.tabs && plan.collapse && !plan.line_breaks;
  return plan;
}

bool ListsContents(const Settings& settings, const RunContext& run) {
  return settings.Contents && PlanStages(settings, run).headings;
}

std::string PageContents(const PageHeadings& headings, const StagePlan& plan,
                         const RunContext& run) {
  // Without smart punctuation the recorded heading texts already match the page.
  if (!plan.smart_punctuation) return ContentsList(headings.List(), run.Tags);
  // The list is links, which smart punctuation passes over: each heading's
  // text is given its marks on its own, as it stands at a line's start.
  std::vector<Heading> shown = headings.List();
  // A copy is changed, so the recorded headings keep the text they were found with.
  for (Heading& heading : shown) {
    heading.html = SmartenPunctuation(heading.html, run.Tags, PunctuationSpellingOf(run));
  }
  return ContentsList(shown, run.Tags);
}

int StageCount(const StagePlan& plan) {
  // Each bool counts as 0 or 1 and the final 1 is the last step: a plan with only links and
  // paragraphs gives 3. TABs count here even when RunLayoutStages skips them, which is why it
  // calls Skip.
  return plan.replace_symbols + plan.detect_links + plan.headings + plan.convert_rules +
         plan.smart_punctuation + plan.unordered_lists + plan.ordered_lists +
         plan.transform_to_list + plan.paragraphs + plan.tabs + plan.line_breaks +
         plan.preformatted + 1;
}

CheckPoint StageChecks::Next(std::string_view input) {
  // The stages share the bar from first_ to 100, stage index_ taking [first_ + span*index_/count_,
  // first_ + span*(index_+1)/count_). With first_ = 40 and count_ = 3 the stages get 40 to 60, 60
  // to 80 and 80 to 100; with count_ = 0 both ends are 0 and the bar stays.
  const int span = 100 - first_;
  const int from = count_ > 0 ? first_ + span * index_ / count_ : 0;
  const int to = count_ > 0 ? first_ + span * (index_ + 1) / count_ : 0;
  ++index_;
  return CheckPoint(ctx_, *progress_, input, from, to);
}

void RunLineStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                   StageChecks& checks, PageHeadings* headings) {
  RunLineStagesBeforeHeadings(text, plan, ctx, checks);
  // A stop seen after symbols and links keeps the heading half from starting.
  if (StopRequestedOrCancelled(ctx)) return;
  PageHeadings own;
  // Without a caller's PageHeadings, a local one collects this call's ids and is dropped with it.
  RunLineStagesFromHeadings(text, plan, ctx, checks, headings != nullptr ? *headings : own);
}

void RunLineStagesBeforeHeadings(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                                 StageChecks& checks) {
  const Settings& st = ctx.settings;
  const RunContext& run = ctx.run;
  if (plan.replace_symbols) {
    text.Apply(
        [&](std::string_view t) { return ReplaceSymbols(t, st.Replacements, checks.Next(t)); });
  }
  if (StopRequestedOrCancelled(ctx)) return;
  if (plan.detect_links) {
    text.Apply([&](std::string_view t) {
      return DetectLinks(t, run.Tags, st.AddTarget, MailLinksOf(st), checks.Next(t));
    });
  }
}

void RunLineStagesFromHeadings(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                               StageChecks& checks, PageHeadings& headings) {
  const RunContext& run = ctx.run;
  if (plan.headings) {
    text.Apply(
        [&](std::string_view t) { return DetectHeadings(t, run.Tags, headings, checks.Next(t)); });
  }
  if (StopRequestedOrCancelled(ctx)) return;
  if (plan.convert_rules) {
    text.Apply([&](std::string_view t) { return ConvertRules(t, run.Tags, checks.Next(t)); });
  }
  if (StopRequestedOrCancelled(ctx)) return;
  // After the links and rules, which it leaves as they are written.
  if (plan.smart_punctuation) {
    text.Apply([&](std::string_view t) {
      return SmartenPunctuation(t, run.Tags, PunctuationSpellingOf(run), checks.Next(t));
    });
  }
}

MailLinks MailLinksOf(const Settings& settings) {
  return settings.MaskEmail ? MailLinks::kMasked : MailLinks::kPlain;
}

PunctuationSpelling PunctuationSpellingOf(const RunContext& run) {
  return run.SmartPunctuationAsEntities ? PunctuationSpelling::kNamedEntities
                                        : PunctuationSpelling::kCharacters;
}

bool LineStagesKeepLineEnds(const Settings& settings) {
  return !ReplacesLineEndCharacter(settings.Replacements);
}

void RunListStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                   StageChecks& checks) {
  const RunContext& run = ctx.run;
  if (plan.unordered_lists) {
    text.Apply([&](std::string_view t) {
      return DetectUnorderedLists(t, ctx.settings, run.Tags, checks.Next(t));
    });
  }
  if (StopRequestedOrCancelled(ctx)) return;
  if (plan.ordered_lists) {
    text.Apply([&](std::string_view t) { return DetectOrderedLists(t, run.Tags, checks.Next(t)); });
  }
  if (StopRequestedOrCancelled(ctx)) return;
  if (plan.transform_to_list) {
    text.Apply([&](std::string_view t) {
      return TransformToList(t, run.TransformToCombo, run.Tags, checks.Next(t));
    });
  }
}

bool RunLayoutStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                     StageChecks& checks) {
  ChunkEdges whole;
  return RunLayoutStages(text, plan, ctx, checks, whole);
}

bool RunLayoutStages(WorkingText& text, const StagePlan& plan, const EngineContext& ctx,
                     StageChecks& checks, ChunkEdges& edges) {
  const RunContext& run = ctx.run;
  if (StopRequestedOrCancelled(ctx)) return false;
  if (plan.paragraphs) {
    text.Apply([&](std::string_view t) { return FormatParagraphs(t, ctx, checks.Next(t), edges); });
    // A refused chunk ends the layout here with false, before TABs or line breaks run over it.
    if (edges.refused) return false;
  }
  if (StopRequestedOrCancelled(ctx)) return false;
  // A text without TABs goes through unchanged: skip the copy.
  if (plan.tabs) {
    // When the collapse pass converts the TABs, or the text holds none, the stage is skipped
    // rather than run, keeping the bar shares of the later stages.
    if (plan.tabs_with_collapse || text.View().find('\t') == std::string_view::npos) {
      checks.Skip();
    } else {
      text.Apply([&](std::string_view t) { return ConvertTabs(t, checks.Next(t)); });
    }
  }
  if (StopRequestedOrCancelled(ctx)) return false;
  if (plan.line_breaks) {
    text.Apply([&](std::string_view t) { return FormatLineBreaks(t, ctx, checks.Next(t), edges); });
  }
  if (StopRequestedOrCancelled(ctx)) return false;
  if (plan.preformatted) {
    text.Apply([&](std::string_view t) { return FormatPreformatted(t, run.Tags, checks.Next(t)); });
  }
  // Still false when a stop arrived during the last stage, so the caller knows the result is
  // partial.
  return !StopRequestedOrCancelled(ctx);
}

// The repeated search of CollapseLineEnds, with s as a cursor. Each search
// starts where the previous pair's second CR LF begins, so the text is read
// once.
bool AppendCollapsedLineEnds(std::string& acc, std::string_view s, bool convert_tabs,
                             CheckPoint check) {
  constexpr std::string_view kEmptyRow = "\r\n\r\n";
  // Pieces go through the TAB conversion when the collapse pass also does TABs; either way a true
  // result means the check point stopped the append.
  auto append = [&](std::string_view piece) {
    return convert_tabs ? AppendTabsConverted(acc, piece, check) : check.Append(acc, piece);
  };
  acc.reserve(acc.size() + s.size());
  std::size_t found = FindEmptyRow(s, 0);
  while (found != std::string_view::npos) {
    // The text before the empty row goes out as it is.
    if (append(s.substr(0, found))) return true;
    if (s.size() > kEmptyRow.size()) {
      s.remove_prefix(found + kCrLf.size());
    } else {
      s = {};
    }
    // The check is made at the position reached in the input, so a stop ends the loop between
    // rows; true tells the caller the result is partial.
    if (check.Reached(s.data())) return true;
    found = FindEmptyRow(s, 0);
  }
  // The rest after the last empty row, or the whole text when none was found, goes out as it is.
  return append(s);
}

}  // namespace vellicor
