#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/run_context.h"
#include "engine/settings.h"
#include "i18n/interface_texts.h"
#include "ui/keyboard/focus_cycle.h"

class QAbstractButton;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace vellicor {

class DesktopOpener;
class MoreFormattingGroup;
class PreviewPageFolder;
class ReplacementList;
enum class TemplateError;
class UserDialogs;

// What the Options dialog works with besides the settings it edits.
struct OptionsServices {
  const InterfaceTexts& texts;
  // The languages found at start-up: file names and the rows shown for them,
  // both starting with "English (internal)".
  const std::vector<std::string>& language_names;
  const std::vector<std::string>& language_captions;
  UserDialogs& dialogs;
  DesktopOpener& opener;
  PreviewPageFolder& preview_folder;
  QString program_directory;  // with a trailing separator
  QString message_caption;    // the main window's caption, the title of messages
  QString language_tag{};     // the interface language: the help page, the preview's lang
};

// The one place where the user edits the settings: three pages (General,
// Formatting, Processing) and OK, By Default and Cancel. Built for one use:
// filled from the settings, shown modally, and read back with ApplyTo when it
// was accepted. Cancel changes nothing.
class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OptionsDialog(const OptionsServices& services, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  // Fills every control from `settings`, enables them for the conversion
  // mode of `run` (and the Text Block's Transform To index `transform_to`),
  // and shows page `page` (0..2) first. `run` also gives the output flavour
  // the template preview converts with.
  void Fill(const Settings& settings, const RunContext& run, int transform_to, int page);

  // The page shown now, 0..2.
  int CurrentPage() const;

  // Writes the accepted choices into `settings`: every check box and radio
  // button, Language, TemplateFile and Template (on only when the file
  // exists), Encoding, and the replacements as OK rebuilt them; the
  // charset declaration of `run` follows the encoding choice.
  void ApplyTo(Settings& settings, RunContext& run) const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The check boxes that each show one switch of the settings, with it.
  std::vector<std::pair<QCheckBox*, bool Settings::*>> SettingChecks() const;

  // How a check box or radio button changed; only Autolink tells them apart.
  enum class Trigger { kClick, kEnter };
  // The rule that runs after a control changed, by a click or by Enter.
  struct ControlRule {
    QAbstractButton* control;
    std::function<void(Trigger)> run;
  };
  std::vector<ControlRule> ControlRules();
  void RunRule(const QAbstractButton* control, Trigger how) const;

  // Building: each page's controls, built into `page`, one page each.
  void BuildGeneralPage(QWidget* page);
  void BuildFormattingPage(QWidget* page);
  void BuildProcessingPage(QWidget* page);
  void CreateButtons();
  void ApplyTexts(const InterfaceTexts& texts);
  void BuildFocusCycle();

  // Filling.
  void FillLanguageList(const std::string& language);
  void EnableForMode(const Settings& settings, ConversionMode mode, int transform_to);

  // The rules between controls (ControlRules says which runs when).
  void OnParagraphsSelected();
  void OnFormatWithoutParagraphs();
  void OnDetectionSelected();
  void OnAutolinkChanged(Trigger how);
  void OnApplyTemplateChanged();
  void OnTemplatePathEdited();
  void OnUnorderedChanged();
  void OnBulletChanged();
  void OnPageChanged(int page);
  void SetDetectionEnabled(bool enabled);
  void SetSmartEnabled(bool enabled);
  void UpdatePreviewButton();
  void UpdateRowButtons();

  // The buttons.
  void Accept();
  void SetDefaults();
  void SetDefaultTemplate();
  void AddReplacement();
  void ModifyReplacement();
  void RemoveReplacement();
  void ShowHelp();

  // The template operations (options_template.cpp).
  void ChooseTemplate();
  void PreviewTemplate();
  void ResetTemplateControls();
  void ReportTemplateProblem(TemplateError kind, const QString& file);
  // Names a template file that was chosen but is not taken.
  void RefuseTemplate(TemplateError kind, const QString& file);
  Settings SettingsForPreview() const;
  // Titles, text formatting, detection and the encoding as the controls
  // show them.
  void ReadFormattingChoices(Settings& settings) const;

  // Keys.
  bool HandleKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers);
  void PressEnter(QWidget* control);
  void MoveFocus(bool forward);
  void MoveListSelection(QWidget* list, bool down);
  void ShowNeighbourPage(bool next);

  OptionsServices services_;
  Settings settings_;  // as filled; the fields the dialog does not show come from here
  TagSet tags_;
  bool shown_once_ = false;
  std::vector<std::string> accepted_replacements_;

  QTabWidget* pages_ = nullptr;

  // General.
  QGroupBox* program_group_ = nullptr;
  QCheckBox* remember_tab_ = nullptr;
  QCheckBox* remember_input_ = nullptr;
  QCheckBox* remember_output_ = nullptr;
  QCheckBox* open_in_browser_ = nullptr;
  QCheckBox* copy_to_clipboard_ = nullptr;
  QCheckBox* replace_spaces_ = nullptr;
  QGroupBox* language_group_ = nullptr;
  QLabel* languages_label_ = nullptr;
  QComboBox* language_list_ = nullptr;

  // Formatting.
  QGroupBox* titles_group_ = nullptr;
  QRadioButton* from_filenames_ = nullptr;
  QRadioButton* from_first_rows_ = nullptr;
  QGroupBox* formatting_group_ = nullptr;
  QRadioButton* paragraphs_ = nullptr;
  QRadioButton* line_breaks_ = nullptr;
  QRadioButton* preformatted_ = nullptr;
  QGroupBox* encoding_group_ = nullptr;
  QComboBox* encoding_list_ = nullptr;
  QGroupBox* detection_group_ = nullptr;
  QRadioButton* empty_rows_ = nullptr;
  QCheckBox* smart_ = nullptr;
  QLabel* smart_label_ = nullptr;
  QRadioButton* by_line_breaks_ = nullptr;
  QRadioButton* by_tabs_ = nullptr;
  QGroupBox* template_group_ = nullptr;
  QCheckBox* apply_template_ = nullptr;
  QLineEdit* template_path_ = nullptr;
  QPushButton* choose_template_ = nullptr;
  QPushButton* preview_ = nullptr;

  // Processing.
  QGroupBox* replace_group_ = nullptr;
  ReplacementList* replacement_list_ = nullptr;
  QToolButton* add_ = nullptr;
  QToolButton* modify_ = nullptr;
  QToolButton* remove_ = nullptr;
  QGroupBox* advanced_group_ = nullptr;
  QCheckBox* autolink_ = nullptr;
  QLabel* link_schemes_ = nullptr;
  QCheckBox* add_target_ = nullptr;
  QCheckBox* auto_ordered_ = nullptr;
  QCheckBox* auto_unordered_ = nullptr;
  QCheckBox* by149_ = nullptr;
  QCheckBox* by42_ = nullptr;
  QCheckBox* by45_ = nullptr;
  QCheckBox* autoline_ = nullptr;
  QCheckBox* autotabs_ = nullptr;
  MoreFormattingGroup* more_formatting_ = nullptr;

  // Buttons.
  QPushButton* help_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* by_default_ = nullptr;
  QPushButton* cancel_ = nullptr;

  // What each control's click and Enter run, and the Tab order: the
  // controls of the shown page, then OK, By Default and Cancel.
  std::vector<ControlRule> control_rules_;
  FocusCycle focus_cycle_;
};

}  // namespace vellicor
