#include "engine/convert.h"

#include <climits>

#include "engine/line_breaks.h"
#include "engine/links.h"
#include "engine/forward_finder.h"
#include "engine/lists.h"
#include "engine/paragraphs.h"
#include "engine/progress.h"
#include "engine/rules_tabs.h"
#include "engine/symbols.h"

namespace vellicor {
namespace {

constexpr std::string_view kCrLf = "\r\n";

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += kCrLf;
}

std::string Html4Header(std::string_view title, const Settings& settings, bool declare_charset) {
  std::string h;
  AddLine(h, R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">)");
  AddLine(h, "<HTML>");
  AddLine(h, "<HEAD>");
  if (declare_charset) {
    AddLine(h, R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=)" +
                   settings.Encoding + R"(">)");
  }
  AddLine(h, "<TITLE>" + std::string(title) + "</TITLE>");
  AddLine(h, R"(<META NAME="Generator" CONTENT="Vellicor">)");
  AddLine(h, "</HEAD>");
  AddLine(h, "<BODY>");
  return h;
}

std::string XhtmlHeader(std::string_view title, const Settings& settings, bool declare_charset) {
  std::string h;
  if (declare_charset) {
    AddLine(h, R"(<?xml version="1.0" encoding=")" + settings.Encoding + R"("?>)");
  } else {
    AddLine(h, R"(<?xml version="1.0" ?>)");
  }
  AddLine(h, R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN")");
  AddLine(h, R"("http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">)");
  AddLine(h, R"(<html xmlns="http://www.w3.org/1999/xhtml">)");
  AddLine(h, "<head>");
  AddLine(h, "<title>" + std::string(title) + "</title>");
  if (declare_charset) {
    AddLine(h, R"(<meta http-equiv="Content-Type" content="text/html; charset=)" +
                   settings.Encoding + R"(" />)");
  }
  AddLine(h, R"(<meta name="Generator" content="Vellicor" />)");
  AddLine(h, "</head>");
  AddLine(h, "<body>");
  return h;
}

int ComputeProgressStep(std::size_t length, const Settings& settings) {
  std::size_t step = length / 100;
  if (settings.AutoOrdered && settings.Format != 2) step *= 2;
  if (step == 0) step = 1;
  return step > INT_MAX ? INT_MAX : static_cast<int>(step);
}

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

  // How many stages run, the last step (collapsing line ends, or only
  // putting the body behind the header) counted as one.
  int Count() const {
    return replace_symbols + detect_links + convert_rules + unordered_lists + ordered_lists +
           transform_to_list + paragraphs + tabs + line_breaks + preformatted + 1;
  }
};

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
  return plan;
}

// CollapseLineEnds appending to `acc`: the repeated search of the
// definition, with s as a cursor. Each search starts where the previous
// pair's second CR LF begins, so the text is read once. True when `check`
// stopped it.
bool AppendCollapsedLineEnds(std::string& acc, std::string_view s, bool convert_tabs,
                             CheckPoint& check) {
  auto append = [&](std::string_view piece) {
    return convert_tabs ? AppendTabsConverted(acc, piece, check) : check.Append(acc, piece);
  };
  constexpr std::string_view kEmptyRow = "\r\n\r\n";
  acc.reserve(acc.size() + s.size());
  // The search goes on from the second CR LF of each pair: a finder over the
  // whole text, watched for a stop, gives the same answers.
  const std::string_view whole = s;
  ForwardFinder rows(whole, kEmptyRow);
  rows.Watch(check);
  auto find = [&] {
    const std::size_t at = rows.Next(whole.size() - s.size());
    return at == std::string_view::npos ? at : at - (whole.size() - s.size());
  };
  std::size_t found = find();
  while (found != std::string_view::npos) {
    if (append(s.substr(0, found))) return true;
    if (s.size() > kEmptyRow.size()) {
      s.remove_prefix(found + kCrLf.size());
    } else {
      s = {};
    }
    if (check.Reached(s.data())) return true;
    found = find();
  }
  return append(s);
}

}  // namespace

std::string DocumentHeader(std::string_view title, const Settings& settings, bool declare_charset) {
  return settings.XHTML ? XhtmlHeader(title, settings, declare_charset)
                        : Html4Header(title, settings, declare_charset);
}

std::string DocumentFooter(const Settings& settings) {
  return settings.XHTML ? "</body>\r\n</html>" : "</BODY>\r\n</HTML>";
}

