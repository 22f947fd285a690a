/*
 * Builds the HTML frame (header, footer and named charset) for the HTML 4, XHTML and HTML5
 * flavours, and runs one whole conversion. ConvertText sets the progress step, runs the line, list
 * and layout stage groups that PlanStages chose, and tests for a stop between them. It then puts
 * the optional contents list and the body behind the header, collapsing line ends when the plan
 * asks for it. Whenever the run is stopped or cancelled, it returns an empty string instead of a
 * partial page.
 */
#include "engine/convert.h"

#include <climits>

#include "engine/progress.h"
#include "engine/stage_pipeline.h"
#include "engine/style_sheet.h"
#include "text/line_ends.h"

namespace vellicor {
namespace {

// Every head line ends with CR LF, the same line end the footer uses between its tags.
void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += kCrLf;
}

// The stylesheet's line of the head, when one is chosen.
void AddStyleSheetLine(std::string& h, const Settings& settings) {
  // StyleSheetLink gives an empty string when no stylesheet is chosen, and then the head gets no
  // line for it.
  const std::string link = StyleSheetLink(settings);
  if (!link.empty()) AddLine(h, link);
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
  AddStyleSheetLine(h, settings);
  AddLine(h, "</HEAD>");
  AddLine(h, "<BODY>");
  return h;
}

std::string XhtmlHeader(std::string_view title, const Settings& settings, bool declare_charset,
                        std::string_view undeclared_charset) {
  std::string h;
  if (declare_charset) {
    // The XML declaration names the declared encoding first, then the run's undeclared charset,
    // and otherwise no encoding at all.
    AddLine(h, R"(<?xml version="1.0" encoding=")" + settings.Encoding + R"("?>)");
  } else if (!undeclared_charset.empty()) {
    AddLine(h, R"(<?xml version="1.0" encoding=")" + std::string(undeclared_charset) + R"("?>)");
  } else {
    AddLine(h, R"(<?xml version="1.0" ?>)");
  }
  AddLine(h, R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN")");
  AddLine(h, R"("http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">)");
  AddLine(h, R"(<html xmlns="http://www.w3.org/1999/xhtml">)");
  AddLine(h, "<head>");
  AddLine(h, "<title>" + std::string(title) + "</title>");
  // The declared charset is also repeated as a meta line after the title.
  if (declare_charset) {
    AddLine(h, R"(<meta http-equiv="Content-Type" content="text/html; charset=)" +
                   settings.Encoding + R"(" />)");
  }
  AddLine(h, R"(<meta name="Generator" content="Vellicor" />)");
  AddStyleSheetLine(h, settings);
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
  AddStyleSheetLine(h, settings);
  AddLine(h, "</head>");
  AddLine(h, "<body>");
  return h;
}

}  // namespace

int ComputeProgressStep(std::size_t length, const Settings& settings) {
  std::size_t step = length / 100;
  // The step is doubled when AutoOrdered is on outside the preformatted format. For example, a
  // length of 1000 gives 10, or 20 when doubled; a length of 50 gives 0, which becomes 1.
  if (settings.AutoOrdered && settings.Format != kFormatPreformatted) step *= 2;
  if (step == 0) step = 1;
  // Very long texts are clamped to INT_MAX, since the step is stored as an int.
  return step > INT_MAX ? INT_MAX : static_cast<int>(step);
}

std::string DocumentHeader(std::string_view title, const Settings& settings, bool declare_charset,
                           std::string_view language, std::string_view undeclared_charset) {
  // HTML5 is tested first, so it wins when XHTML is set as well.
  if (settings.HTML5) return Html5Header(title, settings, declare_charset, language);
  return settings.XHTML ? XhtmlHeader(title, settings, declare_charset, undeclared_charset)
                        : Html4Header(title, settings, declare_charset);
}

std::string DocumentFooter(const Settings& settings) {
  // The footer has no line end after its last tag; HTML 4 keeps the upper-case tags of its header.
  return settings.XHTML || settings.HTML5 ? "</body>\r\n</html>" : "</BODY>\r\n</HTML>";
}

std::string DocumentCharset(const Settings& settings, bool declare_charset) {
  if (declare_charset) return settings.Encoding;
  // An empty result means that no charset is named in the frame.
  return settings.HTML5 ? std::string(kHtml5DefaultCharset) : std::string();
}

std::string CollapseLineEnds(std::string_view s) {
  std::string acc;
  AppendCollapsedLineEnds(acc, s, false);
  return acc;
}

std::string ConvertText(std::string_view title, std::string_view text, const EngineContext& ctx,
                        std::string* contents) {
  const Settings& st = ctx.settings;
  RunContext& run = ctx.run;

  // A text block, or a run that uses a template, gets neither header nor footer from this
  // function.
  const bool framed = run.ConversionMode != ConversionMode::TextBlock && !st.Template;
  std::string header;
  if (framed) {
    header =
        DocumentHeader(title, st, run.DeclareCharset, run.DocumentLanguage, run.UndeclaredCharset);
  }

  // Set from the text's length before any stage reports progress.
  run.ProgressStep = ComputeProgressStep(text.size(), st);
  ShowProgress(ctx, 5);
  ctx.observer.ProcessPendingEvents();

  // Every stage gets an equal share of the bar between 5 and 100 and a check
  // point; between stages the stop request is tested (a Cancel of the
  // progress window counts as one).
  const StagePlan plan = PlanStages(st, run);
  ConversionProgress progress{5};
  StageChecks checks(ctx, progress, StageCount(plan));
  // A stop requested before the stages run ends the conversion with an empty result.
  if (StopRequestedOrCancelled(ctx)) return {};
  WorkingText s(text);
  const bool listing = ListsContents(st, run);
  PageHeadings headings(listing);
  RunLineStages(s, plan, ctx, checks, &headings);
  if (StopRequestedOrCancelled(ctx)) return {};
  RunListStages(s, plan, ctx, checks);
  if (StopRequestedOrCancelled(ctx)) return {};
  // RunLayoutStages returns false when it was stopped.
  if (!RunLayoutStages(s, plan, ctx, checks)) return {};

  // The collapsed body goes straight behind the header: one pass, one copy,
  // with room made for it at once (growing a string of many megabytes
  // copies it whole, a pause no check point could break).
  CheckPoint last = checks.Next(s.View());
  std::string result = std::move(header);
  if (listing) {
    std::string list = PageContents(headings, plan, run);
    // With a `contents` pointer, the list goes to the caller instead of into the page, even when
    // it is empty.
    if (contents != nullptr) {
      *contents = std::move(list);
    } else if (!list.empty()) {
      result += list;
      result += kCrLf;
    }
  }
  // The 64 spare bytes leave room for the footer.
  result.reserve(result.size() + s.View().size() + 64);
  const bool stopped =
      plan.collapse ? AppendCollapsedLineEnds(result, s.View(), plan.tabs_with_collapse, last)
                    : last.Append(result, s.View());
  // Either append reports a stop through its check point, and that stop also yields the empty
  // result.
  if (stopped || StopRequestedOrCancelled(ctx)) return {};
  ShowProgress(ctx, 100);
  if (framed) result += DocumentFooter(st);
  return result;
}

}  // namespace vellicor
