#include "engine/table.h"

#include <algorithm>

#include "engine/links.h"
#include "engine/progress.h"
#include "engine/rules_tabs.h"
#include "engine/symbols.h"

namespace vellicor {
namespace {

// Trimming drops every leading and trailing byte of code 32 or less.
std::string_view Trim(std::string_view s) {
  auto is_space = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

char SeparatorOf(int separator_combo) {
  switch (separator_combo) {
    case 1:
      return ';';
    case 2:
      return '|';
    default:
      return '\t';
  }
}

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

void AddCell(std::string& out, std::string_view cell, int span, const EngineContext& ctx,
             const CheckPoint& check) {
  if (span == 1) {
    out += "<TD><P>";
  } else {
    out += "<TD COLSPAN=\"" + std::to_string(span) + "\"><P>";
  }
  out += FormatCell(cell, ctx, check.Within(cell));
  AddLine(out, "</P></TD>");
}

}  // namespace

int CountSeparators(std::string_view row, char separator) {
  return static_cast<int>(std::count(row.begin(), row.end(), separator));
}

std::string FormatCell(std::string_view cell, const EngineContext& ctx, CheckPoint check) {
  if (cell.empty()) return "&nbsp;";
  const Settings& st = ctx.settings;
  std::string s;
  if (check.Append(s, cell)) return s;
  if (!st.Replacements.empty()) s = ReplaceSymbols(s, st.Replacements, check.Within(s));
  if (st.Autolink && !check.Stopping()) s = DetectLinks(s, ctx.run.Tags, st.AddTarget, check.Within(s));
  if (st.Autoline && !check.Stopping()) s = ConvertRules(s, ctx.run.Tags, check.Within(s));
  return s;
}

std::string ConvertTable(const std::vector<std::string>& rows, const EngineContext& ctx) {
  const char separator = SeparatorOf(ctx.run.SeparatorCombo);
  std::size_t total = 0;
  for (const std::string& row : rows) total += row.size() + 1;
  // The table has no bar; its check points only look for a stop request,
  // once while the widest row is found and once while the rows are written.
  ConversionProgress progress;
  CheckPoint counting(ctx, progress, total, 0, 0);
  CheckPoint check(ctx, progress, total, 0, 0);
  std::size_t position = 0;
  int widest = 0;
  for (const std::string& row : rows) {
    if (counting.Reached(position += row.size() + 1)) return {};
    widest = std::max(widest, CountSeparators(row, separator));
  }

  std::string out;
  AddLine(out, ctx.run.VisibleBorderCheck ? "<TABLE BORDER=1>" : "<TABLE BORDER=0>");
  position = 0;
  for (const std::string& whole_row : rows) {
    if (check.Reached(position += whole_row.size() + 1)) return {};
    std::string_view row = whole_row;
    if (separator != '\t') row = Trim(row);
    if (row.empty()) continue;
    AddLine(out, "<TR>");
    int cells = 0;
    for (std::size_t p = row.find(separator); p != std::string_view::npos; p = row.find(separator)) {
      ++cells;
      AddCell(out, Trim(row.substr(0, p)), 1, ctx, check);
      row.remove_prefix(p + 1);
    }
    // The last cell keeps its blanks and spans the columns this row lacks.
    AddCell(out, row, widest - cells + 1, ctx, check);
    if (check.Stopping()) return {};
    AddLine(out, "</TR>");
  }
  AddLine(out, "</TABLE>");
  return out;
}

}  // namespace vellicor
