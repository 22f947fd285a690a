// The Single File page's file choice and the files list of the Files List
// page: adding, scanning, dropping, removing and the status count.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QTreeWidget>
#include <QUrl>

#include "platform/desktop_opener.h"
#include "platform/system_info.h"
#include "text/paths.h"
#include "ui/accepted_sources.h"
#include "ui/main_window.h"
#include "ui/user_dialogs.h"

namespace vellicor {
namespace {

// Falls back to the documents folder when the saved folder is empty or is no longer a folder.
QString StartFolder(const std::string& folder, const std::string& documents) {
  const QString candidate = ToQt(folder);
  if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) return candidate;
  return ToQt(documents);
}

// The path column holds the folder with its trailing separator, so the two columns join into a
// full path, e.g. "C:\docs\" + "a.txt".
QString RowPath(const QTreeWidgetItem* row) {
  return row->text(kListPathColumn) + row->text(kListNameColumn);
}

// The folder part of `path` with its trailing separator.
QString FolderOf(const QString& path) {
  return ToQt(std::string(FolderPart(ToStd(path))));
}

QString FileNameOf(const QString& path) {
  return ToQt(std::string(FileNamePart(ToStd(path))));
}

}  // namespace

QString MainWindow::SingleFileTarget() const {
  // The typed output name is resolved against OutDirectory and the input file's name.
  return ToQt(TargetFromTypedName(ToStd(output_file_edit_->text()), settings_.OutDirectory,
                                  ToStd(input_file_edit_->text())));
}

void MainWindow::ChooseInputFile() {
  // The false argument asks for a single file, starting in the last input folder.
  const QStringList chosen = services_.dialogs.ChooseOpenFiles(
      this, StartFolder(settings_.InDirectory, services_.documents_folder), false);
  // Only the first chosen path is used, and only when IsRegularOrMissing accepts it; otherwise the
  // fields and the settings stay as they were.
  if (!chosen.isEmpty() && IsRegularOrMissing(chosen.front())) {
    const std::string path = ToStd(chosen.front());
    input_file_edit_->setText(chosen.front());
    settings_.InDirectory = std::string(FolderPart(path));
    // The first input folder also becomes the output folder while none is set.
    if (settings_.OutDirectory.empty()) settings_.OutDirectory = settings_.InDirectory;
    output_file_edit_->setText(
        ToQt(TargetInFolder(path, settings_.OutDirectory, settings_.ReplaceSpaceInNames)));
    // During a run Start stays off; FinishConversion enables it again.
    if (!converting_) start_conversion_->setEnabled(true);
    // A new input means an earlier output is not this file's result, so View Output must not treat
    // it as one.
    single_output_ready_ = false;
  }
  // The focus returns to the field even when the dialog was cancelled.
  input_file_edit_->setFocus();
}

void MainWindow::ChooseOutputFile() {
  const std::string name(FileNamePart(ToStd(output_file_edit_->text())));
  // The dialog is preset with the current output name stripped of its extension by
  // WithoutExtensionOf.
  const QString preset = ToQt(std::string(WithoutExtensionOf(name, name)));
  const QString chosen = services_.dialogs.ChooseSaveFile(
      this, StartFolder(settings_.OutDirectory, services_.documents_folder), preset);
  if (!chosen.isEmpty()) {
    const std::string path = ToStd(chosen);
    // The chosen folder becomes the output folder for later choices.
    settings_.OutDirectory = std::string(FolderPart(path));
    output_file_edit_->setText(ToQt(TargetForChosenPath(path, settings_.ReplaceSpaceInNames)));
    single_output_ready_ = false;
    // A chosen name completes the page when the source is there already.
    if (!converting_ && QFileInfo(input_file_edit_->text()).isFile()) {
      start_conversion_->setEnabled(true);
    }
  }
  output_file_edit_->setFocus();
}

void MainWindow::TakeOverSingleFile(const QString& path) {
  const std::string source = ToStd(path);
  input_file_edit_->setText(path);
  settings_.InDirectory = std::string(FolderPart(source));
  // Dropped and command-line sources keep the blanks of their name.
  output_file_edit_->setText(ToQt(TargetBesideSource(source, false)));
  if (!converting_) start_conversion_->setEnabled(true);
  single_output_ready_ = false;
  input_file_edit_->setFocus();
}

