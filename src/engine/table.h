#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/forward_finder.h"
#include "engine/progress.h"
#include "engine/run_context.h"

namespace vellicor {

// Rows of delimited text (without line ends) to an HTML table. The separator
// and the border come from the run context's SeparatorCombo and
// VisibleBorderCheck. Empty when the conversion is stopped (a Cancel counts
// as a stop), which it looks for every few hundred kilobytes of rows.
std::string ConvertTable(const std::vector<std::string>& rows, const EngineContext& ctx);

// ConvertTable handing its text to `write` piece by piece (about
// kTablePieceBytes each) as it is made, so a caller that writes it on needs
// no memory for the whole table; the pieces joined are ConvertTable's text.
// False when the conversion was stopped: what was written by then is no
// table and is to be thrown away.
inline constexpr std::size_t kTablePieceBytes = 64 * 1024;
bool ConvertTableInPieces(const std::vector<std::string>& rows, const EngineContext& ctx,
                          const std::function<void(std::string_view)>& write);

// The table of rows that come one at a time (read from a file, twice): the
// widest row's count of separators is found first, then every row goes to
// AddRow in order and the text goes to `write` piece by piece (about
// kTablePieceBytes each); the pieces joined are ConvertTable's text. Only one
// row is held at a time. `total`, the rows' size with a line end each, only
// spaces the looks for a stop request.
class TableWriter {
 public:
  TableWriter(int widest, const EngineContext& ctx, std::function<void(std::string_view)> write,
              std::size_t total = 0);
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  // False when the conversion was stopped: what was written by then is no
  // table and is to be thrown away.
  bool AddRow(std::string_view row);
  // Writes the closing line and what is left.
  void Finish();

 private:
  void WriteFullPiece();

  int widest_;
  const EngineContext& ctx_;
  std::function<void(std::string_view)> write_;
  ConversionProgress progress_;
  CheckPoint check_;
  char separator_;
  std::size_t position_ = 0;
  std::optional<ByteSet> stage_bytes_;  // see CellStageBytes
  std::string out_;
};

int CountSeparators(std::string_view row, char separator);

// The separator the run context's SeparatorCombo chooses: TAB, ";" or "|".
char TableSeparator(const RunContext& run);

// One cell through symbol replacement, link detection and rules; "&nbsp;"
// when empty; partial when `check` stopped it.
std::string FormatCell(std::string_view cell, const EngineContext& ctx, CheckPoint check = {});

// The bytes on which a stage of FormatCell acts under `settings`: a cell that
// holds none of them (PassesCellStagesUnchanged) comes out as it went in, so
// the table writes it without the stages. None with smart punctuation on,
// which looks at more than single bytes.
std::optional<ByteSet> CellStageBytes(const Settings& settings);
bool PassesCellStagesUnchanged(std::string_view cell, const ByteSet& stage_bytes);

}  // namespace vellicor
