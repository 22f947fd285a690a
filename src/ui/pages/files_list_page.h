#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <span>
#include <string>
#include <vector>

#include "engine/run_context.h"
#include "files/files_list.h"
#include "i18n/interface_texts.h"

class QAction;
class QMenu;
class QToolButton;
class QTreeWidget;

namespace vellicor {

class DesktopOpener;
class FilesListView;
class UserDialogs;

// The Files List page: the list of files a batch converts, shown from a
// FilesList, with Add Files, Add Folder, drops, removal, its pop-up menu and
// its own Start button.
class FilesListPage : public QWidget {
  Q_OBJECT

 public:
  // `documents_folder` (with a trailing separator) is where the dialogs start
  // before anything was listed; the folder scan ends early once `stop` is
  // raised (Escape); `start` is the Start Conversion command the page's
  // button shows.
  FilesListPage(UserDialogs& dialogs, DesktopOpener& opener, const InterfaceTexts& texts,
                std::string documents_folder, RunFlag& stop, QAction* start,
                QWidget* parent = nullptr);

  void ApplyTexts(const InterfaceTexts& texts);

  // Add Files: the chosen files, each listed even when it is listed already.
  void AddFiles();
  // Add Folder: every .txt and .rtf file of the chosen folder and its
  // subfolders; the status shows the count while the scan runs.
  void AddFolder();
  // Lists the paths not listed yet, each under its own folder; the first
  // path's folder becomes the start of the next Add Folder.
  void AddPaths(const QStringList& paths);
  void RemoveSelected();
  // Opens the one selected file in its default program.
  void OpenSelected();
  void SelectAllRows();
  // Selects the first row and makes it current, as Ctrl+Tab onto the page
  // does.
  void SelectFirstRow();

  // The list summary of status part 0: "Listed Files: 4 (3txt/1rtf)".
  QString Summary() const;

  std::span<const FilesListRow> Rows() const { return list_.Rows(); }
  bool HasRows() const { return !list_.Empty(); }
  bool HasSelection() const;

  QTreeWidget* View() const;
  QToolButton* ConvertButton() const { return convert_button_; }

 signals:
  void rowsAdded();
  void rowsRemoved();
  void selectionChanged(bool any_selected);
  // A mouse button went down in the list, on a row or beside the rows.
  void pressed(bool on_row);
  // A text for status part 0: the summary, or the count during a scan.
  void statusText(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPopupMenu();
  // Appends a row to the view for every model row it does not show yet.
  void ShowNewRows();
  void FinishAdding();

  FilesListView* view_ = nullptr;
  QToolButton* convert_button_ = nullptr;
  // The view's pop-up menu and its items.
  QMenu* popup_menu_ = nullptr;
  QAction* popup_open_ = nullptr;
  QAction* popup_remove_ = nullptr;

  UserDialogs& dialogs_;
  DesktopOpener& opener_;
  const InterfaceTexts& texts_;
  std::string documents_folder_;
  RunFlag& stop_;
  FilesList list_;
  QString last_folder_;  // where the next Add Folder starts
};

}  // namespace vellicor
