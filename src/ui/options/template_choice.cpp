/*
 * Implements the template helpers: template errors shown through the dialog service, the start
 * folder of the template open dialog, and a private folder for the preview page that is created on
 * first use.
 */
#include "ui/options/template_choice.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/qt_strings.h"
#include "ui/dialogs/user_dialogs.h"

namespace vellicor {

void ShowTemplateError(UserDialogs& dialogs, QWidget* parent, const QString& caption,
                       const InterfaceTexts& texts, TemplateError kind, const QString& file) {
  dialogs.ShowError(parent, caption, ToQt(TemplateErrorMessage(kind, ToStd(file), texts)));
}

QString TemplateStartFolder(const QString& current, const QString& program_directory) {
  const QFileInfo file(current);
  // A blank `current`, a folder or a missing file all fall back to the program's Templates folder.
  if (!current.isEmpty() && file.isFile()) return file.absolutePath();
  return program_directory + "Templates";
}

PreviewPageFolder::PreviewPageFolder() = default;
PreviewPageFolder::~PreviewPageFolder() = default;

QString PreviewPageFolder::PagePath() {
  // The folder is made once and kept; if it could not be created, every later call returns empty
  // without trying again.
  if (!folder_) {
    folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vellicor-preview-XXXXXX");
  }
  if (!folder_->isValid()) return {};
  return folder_->filePath("temp.html");
}

}  // namespace vellicor