void MainWindow::AddFiles() {
  // The true argument allows several files; the dialog always starts in the documents folder.
  QStringList chosen =
      services_.dialogs.ChooseOpenFiles(this, ToQt(services_.documents_folder), true);
  // Paths that IsRegularOrMissing rejects are dropped before anything is listed.
  chosen.removeIf([](const QString& path) { return !IsRegularOrMissing(path); });
  if (chosen.isEmpty()) return;
  // Every row gets the first path's folder, with a separator appended when FolderOf gave none.
  QString folder = FolderOf(chosen.front());
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  last_list_folder_ = folder;
  // Updates stay off while rows are added, so the view repaints once at the end.
  files_list_view_->setUpdatesEnabled(false);
  // Unlike AddPathList, no duplicate check is made, so adding a file twice lists it twice.
  for (const QString& path : chosen) AppendListRow(folder, FileNameOf(path));
  if (files_list_view_->topLevelItemCount() > 0 && !converting_) {
    start_conversion_->setEnabled(true);
  }
  files_list_view_->setUpdatesEnabled(true);
  UpdateListStatus();
}

void MainWindow::AddFolder() {
  // With rows listed, UpdateListStatus recounts the txt and rtf counters from them, so the scan's
  // running total goes on from that count.
  UpdateListStatus();
  // Before anything was listed the dialog starts in the documents folder,
  // not in whatever folder the program was started from.
  const QString start =
      QFileInfo(last_list_folder_).isDir() ? last_list_folder_ : ToQt(services_.documents_folder);
  const QString folder = services_.dialogs.ChooseFolder(this, start);
  if (folder.isEmpty()) return;
  // The wait cursor stays until ScanFolder returns, also when the scan was stopped.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  last_list_folder_ = folder;
  files_list_view_->setUpdatesEnabled(false);
  // Cleared so that an earlier Stop does not end this scan at its first folder.
  run_.StopRequested = false;
  ScanFolder(folder);
  QApplication::restoreOverrideCursor();
  if (files_list_view_->topLevelItemCount() > 0 && !converting_) {
    start_conversion_->setEnabled(true);
  }
  files_list_view_->setUpdatesEnabled(true);
  UpdateListStatus();
}

void MainWindow::ScanFolder(const QString& folder) {
  // Depth first with an explicit stack instead of recursion, so a very deep
  // tree cannot exhaust the call stack. Each frame lists a folder's
  // subfolders (in name order) and lists its files once they are all done.
  struct Frame {
    QString folder;
    QFileInfoList subfolders;
    // Index of the subfolder to enter next; the frame's files are listed once it reaches the end.
    qsizetype next = 0;
  };
  // Case is ignored, so "b.txt" comes before "C.txt".
  const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
  std::vector<Frame> stack;
  auto enter = [&](const QString& path) {
    // Returning false ends the whole walk; rows listed so far stay.
    if (run_.StopRequested) return false;
    SetStatus(0, Tr(services_.texts, Text::kListedFiles) + " " +
                     QString::number(listed_txt_count_ + listed_rtf_count_));
    // Handling events here lets the window repaint and lets a Stop click set StopRequested during
    // the scan.
    QCoreApplication::processEvents();
    const QDir dir(path);
    // A folder that vanished is skipped while the walk goes on.
    if (!dir.exists()) return true;
    QFileInfoList subfolders;
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, order)) {
      // A link to a folder above would make the walk endless.
      if (!sub.isSymLink()) subfolders.append(sub);
    }
    stack.push_back({path, subfolders, 0});
    return true;
  };
  if (!enter(folder)) return;
  while (!stack.empty()) {
    // `top` is not used after enter, because push_back may move the frames; the continue below
    // makes sure of that.
    Frame& top = stack.back();
    if (top.next < top.subfolders.size()) {
      // next advances before entering, so when this frame is on top again the following subfolder
      // is taken.
      const QString sub = top.subfolders[top.next++].absoluteFilePath();
      if (!enter(sub)) return;
      continue;
    }
    // All subfolders are done, so the folder's own files come after theirs: for A with subfolder
    // B, B's files are listed first.
    const QDir dir(top.folder);
    QString with_separator = QDir::toNativeSeparators(dir.absolutePath());
    if (!with_separator.endsWith(QDir::separator())) with_separator += QDir::separator();
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden, order)) {
      // Names that are not sources and entries that are not regular files are skipped.
      if (!IsAcceptedSource(file.fileName()) || !file.isFile()) continue;
      AppendListRow(with_separator, file.fileName());
      if (IsTxtSource(file.fileName())) {
        ++listed_txt_count_;
      } else {
        ++listed_rtf_count_;
      }
    }
    stack.pop_back();
  }
}

