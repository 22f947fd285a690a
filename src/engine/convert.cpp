#include "engine/convert.h"

#include <climits>

#include "engine/line_breaks.h"
#include "engine/links.h"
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

// The HTML5 frame names its charset always: the declared one, or UTF-8, in
// which a target without a declared charset is then written.
std::string Html5Header(std::string_view title, const Settings& settings, bool declare_charset,
                        std::string_view language) {
  std::string h;
  AddLine(h, "<!DOCTYPE html>");
  if (language.empty()) {
    AddLine(h, "<html>");
  } else {
    AddLine(h, R"(<html lang=")" + std::string(language) + R"(">)");
  }
  AddLine(h, "<head>");
  AddLine(h, R"(<meta charset=")" + DocumentCharset(settings, declare_charset) + R"(">)");
  AddLine(h, "<title>" + std::string(title) + "</title>");
  AddLine(h, R"(<meta name="generator" content="Vellicor">)");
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
// pair's second CR LF begins, so the text is read once.
void AppendCollapsedLineEnds(std::string& acc, std::string_view s, bool convert_tabs) {
  auto append = [&](std::string_view piece) {
    if (convert_tabs) {
      AppendTabsConverted(acc, piece);
    } else {
      acc += piece;
    }
  };
  constexpr std::string_view kEmptyRow = "\r\n\r\n";
  acc.reserve(acc.size() + s.size());
  std::size_t found = s.find(kEmptyRow);
  while (found != std::string_view::npos) {
    append(s.substr(0, found));
    if (s.size() > kEmptyRow.size()) {
      s.remove_prefix(found + kCrLf.size());
    } else {
      s = {};
    }
    found = s.find(kEmptyRow);
  }
  append(s);
}

}  // namespace

std::string DocumentHeader(std::string_view title, const Settings& settings, bool declare_charset,
                           std::string_view language) {
  if (settings.HTML5) return Html5Header(title, settings, declare_charset, language);
  return settings.XHTML ? XhtmlHeader(title, settings, declare_charset)
                        : Html4Header(title, settings, declare_charset);
}

std::string DocumentFooter(const Settings& settings) {
  return settings.XHTML || settings.HTML5 ? "</body>\r\n</html>" : "</BODY>\r\n</HTML>";
}

std::string DocumentCharset(const Settings& settings, bool declare_charset) {
  if (declare_charset) return settings.Encoding;
  return settings.HTML5 ? std::string(kHtml5DefaultCharset) : std::string();
}

std::string CollapseLineEnds(std::string_view s) {
  std::string acc;
  AppendCollapsedLineEnds(acc, s, false);
  return acc;
}

std::string ConvertText(std::string_view title, std::string_view text, const EngineContext& ctx) {
  const Settings& st = ctx.settings;
  RunContext& run = ctx.run;

  const bool framed = run.ConversionMode != ConversionMode::TextBlock && !st.Template;
  std::string header;
  if (framed) header = DocumentHeader(title, st, run.DeclareCharset, run.DocumentLanguage);

  run.ProgressStep = ComputeProgressStep(text.size(), st);
  ShowProgress(ctx, 5);
  ctx.observer.ProcessPendingEvents();

  // The working text; until the first stage runs it is the input itself, so
  // the input is not copied for nothing.
  const StagePlan plan = PlanStages(st, run);
  std::string s;
  std::string_view current = text;
  auto apply = [&](auto stage) {
    s = stage(current);
    current = s;
  };
  if (plan.replace_symbols) {
    apply([&](std::string_view t) { return ReplaceSymbols(t, st.Replacements); });
  }
  if (plan.detect_links)
    apply([&](std::string_view t) { return DetectLinks(t, run.Tags, st.AddTarget); });
  if (plan.convert_rules) apply([&](std::string_view t) { return ConvertRules(t, run.Tags); });
  if (run.StopRequested) return {};
  if (plan.unordered_lists) {
    apply([&](std::string_view t) { return DetectUnorderedLists(t, st, run.Tags); });
  }
  if (plan.ordered_lists)
    apply([&](std::string_view t) { return DetectOrderedLists(t, run.Tags); });
  if (plan.transform_to_list) {
    apply([&](std::string_view t) { return TransformToList(t, run.TransformToCombo, run.Tags); });
  }
  if (run.StopRequested) return {};
  if (plan.paragraphs) apply([&](std::string_view t) { return FormatParagraphs(t, ctx); });
  if (run.StopRequested) return {};
  // A text without TABs goes through unchanged: skip the copy.
  // TABs and line-end runs never touch each other, so when nothing but the
  // collapse of line ends follows, the TABs are converted in that same pass.
  const bool tabs_with_collapse = plan.tabs && st.Format != 2 && !plan.line_breaks;
  if (plan.tabs && !tabs_with_collapse && current.find('\t') != std::string_view::npos) {
    apply(ConvertTabs);
  }
  if (plan.line_breaks) apply([&](std::string_view t) { return FormatLineBreaks(t, ctx); });
  if (run.StopRequested) return {};
  if (plan.preformatted) apply([&](std::string_view t) { return FormatPreformatted(t, run.Tags); });

  ShowProgress(ctx, 100);

  // The collapsed body goes straight behind the header: one pass, one copy.
  std::string result = std::move(header);
  if (st.Format != 2) {
    AppendCollapsedLineEnds(result, current, tabs_with_collapse);
  } else {
    result += current;
  }
  if (framed) result += DocumentFooter(st);
  return result;
}

}  // namespace vellicor
