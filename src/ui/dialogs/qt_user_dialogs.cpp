#include "ui/dialogs/qt_user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/dialogs/about_box.h"
#include "ui/dialogs/editor_font_dialog.h"
#include "ui/dialogs/target_exists_dialog.h"

namespace vellicor {
namespace {

constexpr char kSourceFilter[] = "Text files (*.txt *.rtf);;All Files (*)";
constexpr char kHtmlFilter[] = "HTML Files (*.html)";
constexpr char kTemplateFilter[] = "HTML Files (*.htm *.html)";

}  // namespace

QStringList QtUserDialogs::ChooseOpenFiles(QWidget* parent, const QString& start_folder,
                                           bool several) {
  if (several) return QFileDialog::getOpenFileNames(parent, QString(), start_folder, kSourceFilter);
  const QString path = QFileDialog::getOpenFileName(parent, QString(), start_folder, kSourceFilter);
  return path.isEmpty() ? QStringList() : QStringList{path};
}

QString QtUserDialogs::ChooseFolder(QWidget* parent, const QString& start_folder) {
  return QFileDialog::getExistingDirectory(parent, QString(), start_folder);
}

QString QtUserDialogs::ChooseSaveFile(QWidget* parent, const QString& start_folder,
                                      const QString& file_name) {
  const QString start = file_name.isEmpty() ? start_folder : start_folder + "/" + file_name;
  return QFileDialog::getSaveFileName(parent, QString(), start, kHtmlFilter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

QString QtUserDialogs::ChooseTemplateFile(QWidget* parent, const QString& start_folder) {
  return QFileDialog::getOpenFileName(parent, QString(), start_folder, kTemplateFilter);
}

int QtUserDialogs::RunModal(QDialog& dialog) {
  return dialog.exec();
}

std::optional<EditorFontChoice> QtUserDialogs::ChooseFont(QWidget* parent,
                                                          const EditorFontChoice& current) {
  EditorFontDialog dialog(current, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

void QtUserDialogs::ShowAbout(QWidget* parent, const TranslatorCredit& credit,
                              DesktopOpener& opener) {
  AboutBox box(credit, opener, parent);
  box.exec();
}

void QtUserDialogs::ShowError(QWidget* parent, const QString& caption, const QString& message) {
  QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, parent);
  // The message names files and paths, which are shown as they are.
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Ok)->setObjectName("ErrorOkButton");
  box.exec();
}

TargetExistsAnswer QtUserDialogs::AskTargetExists(QWidget* parent, const QString& target,
                                                  bool batch) {
  TargetExistsDialog dialog(texts_, target, batch, parent);
  dialog.exec();
  return dialog.Answer();
}

std::optional<QString> QtUserDialogs::AskNewTargetName(QWidget* parent, const QString& bare_name) {
  RenameTargetDialog dialog(texts_, bare_name, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.NewName();
}

}  // namespace vellicor