std::string CollapseLineEnds(std::string_view s) {
  std::string acc;
  CheckPoint never;
  AppendCollapsedLineEnds(acc, s, false, never);
  return acc;
}

std::string ConvertText(std::string_view title, std::string_view text, const EngineContext& ctx) {
  const Settings& st = ctx.settings;
  RunContext& run = ctx.run;

  const bool framed = run.ConversionMode != ConversionMode::TextBlock && !st.Template;
  std::string header;
  if (framed) header = DocumentHeader(title, st, run.DeclareCharset);

  run.ProgressStep = ComputeProgressStep(text.size(), st);
  ShowProgress(ctx, 5);
  ctx.observer.ProcessPendingEvents();

  // Every stage gets an equal share of the bar between 5 and 100 and a check
  // point; after every stage the stop request is tested (a Cancel of the
  // progress window counts as one).
  const StagePlan plan = PlanStages(st, run);
  const int stage_count = plan.Count();
  int stage_index = 0;
  ConversionProgress progress{5};
  auto next_check = [&](std::string_view input) {
    const int from = 5 + 95 * stage_index / stage_count;
    const int to = 5 + 95 * (stage_index + 1) / stage_count;
    ++stage_index;
    return CheckPoint(ctx, progress, input, from, to);
  };
  if (StopRequestedOrCancelled(ctx)) return {};

  // The working text; until the first stage runs it is the input itself, so
  // the input is not copied for nothing.
  std::string s;
  std::string_view current = text;
  auto apply = [&](auto stage) {
    s = stage(current, next_check(current));
    current = s;
    return StopRequestedOrCancelled(ctx);
  };
  if (plan.replace_symbols && apply([&](std::string_view t, CheckPoint check) {
        return ReplaceSymbols(t, st.Replacements, check);
      })) {
    return {};
  }
  if (plan.detect_links && apply([&](std::string_view t, CheckPoint check) {
        return DetectLinks(t, run.Tags, st.AddTarget, check);
      })) {
    return {};
  }
  if (plan.convert_rules && apply([&](std::string_view t, CheckPoint check) {
        return ConvertRules(t, run.Tags, check);
      })) {
    return {};
  }
  if (plan.unordered_lists && apply([&](std::string_view t, CheckPoint check) {
        return DetectUnorderedLists(t, st, run.Tags, check);
      })) {
    return {};
  }
  if (plan.ordered_lists && apply([&](std::string_view t, CheckPoint check) {
        return DetectOrderedLists(t, run.Tags, check);
      })) {
    return {};
  }
  if (plan.transform_to_list && apply([&](std::string_view t, CheckPoint check) {
        return TransformToList(t, run.TransformToCombo, run.Tags, check);
      })) {
    return {};
  }
  if (plan.paragraphs && apply([&](std::string_view t, CheckPoint check) {
        return FormatParagraphs(t, ctx, check);
      })) {
    return {};
  }
  // A text without TABs goes through unchanged: skip the copy.
  // TABs and line-end runs never touch each other, so when nothing but the
  // collapse of line ends follows, the TABs are converted in that same pass.
  const bool tabs_with_collapse = plan.tabs && st.Format != 2 && !plan.line_breaks;
  if (plan.tabs) {
    if (tabs_with_collapse || current.find('\t') == std::string_view::npos) {
      ++stage_index;
    } else if (apply([](std::string_view t, CheckPoint check) { return ConvertTabs(t, check); })) {
      return {};
    }
  }
  if (plan.line_breaks && apply([&](std::string_view t, CheckPoint check) {
        return FormatLineBreaks(t, ctx, check);
      })) {
    return {};
  }
  if (plan.preformatted && apply([&](std::string_view t, CheckPoint check) {
        return FormatPreformatted(t, run.Tags, check);
      })) {
    return {};
  }

  // The collapsed body goes straight behind the header: one pass, one copy.
  CheckPoint last = next_check(current);
  std::string result = std::move(header);
  // Room for the body and the footer at once: growing a string of many
  // megabytes copies it whole, a pause no check point could break.
  result.reserve(result.size() + current.size() + 64);
  const bool stopped = st.Format != 2
                           ? AppendCollapsedLineEnds(result, current, tabs_with_collapse, last)
                           : last.Append(result, current);
  if (stopped || StopRequestedOrCancelled(ctx)) return {};
  ShowProgress(ctx, 100);
  if (framed) result += DocumentFooter(st);
  return result;
}

}  // namespace vellicor
