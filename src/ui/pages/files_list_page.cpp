/*
 * Shows a FilesList model in a four-column tree view and turns the page's commands into changes of
 * that model. Each way of adding (the files dialog, the folder scan, a list of paths) turns off
 * view updates, changes the model, then calls FinishAdding, which appends view rows for model rows
 * not shown yet and turns updates back on. The view's rows stay in the model's order, so removal
 * and opening use a view row index directly as a model row index. Status texts go out through
 * statusText, and the scan reads the shared Escape flag `stop_`.
 */
#include "ui/pages/files_list_page.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/desktop_opener.h"
#include "platform/qt_strings.h"
#include "text/paths.h"
#include "ui/common/qt_texts.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/pages/accepted_sources.h"
#include "ui/pages/files_list_view.h"
#include "ui/pages/page_builders.h"

namespace vellicor {
namespace {

// The columns of the view: file name, its folder with the trailing
// separator, size in bytes when listed, type name.
enum Column { kNameColumn = 0, kPathColumn = 1, kSizeColumn = 2, kTypeColumn = 3 };

// The desktop's description of a file's type, as the list shows it.
std::string TypeName(const std::string& path) {
  // The database is built on the first call and reused for every row; each description is cut to
  // at most 79 characters.
  static const QMimeDatabase mime_types;
  return ToStd(mime_types.mimeTypeForFile(QFileInfo(ToQt(path))).comment().left(79));
}

// The folder part of `path` with its trailing separator.
QString FolderWithSeparator(const QString& path) {
  QString folder = ToQt(std::string(FolderPart(ToStd(path))));
  // The separator is added only when it is not already the last character, so there is never a
  // doubled one.
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  return folder;
}

}  // namespace

FilesListPage::FilesListPage(UserDialogs& dialogs, DesktopOpener& opener,
                             const InterfaceTexts& texts, std::string documents_folder,
                             RunFlag& stop, QAction* start, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      opener_(opener),
      texts_(texts),
      documents_folder_(std::move(documents_folder)),
      stop_(stop),
      list_(TypeName) {
  setObjectName("FilesListPage");
  auto* layout = new QVBoxLayout(this);
  view_ = new FilesListView(this);
  view_->SetPlaceholderText("Add files with Ctrl+I, a folder with Ctrl+D, or drop them here");
  view_->setObjectName("FilesListView");
  view_->setColumnCount(4);
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  view_->setColumnWidth(kNameColumn, 160);
  view_->setColumnWidth(kPathColumn, 400);
  view_->setColumnWidth(kSizeColumn, 80);
  // The header's size column is right-aligned like its cells; ApplyTexts sets this again after
  // renaming the headers.
  view_->headerItem()->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
  // The filter sits on the viewport, not the view, because the viewport is what receives mouse
  // presses over the rows; eventFilter turns them into pressed.
  view_->viewport()->installEventFilter(this);
  connect(view_, &QTreeWidget::itemSelectionChanged, this,
          [this] { emit selectionChanged(HasSelection()); });
  layout->addWidget(view_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  convert_button_ = NewConvertButton(start, this, "FilesListConvertButton");
  buttons->addWidget(convert_button_);
  layout->addLayout(buttons);
  BuildPopupMenu();
}

void FilesListPage::BuildPopupMenu() {
  popup_menu_ = new QMenu(this);
  popup_menu_->setObjectName("FilesPopupMenu");
  popup_open_ = popup_menu_->addAction(QString(), this, &FilesListPage::OpenSelected);
  popup_open_->setObjectName("PopupOpenAction");
  popup_remove_ = popup_menu_->addAction(QString(), this, &FilesListPage::RemoveSelected);
  popup_remove_->setObjectName("PopupRemoveAction");
  connect(popup_menu_, &QMenu::aboutToShow, this, [this] {
    // Open is offered only for exactly one selected row and Remove for one or more; with nothing
    // selected the menu shows no items.
    const auto selected = view_->selectedItems().size();
    popup_open_->setVisible(selected == 1);
    popup_remove_->setVisible(selected >= 1);
  });
  connect(view_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    popup_menu_->popup(view_->viewport()->mapToGlobal(position));
  });
}

void FilesListPage::ApplyTexts(const InterfaceTexts& texts) {
  auto text = [&texts](Text number) { return Tr(texts, number); };
  view_->setHeaderLabels({text(Text::kFilenameColumn), text(Text::kPathColumn),
                          text(Text::kSizeColumn), text(Text::kTypeColumn)});
  view_->headerItem()->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
  popup_open_->setText(text(Text::kOpen));
  popup_remove_->setText(text(Text::kRemoveFromList));
}

QTreeWidget* FilesListPage::View() const {
  return view_;
}

bool FilesListPage::HasSelection() const {
  return !view_->selectedItems().isEmpty();
}

QString FilesListPage::Summary() const {
  // The caption is read from the loaded texts on every call, so the summary follows a change of
  // language.
  return ToQt(list_.Summary(ToStd(Tr(texts_, Text::kListedFiles))));
}

void FilesListPage::ShowNewRows() {
  const QFileIconProvider icons;
  const auto rows = list_.Rows();
  // The loop starts at the view's row count, so rows already shown are skipped and repeated calls
  // during a scan add each model row once.
  for (auto i = static_cast<std::size_t>(view_->topLevelItemCount()); i < rows.size(); ++i) {
    const FilesListRow& row = rows[i];
    auto* item = new QTreeWidgetItem;
    item->setText(kNameColumn, ToQt(row.Filename));
    item->setText(kPathColumn, ToQt(row.Path));
    item->setText(kSizeColumn, QString::number(row.Size));
    item->setTextAlignment(kSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(kTypeColumn, ToQt(row.Type));
    item->setIcon(kNameColumn, icons.icon(QFileInfo(ToQt(RowSourcePath(row)))));
    view_->addTopLevelItem(item);
  }
}

void FilesListPage::FinishAdding() {
  ShowNewRows();
  // Every way of adding turns updates off first; this is where they come back on, after the last
  // new row is in.
  view_->setUpdatesEnabled(true);
  emit rowsAdded();
}

void FilesListPage::AddFiles() {
  QStringList chosen = dialogs_.ChooseOpenFiles(this, ToQt(documents_folder_), true);
  // Folders and special files are dropped from the choice; if none remain, nothing changes.
  chosen.removeIf([](const QString& path) { return !IsRegularOrMissing(path); });
  if (chosen.isEmpty()) return;
  // The files of one choice come from one folder.
  const QString folder = FolderWithSeparator(chosen.front());
  last_folder_ = folder;
  view_->setUpdatesEnabled(false);
  for (const QString& path : chosen) {
    list_.Append(ToStd(folder), FileNamePart(ToStd(path)));
  }
  FinishAdding();
  emit statusText(Summary());
}

void FilesListPage::AddFolder() {
  emit statusText(Summary());
  // Before anything was listed the dialog starts in the documents folder,
  // not in whatever folder the program was started from.
  const QString start = QFileInfo(last_folder_).isDir() ? last_folder_ : ToQt(documents_folder_);
  const QString folder = dialogs_.ChooseFolder(this, start);
  if (folder.isEmpty()) return;
  // The wait cursor is set only after a folder was chosen, and it is restored before FinishAdding
  // once the scan returns.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  last_folder_ = folder;
  view_->setUpdatesEnabled(false);
  // The flag is lowered before each scan, so an Escape from an earlier scan does not end this one.
  stop_ = false;
  const QString counting = Tr(texts_, Text::kListedFiles) + " ";
  (void)list_.ScanFolder(ToStd(folder), [&](std::size_t sources_listed) {
    // Between folders the window answers, and Escape ends the scan.
    if (stop_) return false;
    // Only rows found since the previous callback are added here.
    ShowNewRows();
    emit statusText(counting + QString::number(sources_listed));
    QCoreApplication::processEvents();
    return true;
  });
  QApplication::restoreOverrideCursor();
  FinishAdding();
  emit statusText(Summary());
}

void FilesListPage::AddPaths(const QStringList& paths) {
  if (paths.isEmpty()) return;
  // Only the first path's folder counts; paths from other folders do not change where Add Folder
  // starts.
  last_folder_ = FolderWithSeparator(paths.front());
  std::vector<std::string> sources;
  sources.reserve(static_cast<std::size_t>(paths.size()));
  for (const QString& path : paths) sources.push_back(ToStd(path));
  view_->setUpdatesEnabled(false);
  (void)list_.AddUnlisted(sources);
  FinishAdding();
}

void FilesListPage::RemoveSelected() {
  const QList<QTreeWidgetItem*> selected = view_->selectedItems();
  std::vector<std::size_t> rows;
  rows.reserve(static_cast<std::size_t>(selected.size()));
  for (QTreeWidgetItem* item : selected) {
    // The view indices are taken before any item is deleted, while they still match the model's
    // rows.
    rows.push_back(static_cast<std::size_t>(view_->indexOfTopLevelItem(item)));
  }
  // The model drops the same rows first; deleting the items afterwards keeps the view and the
  // model the same length and order.
  list_.Remove(rows);
  qDeleteAll(selected);
  emit rowsRemoved();
  emit statusText(Summary());
}

void FilesListPage::OpenSelected() {
  const QList<QTreeWidgetItem*> selected = view_->selectedItems();
  if (selected.isEmpty()) return;
  // With several rows selected, only the first item of the selection list is opened.
  const auto row = static_cast<std::size_t>(view_->indexOfTopLevelItem(selected.front()));
  const QString path = ToQt(RowSourcePath(list_.Rows()[row]));
  // Only an existing regular file is opened; a missing one is passed over without a message.
  if (QFileInfo(path).isFile()) opener_.OpenFile(path);
}

void FilesListPage::SelectAllRows() {
  view_->selectAll();
  view_->setFocus();
}

void FilesListPage::SelectFirstRow() {
  if (view_->topLevelItemCount() == 0) return;
  // ClearAndSelect together with Rows replaces any earlier selection with the whole first row.
  view_->setCurrentItem(view_->topLevelItem(0), 0,
                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool FilesListPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    // on_row is false when the press lands in the empty area beside or below the rows.
    emit pressed(view_->itemAt(press->position().toPoint()) != nullptr);
  }
  // The event is never consumed, so the view still handles the press itself.
  return QWidget::eventFilter(watched, event);
}

}  // namespace vellicor
