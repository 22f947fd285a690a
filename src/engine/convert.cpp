#include "engine/convert.h"

#include <climits>

#include "engine/progress.h"
#include "engine/stage_pipeline.h"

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

}  // namespace

int ComputeProgressStep(std::size_t length, const Settings& settings) {
  std::size_t step = length / 100;
  if (settings.AutoOrdered && settings.Format != 2) step *= 2;
  if (step == 0) step = 1;
  return step > INT_MAX ? INT_MAX : static_cast<int>(step);
}

std::string DocumentHeader(std::string_view title, const Settings& settings, bool declare_charset) {
  return settings.XHTML ? XhtmlHeader(title, settings, declare_charset)
                        : Html4Header(title, settings, declare_charset);
}

std::string DocumentFooter(const Settings& settings) {
  return settings.XHTML ? "</body>\r\n</html>" : "</BODY>\r\n</HTML>";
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
  if (framed) header = DocumentHeader(title, st, run.DeclareCharset);

  run.ProgressStep = ComputeProgressStep(text.size(), st);
  ShowProgress(ctx, 5);
  ctx.observer.ProcessPendingEvents();

  const StagePlan plan = PlanStages(st, run);
  WorkingText s(text);
  RunLineStages(s, plan, ctx);
  if (run.StopRequested) return {};
  RunListStages(s, plan, ctx);
  if (run.StopRequested) return {};
  if (!RunLayoutStages(s, plan, ctx)) return {};

  ShowProgress(ctx, 100);

  // The collapsed body goes straight behind the header: one pass, one copy.
  std::string result = std::move(header);
  if (plan.collapse) {
    AppendCollapsedLineEnds(result, s.View(), plan.tabs_with_collapse);
  } else {
    result += s.View();
  }
  if (framed) result += DocumentFooter(st);
  return result;
}

}  // namespace vellicor
