#include "engine/table.h"

#include <algorithm>

#include "engine/links.h"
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

void AddCell(std::string& out, std::string_view cell, int span, const EngineContext& ctx) {
  if (span == 1) {
    out += "<TD><P>";
  } else {
    out += "<TD COLSPAN=\"" + std::to_string(span) + "\"><P>";
  }
  out += FormatCell(cell, ctx);
  AddLine(out, "</P></TD>");
}

}  // namespace

int CountSeparators(std::string_view row, char separator) {
  return static_cast<int>(std::count(row.begin(), row.end(), separator));
}

std::string FormatCell(std::string_view cell, const EngineContext& ctx) {
  if (cell.empty()) return "&nbsp;";
  const Settings& st = ctx.settings;
  std::string s(cell);
  if (!st.Replacements.empty()) s = ReplaceSymbols(s, st.Replacements);
  if (st.Autolink) s = DetectLinks(s, ctx.run.Tags, st.AddTarget);
  if (st.Autoline) s = ConvertRules(s, ctx.run.Tags);
  return s;
}

std::string ConvertTable(const std::vector<std::string>& rows, const EngineContext& ctx) {
  std::string table;
  ConvertTableInPieces(rows, ctx, [&table](std::string_view piece) { table += piece; });
  return table;
}

void ConvertTableInPieces(const std::vector<std::string>& rows, const EngineContext& ctx,
                          const std::function<void(std::string_view)>& write) {
  const char separator = SeparatorOf(ctx.run.SeparatorCombo);
  int widest = 0;
  for (const std::string& row : rows) widest = std::max(widest, CountSeparators(row, separator));

  std::string out;
  // A cell is some twenty bytes of markup around its text, so a row of many
  // empty cells is many times the size of its line; the text goes out as it
  // grows instead of being held whole.
  const auto write_full_piece = [&] {
    if (out.size() < kTablePieceBytes) return;
    write(out);
    out.clear();
  };
  AddLine(out, ctx.run.VisibleBorderCheck ? "<TABLE BORDER=1>" : "<TABLE BORDER=0>");
  for (const std::string& whole_row : rows) {
    std::string_view row = whole_row;
    if (separator != '\t') row = Trim(row);
    if (row.empty()) continue;
    AddLine(out, "<TR>");
    int cells = 0;
    for (std::size_t p = row.find(separator); p != std::string_view::npos;
         p = row.find(separator)) {
      ++cells;
      AddCell(out, Trim(row.substr(0, p)), 1, ctx);
      row.remove_prefix(p + 1);
      write_full_piece();
    }
    // The last cell keeps its blanks and spans the columns this row lacks.
    AddCell(out, row, widest - cells + 1, ctx);
    AddLine(out, "</TR>");
    write_full_piece();
  }
  AddLine(out, "</TABLE>");
  write(out);
}

}  // namespace vellicor
