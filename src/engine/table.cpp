#include "engine/table.h"

#include <algorithm>

#include "engine/links.h"
#include "engine/progress.h"
#include "engine/rules_tabs.h"
#include "engine/smart_punctuation.h"
#include "engine/stage_pipeline.h"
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

// Only a short cell is written without the stages: a long one sees the stop
// request inside them.
constexpr std::size_t kLongestPlainCell = 4096;

void AddCell(std::string& out, std::string_view cell, int span, const EngineContext& ctx,
             const CheckPoint& check, const std::optional<ByteSet>& stage_bytes) {
  const TableMarkup& markup = TableMarkupOf(ctx.settings);
  out += markup.cell_word;
  if (span != 1) {
    out += markup.colspan_word;
    out += "=\"" + std::to_string(span) + "\"";
  }
  if (ctx.run.VisibleBorderCheck) out += markup.bordered_cell;
  std::string formatted;
  std::string_view text = cell;
  if (cell.empty() || cell.size() > kLongestPlainCell || !stage_bytes ||
      !PassesCellStagesUnchanged(cell, *stage_bytes)) {
    formatted = FormatCell(cell, ctx, check.Within(cell));
    text = formatted;
  }
  const TagSet& tags = ctx.run.Tags;
  if (tags.RulesLeaveBlocks && text.find(tags.RuleElement) != std::string::npos) {
    // A rule may stand in a cell but not in a paragraph (HTML5): such a cell
    // has none.
    out += '>';
    out += text;
    AddLine(out, "</td>");
    return;
  }
  out += markup.cell_rest;
  out += text;
  AddLine(out, markup.cell_close);
}

}  // namespace

char TableSeparator(const RunContext& run) {
  switch (run.SeparatorCombo) {
    case 1:
      return ';';
    case 2:
      return '|';
    default:
      return '\t';
  }
}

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
    s = DetectLinks(s, ctx.run.Tags, st.AddTarget, MailLinksOf(st), check.Within(s));
  if (st.Autoline && !check.Stopping()) s = ConvertRules(s, ctx.run.Tags, check.Within(s));
  // A cell that holds a number keeps its hyphens, full stops and primes.
  if (st.SmartPunctuation && !HoldsNumber(cell) && !check.Stopping()) {
    s = SmartenPunctuation(s, ctx.run.Tags, PunctuationSpellingOf(ctx.run), check.Within(s));
  }
  return s;
}

std::optional<ByteSet> CellStageBytes(const Settings& settings) {
  if (settings.SmartPunctuation) return std::nullopt;
  std::string bytes = SymbolFirstBytes(settings.Replacements);
  // Every address prefix holds ":" or ".", a mail address "@".
  if (settings.Autolink) bytes += ":.@";
  if (settings.Autoline) bytes += "*-=_";  // the rule runs
  return ByteSet(bytes);
}

bool PassesCellStagesUnchanged(std::string_view cell, const ByteSet& stage_bytes) {
  return std::none_of(cell.begin(), cell.end(), [&](char c) { return stage_bytes.Contains(c); });
}

std::string ConvertTable(const std::vector<std::string>& rows, const EngineContext& ctx) {
  std::string table;
  if (!ConvertTableInPieces(rows, ctx, [&table](std::string_view piece) { table += piece; })) {
    return {};
  }
  return table;
}

TableWriter::TableWriter(int widest, const EngineContext& ctx,
                         std::function<void(std::string_view)> write, std::size_t total)
    : widest_(widest),
      ctx_(ctx),
      write_(std::move(write)),
      // The table has no bar; its check point only looks for a stop request.
      check_(ctx, progress_, total, 0, 0),
      separator_(TableSeparator(ctx.run)),
      stage_bytes_(CellStageBytes(ctx.settings)) {
  const TableMarkup& markup = TableMarkupOf(ctx.settings);
  AddLine(out_, ctx.run.VisibleBorderCheck ? markup.bordered_open : markup.borderless_open);
}

// A cell is some twenty bytes of markup around its text, so a row of many
// empty cells is many times the size of its line; the text goes out as it
// grows instead of being held whole.
void TableWriter::WriteFullPiece() {
  if (out_.size() < kTablePieceBytes) return;
  write_(out_);
  out_.clear();
}

bool TableWriter::AddRow(std::string_view row) {
  if (check_.Reached(position_ += row.size() + 1)) return false;
  if (separator_ != '\t') row = Trim(row);
  if (row.empty()) return true;
  const TableMarkup& markup = TableMarkupOf(ctx_.settings);
  AddLine(out_, markup.row_open);
  int cells = 0;
  for (std::size_t p = row.find(separator_); p != std::string_view::npos;
       p = row.find(separator_)) {
    ++cells;
    AddCell(out_, Trim(row.substr(0, p)), 1, ctx_, check_, stage_bytes_);
    row.remove_prefix(p + 1);
    WriteFullPiece();
  }
  // The last cell keeps its blanks and spans the columns this row lacks.
  AddCell(out_, row, widest_ - cells + 1, ctx_, check_, stage_bytes_);
  if (check_.Stopping()) return false;
  AddLine(out_, markup.row_close);
  WriteFullPiece();
  return true;
}

void TableWriter::Finish() {
  AddLine(out_, TableMarkupOf(ctx_.settings).table_close);
  write_(out_);
  out_.clear();
}

bool ConvertTableInPieces(const std::vector<std::string>& rows, const EngineContext& ctx,
                          const std::function<void(std::string_view)>& write) {
  const char separator = TableSeparator(ctx.run);
  std::size_t total = 0;
  for (const std::string& row : rows) total += row.size() + 1;
  // Once while the widest row is found, once while the rows are written.
  ConversionProgress progress;
  CheckPoint counting(ctx, progress, total, 0, 0);
  std::size_t position = 0;
  int widest = 0;
  for (const std::string& row : rows) {
    if (counting.Reached(position += row.size() + 1)) return false;
    widest = std::max(widest, CountSeparators(row, separator));
  }
  TableWriter table(widest, ctx, write, total);
  for (const std::string& row : rows) {
    if (!table.AddRow(row)) return false;
  }
  table.Finish();
  return true;
}

}  // namespace vellicor
