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

// The table words of a flavour. HTML 4.0 and XHTML 1.0 share one fixed
// upper-case set. HTML5 writes lower case and, having no border attribute,
// draws the visible border with a style on the table and on every cell.
struct TableMarkup {
  std::string_view bordered_open;
  std::string_view borderless_open;
  std::string_view row_open;
  std::string_view row_close;
  std::string_view cell_word;      // "<" + word, then attributes
  std::string_view colspan_word;   // " " + word + "=\"" + span + "\""
  std::string_view bordered_cell;  // attributes of a cell in a bordered table
  std::string_view cell_rest;      // after a cell's attributes, up to its text
  std::string_view cell_close;
  std::string_view table_close;
};

constexpr TableMarkup kClassicTable{
    "<TABLE BORDER=1>", "<TABLE BORDER=0>", "<TR>", "</TR>", "<TD", " COLSPAN", "", "><P>",
    "</P></TD>",        "</TABLE>"};
constexpr TableMarkup kHtml5Table{
    R"(<table style="border: 1px solid">)", "<table>", "<tr>",      "</tr>",   "<td", " colspan",
    R"( style="border: 1px solid")",        "><p>",    "</p></td>", "</table>"};

const TableMarkup& TableMarkupOf(const Settings& settings) {
  return settings.HTML5 ? kHtml5Table : kClassicTable;
}

void AddCell(std::string& out, std::string_view cell, int span, const EngineContext& ctx,
             const CheckPoint& check) {
  const TableMarkup& markup = TableMarkupOf(ctx.settings);
  out += markup.cell_word;
  if (span != 1) {
    out += markup.colspan_word;
    out += "=\"" + std::to_string(span) + "\"";
  }
  if (ctx.run.VisibleBorderCheck) out += markup.bordered_cell;
  out += markup.cell_rest;
  out += FormatCell(cell, ctx, check.Within(cell));
  AddLine(out, markup.cell_close);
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
  if (st.Autolink && !check.Stopping())
    s = DetectLinks(s, ctx.run.Tags, st.AddTarget, check.Within(s));
  if (st.Autoline && !check.Stopping()) s = ConvertRules(s, ctx.run.Tags, check.Within(s));
  return s;
}

std::string ConvertTable(const std::vector<std::string>& rows, const EngineContext& ctx) {
  std::string table;
  if (!ConvertTableInPieces(rows, ctx, [&table](std::string_view piece) { table += piece; })) {
    return {};
  }
  return table;
}

bool ConvertTableInPieces(const std::vector<std::string>& rows, const EngineContext& ctx,
                          const std::function<void(std::string_view)>& write) {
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
    if (counting.Reached(position += row.size() + 1)) return false;
    widest = std::max(widest, CountSeparators(row, separator));
  }

  const TableMarkup& markup = TableMarkupOf(ctx.settings);
  std::string out;
  // A cell is some twenty bytes of markup around its text, so a row of many
  // empty cells is many times the size of its line; the text goes out as it
  // grows instead of being held whole.
  const auto write_full_piece = [&] {
    if (out.size() < kTablePieceBytes) return;
    write(out);
    out.clear();
  };
  AddLine(out, ctx.run.VisibleBorderCheck ? markup.bordered_open : markup.borderless_open);
  position = 0;
  for (const std::string& whole_row : rows) {
    if (check.Reached(position += whole_row.size() + 1)) return false;
    std::string_view row = whole_row;
    if (separator != '\t') row = Trim(row);
    if (row.empty()) continue;
    AddLine(out, markup.row_open);
    int cells = 0;
    for (std::size_t p = row.find(separator); p != std::string_view::npos;
         p = row.find(separator)) {
      ++cells;
      AddCell(out, Trim(row.substr(0, p)), 1, ctx, check);
      row.remove_prefix(p + 1);
      write_full_piece();
    }
    // The last cell keeps its blanks and spans the columns this row lacks.
    AddCell(out, row, widest - cells + 1, ctx, check);
    if (check.Stopping()) return false;
    AddLine(out, markup.row_close);
    write_full_piece();
  }
  AddLine(out, markup.table_close);
  write(out);
  return true;
}

}  // namespace vellicor
