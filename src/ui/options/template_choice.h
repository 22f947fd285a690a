#pragma once

#include <QString>
#include <memory>

#include "i18n/interface_texts.h"
#include "jobs/title_template.h"

class QTemporaryDir;
class QWidget;

namespace vellicor {

class UserDialogs;

// Shows a template error (texts 099, 112, 111 of the loaded language) in a
// message box over `parent`, titled with the main window's `caption`.
void ShowTemplateError(UserDialogs& dialogs, QWidget* parent, const QString& caption,
                       const InterfaceTexts& texts, TemplateError kind, const QString& file);

// The folder where the open dialog for a template starts: the folder of
// `current` when it names an existing file, otherwise "Templates" in the
// program directory (`program_directory` ends with a separator).
QString TemplateStartFolder(const QString& current, const QString& program_directory);

// Where the template preview writes its page "temp.html": a folder of its
// own, created on first use inside the system's temporary folder and readable
// by this user only, so no other account can put or swap a file there. The
// folder and the page go when this object does, at program end.
class PreviewPageFolder {
 public:
  PreviewPageFolder();
  ~PreviewPageFolder();
  PreviewPageFolder(const PreviewPageFolder&) = delete;
  PreviewPageFolder& operator=(const PreviewPageFolder&) = delete;

  // The page's path; empty when the folder cannot be created.
  QString PagePath();

 private:
  std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace vellicor
