/*
 * Declares the Qt-backed UserDialogs, which holds only a reference to the interface texts and
 * hands it to every dialog and title it builds.
 */
#pragma once

#include "ui/common/qt_texts.h"
#include "ui/dialogs/user_dialogs.h"

namespace vellicor {

// The questions of the desktop program as real Qt dialogs.
class QtUserDialogs : public UserDialogs {
 public:
  // Keeps a reference, so `texts` must outlive this object and every dialog it shows.
  explicit QtUserDialogs(const InterfaceTexts& texts) : texts_(texts) {}

  QStringList ChooseOpenFiles(QWidget* parent, const QString& start_folder, bool several) override;
  QString ChooseFolder(QWidget* parent, const QString& start_folder) override;
  QString ChooseSaveFile(QWidget* parent, const QString& start_folder,
                         const QString& file_name) override;
  QString ChooseTemplateFile(QWidget* parent, const QString& start_folder) override;
  QString ChooseStyleSheetFile(QWidget* parent, const QString& start_folder) override;
  int RunModal(QDialog& dialog) override;
  std::optional<EditorFontChoice> ChooseFont(QWidget* parent,
                                             const EditorFontChoice& current) override;
  void ShowAbout(QWidget* parent, const TranslatorCredit& credit, DesktopOpener& opener) override;
  void ShowError(QWidget* parent, const QString& caption, const QString& message) override;
  TargetExistsAnswer AskTargetExists(QWidget* parent, const QString& target, bool batch) override;
  std::optional<QString> AskNewTargetName(QWidget* parent, const QString& bare_name) override;

 private:
  // Shared by every method; since it is a reference, changes to the referenced texts show in
  // dialogs opened afterwards.
  const InterfaceTexts& texts_;
};

}  // namespace vellicor
