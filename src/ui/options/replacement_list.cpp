/*
 * A two-column tree widget that lists the symbol replacements, each row holding a checkable symbol
 * and its replacement text. Fill parses stored entries into rows, Entries turns at most 99 rows
 * back into entries, and the Options dialog works on the selection through SelectedRow,
 * SetSelectedRow, RemoveSelectedRow, ToggleSelectedRow and StepSelection. Its height is fixed to
 * eight rows when it is built. The second column is refitted on resize, on removal, and when
 * appending takes the list past eight rows. A mouse release emits released, saying whether a row
 * was under the pointer.
 */
#include "ui/options/replacement_list.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace vellicor {
namespace {

// The list shows this many rows without a scroll bar.
constexpr int kVisibleRows = 8;

// The blanks in front of both columns of a row.
const QString kRowIndent = "   ";

// Where a row keeps its symbol: the visible column is trimmed when it is
// read back, which would lose a blank symbol.
constexpr int kSymbolRole = Qt::UserRole;

void ShowRow(QTreeWidgetItem* item, const QString& symbol, const QString& replacement) {
  item->setText(0, kRowIndent + symbol);
  // The role holds the symbol without the indent, so a blank symbol survives being read back.
  item->setData(0, kSymbolRole, symbol);
  item->setText(1, kRowIndent + replacement);
}

ReplacementRow RowOf(const QTreeWidgetItem* item) {
  // The replacement is read with its indent; SelectedRow and MakeReplacementEntry trim it off.
  return {item->data(0, kSymbolRole).toString(), item->text(1), item->checkState(0) == Qt::Checked};
}

}  // namespace

ReplacementList::ReplacementList(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(2);
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformRowHeights(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  setMinimumWidth(fontMetrics().horizontalAdvance('M') * 18);
  FitHeight();
}

void ReplacementList::Fill(const std::vector<std::string>& entries) {
  clear();
  for (const std::string& entry : entries) {
    // Entries that do not parse are skipped without notice.
    if (const std::optional<ReplacementRow> row = ParseReplacementEntry(entry)) AddItem(*row);
  }
}

std::vector<std::string> ReplacementList::Entries() const {
  std::vector<std::string> entries;
  // Rows past the 99th are never stored, and rows that MakeReplacementEntry rejects are dropped.
  const int rows = std::min(topLevelItemCount(), kMaxReplacementRows);
  for (int i = 0; i < rows; ++i) {
    if (std::optional<std::string> entry = MakeReplacementEntry(RowOf(topLevelItem(i)))) {
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

void ReplacementList::AddItem(const ReplacementRow& row) {
  auto* item = new QTreeWidgetItem(this);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  ShowRow(item, row.symbol, row.replacement);
  item->setCheckState(0, row.active ? Qt::Checked : Qt::Unchecked);
}

void ReplacementList::AppendRow(const ReplacementRow& row) {
  AddItem(row);
  // Only past eight rows does a scroll bar appear, so only then do the columns need refitting and
  // the new row scrolling into view.
  if (topLevelItemCount() > kVisibleRows) {
    FitReplaceWithColumn();
    scrollToBottom();
  }
}

std::optional<ReplacementRow> ReplacementList::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  ReplacementRow row = RowOf(selected.front());
  // Trimming also removes the row indent added by ShowRow.
  row.replacement = TrimmedOfBlanksAndControls(row.replacement);
  return row;
}

void ReplacementList::SetSelectedRow(const QString& symbol, const QString& replacement) {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (!selected.isEmpty()) ShowRow(selected.front(), symbol, replacement);
}

bool ReplacementList::RemoveSelectedRow() {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return false;
  const int row = indexOfTopLevelItem(selected.front());
  delete takeTopLevelItem(row);
  if (topLevelItemCount() > 0) {
    // The row above the removed one becomes current: removing row 3 selects row 2, and removing
    // row 0 selects the new row 0.
    setCurrentItem(topLevelItem(std::max(row - 1, 0)));
  } else {
    clearSelection();
  }
  // The count may have dropped to eight, so the scroll bar's room is given back to the second
  // column.
  FitReplaceWithColumn();
  return true;
}

void ReplacementList::ToggleSelectedRow() {
  const QList<QTreeWidgetItem*> selected = selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* item = selected.front();
  item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void ReplacementList::StepSelection(bool down) {
  const int count = topLevelItemCount();
  if (count == 0) return;
  QTreeWidgetItem* current = currentItem();
  const bool selected = current != nullptr && current->isSelected();
  // With no selected current row, -1 or count makes the step land on the first or last row: with 5
  // rows, Down gives 0 and Up gives 4. From row 4, Down wraps to 5 % 5 = 0.
  int row = selected ? indexOfTopLevelItem(current) : (down ? -1 : count);
  row = ((row + (down ? 1 : -1)) % count + count) % count;
  setCurrentItem(topLevelItem(row));
}

bool ReplacementList::HasOneSelectedRow() const {
  return selectedItems().size() == 1;
}

void ReplacementList::FitHeight() {
  // A sample row measures the row height of this style and font.
  auto* sample = new QTreeWidgetItem(this, {kRowIndent + "M", kRowIndent + "M"});
  sample->setFlags(sample->flags() | Qt::ItemIsUserCheckable);
  sample->setCheckState(0, Qt::Checked);
  const int row_height = sizeHintForRow(0);
  delete sample;
  // With a 20-pixel header and 18-pixel rows the height is 20 + 144 plus both frames.
  setFixedHeight(header()->sizeHint().height() + kVisibleRows * row_height + 2 * frameWidth());
}

void ReplacementList::FitReplaceWithColumn() {
  const int symbol_width = fontMetrics().horizontalAdvance("MMMMMMMMMM") + 24;
  header()->resizeSection(0, symbol_width);
  int available = width() - 2 * frameWidth() - symbol_width;
  // Past eight rows the list scrolls; the second column makes room for the
  // scroll bar.
  if (topLevelItemCount() > kVisibleRows) available -= verticalScrollBar()->sizeHint().width();
  // The second column never gets less than 40 pixels, however narrow the list is.
  header()->resizeSection(1, std::max(available, 40));
}

void ReplacementList::mouseReleaseEvent(QMouseEvent* event) {
  // The signal is emitted before the base class handles the release.
  emit released(itemAt(event->position().toPoint()) != nullptr);
  QTreeWidget::mouseReleaseEvent(event);
}

void ReplacementList::resizeEvent(QResizeEvent* event) {
  // The base class runs first, so width() already holds the new size.
  QTreeWidget::resizeEvent(event);
  FitReplaceWithColumn();
}

}  // namespace vellicor
