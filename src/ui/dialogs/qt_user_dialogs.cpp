/*
 * Implements the UserDialogs questions with Qt's static file dialogs, a QMessageBox and the
 * program's own dialog classes. Each one runs modally on the stack and takes its titles, filters
 * and labels from texts_. File choices return an empty string or list when the user cancels. The
 * font and rename questions turn any exec() result other than Accepted into std::nullopt, while
 * AskTargetExists reads the dialog's answer whatever exec() returned.
 */
#include "ui/dialogs/qt_user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/common/qt_texts.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/editor_font_dialog.h"
#include "ui/dialogs/target_exists_dialog.h"

namespace vellicor {
namespace {

// A file dialog filter: the name in the interface language and its patterns.
QString Filter(const InterfaceTexts& texts, Text name, const char* patterns) {
  // Builds one Qt filter entry of the form "name (*.txt *.rtf)"; callers join several entries with
  // ";;".
  return QString("%1 (%2)").arg(Tr(texts, name), patterns);
}

// A command's text as a dialog's title, without its accelerator.
QString Title(const InterfaceTexts& texts, Text command) {
  // Drops every '&', so a command text such as "&File" becomes "File" as a title.
  return Tr(texts, command).remove('&');
}

}  // namespace

QStringList QtUserDialogs::ChooseOpenFiles(QWidget* parent, const QString& start_folder,
                                           bool several) {
  const QString filter = Filter(texts_, Text::kTextFilesFilter, "*.txt *.rtf") + ";;" +
                         Filter(texts_, Text::kAllFilesFilter, "*");
  // With several, a multi-select dialog titled as Add Files; otherwise a single-file dialog titled
  // as Open File.
  if (several) {
    return QFileDialog::getOpenFileNames(parent, Title(texts_, Text::kAddFiles), start_folder,
                                         filter);
  }
  const QString path =
      QFileDialog::getOpenFileName(parent, Title(texts_, Text::kOpenFile), start_folder, filter);
  // A cancelled single choice gives an empty string, which is mapped to an empty list rather than
  // a list holding one empty path.
  return path.isEmpty() ? QStringList() : QStringList{path};
}

QString QtUserDialogs::ChooseFolder(QWidget* parent, const QString& start_folder) {
  return QFileDialog::getExistingDirectory(parent, Title(texts_, Text::kAddFolder), start_folder);
}

QString QtUserDialogs::ChooseSaveFile(QWidget* parent, const QString& start_folder,
                                      const QString& file_name) {
  // Without a file name the dialog starts in the bare folder; otherwise "C:/docs" and "a.html"
  // become "C:/docs/a.html".
  const QString start = file_name.isEmpty() ? start_folder : start_folder + "/" + file_name;
  // Qt's own overwrite confirmation is switched off because the conversion asks that question
  // later.
  return QFileDialog::getSaveFileName(parent, Title(texts_, Text::kSaveFileAs), start,
                                      Filter(texts_, Text::kHtmlFilesFilter, "*.html"), nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

QString QtUserDialogs::ChooseTemplateFile(QWidget* parent, const QString& start_folder) {
  return QFileDialog::getOpenFileName(parent, Title(texts_, Text::kSelectTemplateGroup),
                                      start_folder,
                                      Filter(texts_, Text::kHtmlFilesFilter, "*.htm *.html"));
}

QString QtUserDialogs::ChooseStyleSheetFile(QWidget* parent, const QString& start_folder) {
  return QFileDialog::getOpenFileName(parent, Title(texts_, Text::kChooseStyleSheet), start_folder,
                                      Filter(texts_, Text::kStyleSheetFilesFilter, "*.css") + ";;" +
                                          Filter(texts_, Text::kAllFilesFilter, "*"));
}

int QtUserDialogs::RunModal(QDialog& dialog) {
  return dialog.exec();
}

std::optional<EditorFontChoice> QtUserDialogs::ChooseFont(QWidget* parent,
                                                          const EditorFontChoice& current) {
  EditorFontDialog dialog(texts_, current, parent);
  // Any result but Accepted, closing the window included, discards the choice made in the dialog.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

void QtUserDialogs::ShowAbout(QWidget* parent, const TranslatorCredit& credit,
                              DesktopOpener& opener) {
  AboutBox box(texts_, credit, opener, parent);
  box.exec();
}

void QtUserDialogs::ShowError(QWidget* parent, const QString& caption, const QString& message) {
  QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, parent);
  // The message names files and paths, which are shown as they are.
  box.setTextFormat(Qt::PlainText);
  // A fixed object name lets the OK button be looked up by name.
  box.button(QMessageBox::Ok)->setObjectName("ErrorOkButton");
  box.exec();
}

TargetExistsAnswer QtUserDialogs::AskTargetExists(QWidget* parent, const QString& target,
                                                  bool batch) {
  TargetExistsDialog dialog(texts_, target, batch, parent);
  // The exec() result is not checked: Answer() keeps its Cancel default unless a button stored
  // another answer before accepting.
  dialog.exec();
  return dialog.Answer();
}

std::optional<QString> QtUserDialogs::AskNewTargetName(QWidget* parent, const QString& bare_name) {
  RenameTargetDialog dialog(texts_, bare_name, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.NewName();
}

}  // namespace vellicor