void MainWindow::AppendListRow(const QString& folder, const QString& name) {
  const QString path = folder + name;
  const QFileInfo info(path);
  auto* row = new QTreeWidgetItem;
  row->setText(kListNameColumn, name);
  row->setText(kListPathColumn, folder);
  // A missing file gets size 0, so the size column always holds a number.
  row->setText(kListSizeColumn, QString::number(info.exists() ? info.size() : 0));
  row->setTextAlignment(kListSizeColumn, Qt::AlignRight | Qt::AlignVCenter);
  // Static, so the MIME database is built once and shared by every call.
  static const QMimeDatabase mime_types;
  // The type text is cut to at most 79 characters.
  row->setText(kListTypeColumn, mime_types.mimeTypeForFile(info).comment().left(79));
  QFileIconProvider icons;
  row->setIcon(kListNameColumn, icons.icon(info));
  files_list_view_->addTopLevelItem(row);
}

void MainWindow::AddPathList(const QStringList& paths) {
  if (paths.isEmpty()) return;
  QString folder = FolderOf(paths.front());
  if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
  last_list_folder_ = folder;
  // Full paths of rows already listed; an exact string match counts as a duplicate, both against
  // the list and within `paths`.
  QSet<QString> listed;
  for (int i = 0; i < files_list_view_->topLevelItemCount(); ++i) {
    listed.insert(RowPath(files_list_view_->topLevelItem(i)));
  }
  files_list_view_->setUpdatesEnabled(false);
  for (const QString& path : paths) {
    if (listed.contains(path)) continue;
    listed.insert(path);
    // Each file is listed under its own folder: files dropped from two
    // folders at once must not be looked for in the first one.
    AppendListRow(FolderOf(path), FileNameOf(path));
  }
  if (files_list_view_->topLevelItemCount() > 0 && !converting_) {
    start_conversion_->setEnabled(true);
  }
  files_list_view_->setUpdatesEnabled(true);
}

void MainWindow::OnFilesDropped(const QStringList& paths) {
  const Page page = CurrentPage();
  // Drops on the Text Block and Table pages are ignored.
  if (page == Page::TextBlock || page == Page::Table) return;
  QStringList kept;
  for (const QString& path : paths) {
    // A folder or a pipe whose name ends in ".txt" is no source.
    if (IsUsableSource(path)) kept.append(path);
  }
  if (kept.isEmpty()) return;
  if (page == Page::SingleFile) {
    // The Single File page takes only the first usable path, and only while its input field is
    // empty.
    if (input_file_edit_->text().isEmpty()) TakeOverSingleFile(kept.front());
    return;
  }
  AddPathList(kept);
  UpdateListStatus();
  if (!converting_) start_conversion_->setEnabled(true);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags carrying URLs are accepted.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Non-local URLs are dropped; native separators make the paths match rows built by ScanFolder,
    // so AddPathList's duplicate check can find them.
    if (url.isLocalFile()) paths.append(QDir::toNativeSeparators(url.toLocalFile()));
  }
  event->acceptProposedAction();
  OnFilesDropped(paths);
}

void MainWindow::RemoveSelectedFiles() {
  // Deleting the items also takes them out of the view.
  qDeleteAll(files_list_view_->selectedItems());
  // No selected row remains, so Remove is disabled.
  remove_from_list_->setEnabled(false);
  UpdateListStatus();
}

void MainWindow::UpdateListStatus() {
  const QString prefix = Tr(services_.texts, Text::kListedFiles);
  const int rows = files_list_view_->topLevelItemCount();
  // With no rows, the counters are left as they are and the status shows a count of 0.
  if (rows == 0) {
    SetStatus(0, prefix + " 0");
    return;
  }
  listed_txt_count_ = 0;
  listed_rtf_count_ = 0;
  for (int i = 0; i < rows; ++i) {
    const QString path = RowPath(files_list_view_->topLevelItem(i));
    // Rows whose path is not an accepted source count in the total but in neither counter.
    if (!IsAcceptedSource(path)) continue;
    if (IsTxtSource(path)) {
      ++listed_txt_count_;
    } else {
      ++listed_rtf_count_;
    }
  }
  // E.g. 12 rows with one unaccepted path show "<prefix> 12 (7txt/4rtf)".
  SetStatus(0, QString("%1 %2 (%3txt/%4rtf)")
                   .arg(prefix)
                   .arg(rows)
                   .arg(listed_txt_count_)
                   .arg(listed_rtf_count_));
}

void MainWindow::OpenListFile() {
  const auto selected = files_list_view_->selectedItems();
  // Only the first selected row is opened.
  if (selected.isEmpty()) return;
  const QString path = RowPath(selected.front());
  if (QFileInfo(path).isFile()) services_.opener.OpenFile(path);
}

void MainWindow::ShowFilesPopupMenu(const QPoint& position) {
  // The position is in viewport coordinates, so it is mapped to the screen before the menu pops
  // up.
  files_popup_menu_->popup(files_list_view_->viewport()->mapToGlobal(position));
}

}  // namespace vellicor
