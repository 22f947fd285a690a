#pragma once

#include <QTreeWidget>
#include <optional>
#include <string>
#include <vector>

#include "ui/options/options_values.h"

namespace vellicor {

// The Options dialog's list of symbol replacements: a symbol column and a
// "Replace with" column, a check box per row for whether it applies, one row
// selected at a time. It shows eight rows without scrolling, and its second
// column takes the width the first leaves.
class ReplacementList : public QTreeWidget {
  Q_OBJECT

 public:
  explicit ReplacementList(QWidget* parent = nullptr);

  // Shows the well-formed entries of `entries` ("code,replacement,mark").
  void Fill(const std::vector<std::string>& entries);
  // At most the first 99 rows as entries; rows that cannot be stored are
  // left out.
  std::vector<std::string> Entries() const;

  // Adds a row at the end; past eight rows the list scrolls to it.
  void AppendRow(const ReplacementRow& row);
  // The selected row, the one Modify and Remove work on, its replacement
  // without the blanks the list shows in front of it.
  std::optional<ReplacementRow> SelectedRow() const;
  void SetSelectedRow(const QString& symbol, const QString& replacement);
  // Removes the selected row; the row before it (or the first) becomes
  // selected. False when no row was selected.
  bool RemoveSelectedRow();
  // Enter: switches the selected row on or off. With no row selected there
  // is nothing to switch and nothing happens.
  void ToggleSelectedRow();
  // Up and Down: selects the previous or next row, from the first to the
  // last and back; with no row selected, Down starts at the first row and
  // Up at the last.
  void StepSelection(bool down);
  bool HasOneSelectedRow() const;

  // The "Replace with" column takes the width the symbol column leaves,
  // less a scroll bar's past eight rows.
  void FitReplaceWithColumn();

 signals:
  // A mouse button was released over the list, on a row or beside the rows.
  void released(bool on_row);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddItem(const ReplacementRow& row);
  void FitHeight();
};

}  // namespace vellicor
