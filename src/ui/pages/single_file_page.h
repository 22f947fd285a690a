#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "i18n/interface_texts.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vellicor {

class LinkLabel;
struct Settings;
struct SingleFileResult;
class UserDialogs;

// The Single File page: the source and target of one conversion, the tip of
// the day and the link to the web site. Choosing a file remembers its folder
// in the settings; the target follows the source as the settings say.
class SingleFilePage : public QWidget {
  Q_OBJECT

 public:
  // `documents_folder` (with a trailing separator) is where the file
  // dialogs start when the settings name no usable folder; `start` is the
  // Start Conversion command the page's button shows.
  SingleFilePage(Settings& settings, UserDialogs& dialogs, std::string documents_folder,
                 QAction* start, QWidget* parent = nullptr);

  void ApplyTexts(const InterfaceTexts& texts);

  // The file dialogs of Open File and Save File as.
  void ChooseInputFile();
  void ChooseOutputFile();

  // Puts one source on the page: target beside it, blanks kept.
  void TakeOver(const QString& path);

  QString SourcePath() const;
  // The target as typed or chosen, shown in the output field.
  QString OutputPath() const;
  // The file the job writes: the output field's name completed by the
  // settings' output folder and the source.
  QString TargetPath() const;

  bool HasSource() const { return !SourcePath().isEmpty(); }
  bool SourceIsFile() const;
  bool TargetNamed() const { return !OutputPath().isEmpty(); }

  // "Convert again when the source changes": off at start (the choice is
  // not kept in the settings, so no conversion starts unasked at the next
  // start of the program).
  bool ConvertOnSave() const;

  // Whether the last run wrote the named output, and it is there to view.
  bool OutputReady() const { return output_ready_; }
  bool OutputViewable() const;

  // Shows what a run did: the target as it was written (perhaps renamed),
  // and whether it may be viewed. Returns the file name of a written target
  // (for the status notice), or an empty text.
  QString ShowRunResult(const SingleFileResult& result);

  // Puts a tip into the tip box; `enabled` false greys the box out.
  void ShowTip(const QString& text, bool enabled);

  // The controls in the order Tab walks them, and the ones Enter presses.
  std::vector<QWidget*> TabOrder() const;
  std::vector<QAbstractButton*> Buttons() const;
  // The tip's labels, which only take the focus by a click.
  std::vector<QWidget*> TipLabels() const;
  QWidget* FirstControl() const;

 signals:
  // A source was chosen, dropped or given on the command line.
  void sourceTaken();
  // A target was chosen with Save File as.
  void targetChosen();
  // The output field changed, by typing or by the program.
  void outputEdited();
  void webSiteClicked();
  // "Convert again when the source changes" was switched.
  void convertOnSaveToggled(bool on);
  // Chosen files that are not taken (not text); the window names them.
  void sourcesNotTaken(const QStringList& paths);

 private:
  void BuildFileRows(QVBoxLayout* layout, QAction* start);
  void BuildTipBox(QVBoxLayout* layout);
  void BuildLinkRow(QVBoxLayout* layout);

  Settings& settings_;
  UserDialogs& dialogs_;
  std::string documents_folder_;

  // The source and target rows and the Start button.
  QLabel* input_file_label_ = nullptr;
  QLineEdit* input_file_edit_ = nullptr;
  QPushButton* browse_input_button_ = nullptr;
  QLabel* output_file_label_ = nullptr;
  QLineEdit* output_file_edit_ = nullptr;
  QPushButton* browse_output_button_ = nullptr;
  QToolButton* convert_button_ = nullptr;
  QCheckBox* convert_on_save_ = nullptr;
  // The tip of the day.
  QGroupBox* tip_box_ = nullptr;
  QLabel* tip_picture_ = nullptr;
  QLabel* tip_text_ = nullptr;
  // The link to the web site.
  QLabel* web_site_prompt_ = nullptr;
  LinkLabel* web_site_link_ = nullptr;

  bool output_ready_ = false;  // the last run wrote the named output
};

}  // namespace vellicor
