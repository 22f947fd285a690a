#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

#include "i18n/translator_link.h"
#include "jobs/job_host.h"

class QDialog;
class QWidget;

namespace vellicor {
class DesktopOpener;
}

namespace vellicor {

// The editor font as the user picks it: a face, a style and a colour.
struct EditorFontChoice {
  QFont font;
  QColor color;
};

// Every modal question the main window puts to the user. The desktop program
// shows Qt dialogs; tests answer from a script, so no test ever blocks on a
// modal window.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // Files to open; `several` allows more than one. Empty when cancelled.
  virtual QStringList ChooseOpenFiles(QWidget* parent, const QString& start_folder,
                                      bool several) = 0;

  // A folder; empty when cancelled.
  virtual QString ChooseFolder(QWidget* parent, const QString& start_folder) = 0;

  // A file to save as HTML, preset to `file_name` in `start_folder`; empty
  // when cancelled. No overwrite question: the conversion asks that.
  virtual QString ChooseSaveFile(QWidget* parent, const QString& start_folder,
                                 const QString& file_name) = 0;

  // An HTML template file ("*.htm", "*.html"), starting in `start_folder`;
  // empty when cancelled.
  virtual QString ChooseTemplateFile(QWidget* parent, const QString& start_folder) = 0;

  // A style sheet file ("*.css"), starting in `start_folder`; empty when
  // cancelled.
  virtual QString ChooseStyleSheetFile(QWidget* parent, const QString& start_folder) = 0;

  // Shows one of the program's own modal dialogs (Options, the replacement
  // editor) and returns its result code (QDialog::Accepted or Rejected).
  virtual int RunModal(QDialog& dialog) = 0;

  // The font dialog, with the colour inside it; nothing when cancelled.
  virtual std::optional<EditorFontChoice> ChooseFont(QWidget* parent,
                                                     const EditorFontChoice& current) = 0;

  // The About box with the loaded language's translator credit; links open
  // through `opener`.
  virtual void ShowAbout(QWidget* parent, const TranslatorCredit& credit,
                         DesktopOpener& opener) = 0;

  // A message box with the error icon and one OK button.
  virtual void ShowError(QWidget* parent, const QString& caption, const QString& message) = 0;

  // The target-exists question; `batch` offers Skip and the three "All"
  // answers. Closing it without a button answers Cancel.
  virtual TargetExistsAnswer AskTargetExists(QWidget* parent, const QString& target,
                                             bool batch) = 0;

  // The rename question, offering `bare_name` for editing: the name as
  // confirmed, or nothing when cancelled.
  virtual std::optional<QString> AskNewTargetName(QWidget* parent, const QString& bare_name) = 0;
};

}  // namespace vellicor
