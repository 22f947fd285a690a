// The Options dialog: its pages, filling, the rules between its controls,
// By Default and OK.
#include "ui/options/options_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "i18n/language_files.h"
#include "platform/qt_strings.h"
#include "ui/access/mnemonics.h"
#include "ui/common/icons.h"
#include "ui/common/qt_texts.h"
#include "ui/common/scrolling_page.h"
#include "ui/dialogs/help_page.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/options/more_formatting_group.h"
#include "ui/options/options_values.h"
#include "ui/options/replacement_editor.h"
#include "ui/options/replacement_list.h"

namespace vellicor {
namespace {

// The focus cycle's page of OK, By Default and Cancel, which every page
// shows.
constexpr int kEveryPage = -1;

// Creates a T parented to `parent` and gives it the object name that identifies it. Qt's object
// tree then deletes it with its parent; with a null parent, as for the page widgets, the caller
// must hand it to some owner.
template <typename T>
T* Named(QWidget* parent, const char* name) {
  auto* widget = new T(parent);
  widget->setObjectName(name);
  return widget;
}

// A titled group of `page` named `name`, kept in `group`; returns the layout
// of its contents.
template <typename Layout>
Layout* NewGroup(QWidget* page, const char* name, QGroupBox*& group) {
  // The group box is parented to `page`, and the new layout, built on the group, becomes the
  // group's own layout. The caller still has to add `group` to the page's layout, as each
  // Build*Page does.
  group = Named<QGroupBox>(page, name);
  return new Layout(group);
}

// The empty check comes before QFileInfo. QFileInfo::isFile is false for directories and missing
// paths, so a path that names a folder counts as no file.
bool NamesExistingFile(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

// The order of the steps matters. ApplyTexts, BuildFocusCycle and ControlRules dereference widgets
// that only the Build*Page calls and CreateButtons create, including more_formatting_. The
// push-button loop must also see every button already built.
OptionsDialog::OptionsDialog(const OptionsServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
  setObjectName("OptionsDialog");
  // The caption's help button is handled in event(), which opens the help page instead of What's
  // This mode.
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);

  pages_ = Named<QTabWidget>(this, "OptionsPages");
  // The position in this table is the tab index. ApplyTexts sets the tab texts by 0..2, and
  // BuildFocusCycle, Fill and OnPageChanged use the same numbers for General, Formatting and
  // Processing.
  const struct {
    const char* name;
    void (OptionsDialog::*build)(QWidget* page);
  } pages[] = {{"GeneralPage", &OptionsDialog::BuildGeneralPage},
               {"FormattingPage", &OptionsDialog::BuildFormattingPage},
               {"ProcessingPage", &OptionsDialog::BuildProcessingPage}};
  for (const auto& page : pages) {
    // Each page widget starts without a parent and is handed to the ScrollingPage that becomes the
    // tab.
    auto* widget = Named<QWidget>(nullptr, page.name);
    (this->*page.build)(widget);
    // Tabs start without text; ApplyTexts fills them in by index.
    pages_->addTab(new ScrollingPage(widget), QString());
  }
  // The pages change with the mouse or Ctrl+Tab; the focus stays on the
  // controls.
  pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
  pages_->setFocusPolicy(Qt::NoFocus);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  CreateButtons();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(help_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(by_default_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  // The dialog takes the size its texts need and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Enter is handled per control; no push button is a default button that
  // Enter in the template path or a list would press.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    // findChildren reaches push buttons inside every page as well, such as Choose Template,
    // Preview and those of the More Formatting group. This is why the loop runs only after all
    // pages and CreateButtons.
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // Sets every caption and then the mnemonics, which need the final captions.
  ApplyTexts(services_.texts);
  // Must follow the page building, because it reads more_formatting_->TabOrder() and installs this
  // dialog as event filter on each listed control.
  BuildFocusCycle();
  // Kept as a member so that RunRule can look a control up later.
  control_rules_ = ControlRules();
  for (const ControlRule& rule : control_rules_) {
    // QAbstractButton::clicked comes from user clicks, not from setChecked. Fill and SetDefaults
    // can therefore tick boxes without running these rules, and they set the enabled states
    // themselves.
    connect(rule.control, &QAbstractButton::clicked, this,
            [this, control = rule.control] { RunRule(control, Trigger::kClick); });
  }
  // Connected last. Fill also blocks this signal while it picks the first page, so the focus and
  // row selection of OnPageChanged only follow page changes made by the user.
  connect(pages_, &QTabWidget::currentChanged, this, &OptionsDialog::OnPageChanged);
}

OptionsDialog::~OptionsDialog() = default;

// Builds the program check boxes in a column, then the language row, with a stretch at the bottom
// to keep both groups at the top.
void OptionsDialog::BuildGeneralPage(QWidget* page) {
  auto* layout = new QVBoxLayout(page);

  auto* program = NewGroup<QVBoxLayout>(page, "ProgramSettingsGroup", program_group_);
  // Pairs of a member to fill and an object name; the order here is the top-to-bottom order on the
  // page.
  const std::pair<QCheckBox**, const char*> program_checks[] = {
      {&remember_tab_, "RememberTabCheck"},          {&remember_input_, "RememberInputCheck"},
      {&remember_output_, "RememberOutputCheck"},    {&open_in_browser_, "OpenInBrowserCheck"},
      {&copy_to_clipboard_, "CopyToClipboardCheck"}, {&replace_spaces_, "ReplaceSpacesCheck"}};
  for (const auto& [check, name] : program_checks) {
    *check = Named<QCheckBox>(program_group_, name);
    program->addWidget(*check);
  }
  layout->addWidget(program_group_);

  auto* language = NewGroup<QHBoxLayout>(page, "LanguageGroup", language_group_);
  languages_label_ = Named<QLabel>(language_group_, "LanguagesLabel");
  language_list_ = Named<QComboBox>(language_group_, "LanguageList");
  // The combo box widens to its longest language caption.
  language_list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The label's mnemonic moves the focus to the language list.
  languages_label_->setBuddy(language_list_);
  language->addWidget(languages_label_);
  language->addWidget(language_list_, 1);
  layout->addWidget(language_group_);
  layout->addStretch(1);
}

// Column 0 stacks Titles, Text Formatting and Encoding. Detection spans those three rows in column
// 1, Template spans both columns in row 3, and the stretch on row 4 takes any extra height.
void OptionsDialog::BuildFormattingPage(QWidget* page) {
  auto* grid = new QGridLayout(page);

  auto* titles = NewGroup<QVBoxLayout>(page, "TitlesGroup", titles_group_);
  from_filenames_ = Named<QRadioButton>(titles_group_, "FromFilenamesRadio");
  from_first_rows_ = Named<QRadioButton>(titles_group_, "FromFirstRowsRadio");
  titles->addWidget(from_filenames_);
  titles->addWidget(from_first_rows_);

  auto* formatting = NewGroup<QVBoxLayout>(page, "TextFormattingGroup", formatting_group_);
  paragraphs_ = Named<QRadioButton>(formatting_group_, "ParagraphsRadio");
  line_breaks_ = Named<QRadioButton>(formatting_group_, "LineBreaksRadio");
  preformatted_ = Named<QRadioButton>(formatting_group_, "PreformattedRadio");
  for (QWidget* radio : {paragraphs_, line_breaks_, preformatted_}) formatting->addWidget(radio);

  auto* encoding = NewGroup<QVBoxLayout>(page, "EncodingGroup", encoding_group_);
  encoding_list_ = Named<QComboBox>(encoding_group_, "EncodingList");
  // The encoding rows come from EncodingRows. Row 0's text is replaced in ApplyTexts, and ApplyTo
  // and ReadFormattingChoices treat row 0 as no charset.
  encoding_list_->addItems(EncodingRows());
  encoding->addWidget(encoding_list_);

  auto* detection = NewGroup<QVBoxLayout>(page, "DetectionGroup", detection_group_);
  empty_rows_ = Named<QRadioButton>(detection_group_, "EmptyRowsRadio");
  smart_ = Named<QCheckBox>(detection_group_, "SmartFormattingCheck");
  smart_label_ = Named<QLabel>(detection_group_, "SmartFormattingLabel");
  by_line_breaks_ = Named<QRadioButton>(detection_group_, "DetectLineBreaksRadio");
  by_tabs_ = Named<QRadioButton>(detection_group_, "DetectTabsRadio");
  detection->addWidget(empty_rows_);
  // The check box and its second line sit indented under Empty Rows, the
  // detection they refine.
  auto* smart_lines = new QVBoxLayout;
  // 20 pixels: about a radio button's width, so the lines start under the
  // caption of Empty Rows; the label's 22 lines its text up with the check
  // box's caption above it.
  smart_lines->setContentsMargins(20, 0, 0, 0);
  // No spacing, so the check box and the label below it read as one two-line caption.
  smart_lines->setSpacing(0);
  smart_lines->addWidget(smart_);
  smart_label_->setContentsMargins(22, 0, 0, 0);
  smart_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  smart_lines->addWidget(smart_label_);
  detection->addLayout(smart_lines);
  detection->addWidget(by_line_breaks_);
  detection->addWidget(by_tabs_);
  detection->addStretch(1);

  auto* templ = NewGroup<QGridLayout>(page, "TemplateGroup", template_group_);
  apply_template_ = Named<QCheckBox>(template_group_, "ApplyTemplateCheck");
  template_path_ = Named<QLineEdit>(template_group_, "TemplatePathEdit");
  // Room for a usual template path without scrolling.
  template_path_->setMinimumWidth(260);
  choose_template_ = Named<QPushButton>(template_group_, "ChooseTemplateButton");
  // The "..." caption is not translated; ApplyTexts gives the button an accessible name instead.
  choose_template_->setText("...");
  QFont bold = choose_template_->font();
  bold.setBold(true);
  choose_template_->setFont(bold);
  // As narrow as its "...." caption allows, plus room for the button frame.
  choose_template_->setMaximumWidth(choose_template_->fontMetrics().horizontalAdvance("....") + 16);
  preview_ = Named<QPushButton>(template_group_, "PreviewButton");
  // Apply Template takes the whole first row; the path, the chooser and Preview share the second.
  templ->addWidget(apply_template_, 0, 0, 1, 3);
  templ->addWidget(template_path_, 1, 0);
  templ->addWidget(choose_template_, 1, 1);
  templ->addWidget(preview_, 1, 2);

  grid->addWidget(titles_group_, 0, 0);
  grid->addWidget(formatting_group_, 1, 0);
  grid->addWidget(encoding_group_, 2, 0);
  grid->addWidget(detection_group_, 0, 1, 3, 1);
  grid->addWidget(template_group_, 3, 0, 1, 2);
  grid->setRowStretch(4, 1);

  // textEdited fires only on edits by the user, not on setText. Fill and SetDefaultTemplate change
  // the path with setText, so they update Preview themselves.
  connect(template_path_, &QLineEdit::textEdited, this, &OptionsDialog::OnTemplatePathEdited);
  connect(choose_template_, &QPushButton::clicked, this, &OptionsDialog::ChooseTemplate);
  connect(preview_, &QPushButton::clicked, this, &OptionsDialog::PreviewTemplate);
}

// The page is a vertical layout: a row holding Replace Symbols (stretch 1) and Advanced, with the
// More Formatting group beneath it.
void OptionsDialog::BuildProcessingPage(QWidget* page) {
  auto* page_layout = new QVBoxLayout(page);
  auto* layout = new QHBoxLayout;
  page_layout->addLayout(layout);

  auto* replace = NewGroup<QHBoxLayout>(page, "ReplaceSymbolsGroup", replace_group_);
  replacement_list_ = Named<ReplacementList>(replace_group_, "ReplacementList");
  auto* icons = new QVBoxLayout;
  add_ = Named<QToolButton>(replace_group_, "AddReplacementButton");
  modify_ = Named<QToolButton>(replace_group_, "ModifyReplacementButton");
  remove_ = Named<QToolButton>(replace_group_, "RemoveReplacementButton");
  add_->setIcon(ToolbarIcon("row-add"));
  modify_->setIcon(ToolbarIcon("row-modify"));
  remove_->setIcon(ToolbarIcon("row-remove"));
  for (QToolButton* button : {add_, modify_, remove_}) {
    // Smaller than the main toolbar's 24, to fit the list's row height.
    button->setIconSize(QSize(20, 20));
    // Tool buttons take the focus by Tab and by click, so they can be reached through the focus
    // cycle.
    button->setFocusPolicy(Qt::StrongFocus);
    icons->addWidget(button);
  }
  icons->addStretch(1);
  // The list keeps its own height at the top of the group instead of stretching to the button
  // column.
  replace->addWidget(replacement_list_, 1, Qt::AlignTop);
  replace->addLayout(icons);

  auto* advanced = NewGroup<QVBoxLayout>(page, "AdvancedGroup", advanced_group_);
  autolink_ = Named<QCheckBox>(advanced_group_, "AutolinkCheck");
  link_schemes_ = Named<QLabel>(advanced_group_, "LinkSchemesLabel");
  // The scheme list is shown as it stands in every interface language.
  link_schemes_->setText("(http:, https:, ftp:, gopher:, mailto:, news:)");
  // Under the check box's caption (a box's width and its gap).
  link_schemes_->setContentsMargins(22, 0, 0, 0);
  add_target_ = Named<QCheckBox>(advanced_group_, "AddTargetCheck");
  auto_ordered_ = Named<QCheckBox>(advanced_group_, "AutoOrderedCheck");
  auto_unordered_ = Named<QCheckBox>(advanced_group_, "AutoUnorderedCheck");
  by149_ = Named<QCheckBox>(advanced_group_, "By149Check");
  by42_ = Named<QCheckBox>(advanced_group_, "By42Check");
  by45_ = Named<QCheckBox>(advanced_group_, "By45Check");
  // by149_ takes its caption from BulletCaption, while by42_ and by45_ use the literal characters
  // set just below. ApplyTexts builds all three accessible names from these captions.
  by149_->setText(BulletCaption());
  by42_->setText("*");
  by45_->setText("-");
  autoline_ = Named<QCheckBox>(advanced_group_, "AutolineCheck");
  autotabs_ = Named<QCheckBox>(advanced_group_, "AutotabsCheck");
  advanced->addWidget(autolink_);
  advanced->addWidget(link_schemes_);
  auto* target_row = new QHBoxLayout;
  // Indented under Autolink, the choice it refines (as the smart lines).
  target_row->setContentsMargins(20, 0, 0, 0);
  target_row->addWidget(add_target_);
  advanced->addLayout(target_row);
  advanced->addWidget(auto_ordered_);
  advanced->addWidget(auto_unordered_);
  auto* bullets = new QHBoxLayout;
  // Indented under Auto Unordered, the choice they refine.
  bullets->setContentsMargins(20, 0, 0, 0);
  for (QCheckBox* bullet : {by149_, by42_, by45_}) bullets->addWidget(bullet);
  bullets->addStretch(1);
  advanced->addLayout(bullets);
  advanced->addWidget(autoline_);
  advanced->addWidget(autotabs_);
  advanced->addStretch(1);

  layout->addWidget(replace_group_, 1);
  layout->addWidget(advanced_group_);
  // The additions to the pages, under the detections they build on.
  more_formatting_ = new MoreFormattingGroup(services_.dialogs, services_.program_directory, page);
  page_layout->addWidget(more_formatting_);

  connect(add_, &QToolButton::clicked, this, &OptionsDialog::AddReplacement);
  connect(modify_, &QToolButton::clicked, this, &OptionsDialog::ModifyReplacement);
  connect(remove_, &QToolButton::clicked, this, &OptionsDialog::RemoveReplacement);
  // A click on a row enables Modify and Remove, a click beside the rows
  // disables them.
  connect(replacement_list_, &ReplacementList::released, this, [this](bool on_row) {
    modify_->setEnabled(on_row);
    remove_->setEnabled(on_row);
  });
}

// Help takes the focus only by click, so Tab passes it by; it is also missing from the focus
// cycle.
void OptionsDialog::CreateButtons() {
  help_ = Named<QPushButton>(this, "OptionsHelpButton");
  ok_ = Named<QPushButton>(this, "OptionsOkButton");
  by_default_ = Named<QPushButton>(this, "ByDefaultButton");
  cancel_ = Named<QPushButton>(this, "OptionsCancelButton");
  help_->setFocusPolicy(Qt::ClickFocus);
  connect(help_, &QPushButton::clicked, this, &OptionsDialog::ShowHelp);
  // F1 is an action on the dialog itself, so it opens help wherever the focus is inside the
  // dialog.
  auto* help_key = new QAction(this);
  help_key->setShortcut(QKeySequence(Qt::Key_F1));
  connect(help_key, &QAction::triggered, this, &OptionsDialog::ShowHelp);
  addAction(help_key);
  // OK goes through Accept, which saves the replacement rows before the dialog closes.
  connect(ok_, &QPushButton::clicked, this, &OptionsDialog::Accept);
  connect(by_default_, &QPushButton::clicked, this, &OptionsDialog::SetDefaults);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Every caption comes from `texts`. Fixed parts, like the HTML tag names and "OK", are joined on
// unchanged.
void OptionsDialog::ApplyTexts(const InterfaceTexts& texts) {
  auto text = [&](Text number) { return Tr(texts, number); };
  setWindowTitle(text(Text::kOptions));
  pages_->setTabText(0, text(Text::kGeneralPage));
  pages_->setTabText(1, text(Text::kFormattingPage));
  pages_->setTabText(2, text(Text::kProcessingPage));

  program_group_->setTitle(text(Text::kProgramSettingsGroup));
  remember_tab_->setText(text(Text::kRememberLastTab));
  remember_input_->setText(text(Text::kRememberInputDirectory));
  remember_output_->setText(text(Text::kRememberOutputDirectory));
  open_in_browser_->setText(text(Text::kOpenOutputInBrowser));
  copy_to_clipboard_->setText(text(Text::kCopyOutputToClipboard));
  replace_spaces_->setText(text(Text::kReplaceSpacesInNames));
  language_group_->setTitle(text(Text::kInterfaceLanguageGroup));
  languages_label_->setText(text(Text::kLanguagesLabel));

  titles_group_->setTitle(text(Text::kGenerateTitlesGroup));
  from_filenames_->setText(text(Text::kTitlesFromFilenames));
  from_first_rows_->setText(text(Text::kTitlesFromFirstRows));
  formatting_group_->setTitle(text(Text::kTextFormattingGroup));
  paragraphs_->setText(text(Text::kFormatWithParagraphs) + " (<P>)");
  line_breaks_->setText(text(Text::kFormatWithLineBreaks) + " (<BR>)");
  preformatted_->setText(text(Text::kPreformattedText) + " (<PRE>)");
  encoding_group_->setTitle(text(Text::kHtmlEncodingGroup));
  // Row 0 stands for no character set; the others are charset names.
  encoding_list_->setItemText(0, text(Text::kNone));
  detection_group_->setTitle(text(Text::kAutodetectByLabel));
  empty_rows_->setText(text(Text::kDetectEmptyRows));
  // The translated caption is split in two: the first part goes on the check box, the second on
  // the label under it.
  const SplitCaption smart = SplitSmartCaption(text(Text::kSmartFormatting));
  smart_->setText(smart.first);
  smart_label_->setText(smart.second);
  by_line_breaks_->setText(text(Text::kDetectLineBreaks));
  by_tabs_->setText(text(Text::kDetectTabSymbols));
  template_group_->setTitle(text(Text::kSelectTemplateGroup));
  apply_template_->setText(text(Text::kApplyTemplate));
  preview_->setText(text(Text::kPreview));

  replace_group_->setTitle(text(Text::kReplaceSymbolsGroup));
  replacement_list_->setHeaderLabels({text(Text::kSymbolColumn), text(Text::kReplaceWithColumn)});
  add_->setToolTip(text(Text::kAdd));
  modify_->setToolTip(text(Text::kModify));
  remove_->setToolTip(text(Text::kRemove));
  // Controls without a caption of their own (or with a part of one) are
  // named for assistive technology.
  replacement_list_->setAccessibleName(text(Text::kReplaceSymbolsGroup));
  add_->setAccessibleName(text(Text::kAdd));
  modify_->setAccessibleName(text(Text::kModify));
  remove_->setAccessibleName(text(Text::kRemove));
  choose_template_->setAccessibleName(text(Text::kSelectTemplateGroup));
  template_path_->setAccessibleName(text(Text::kTemplatePathName));
  // The visible caption holds only the first part, so the accessible name gets the whole text.
  smart_->setAccessibleName(text(Text::kSmartFormatting));
  for (QCheckBox* bullet : {by149_, by42_, by45_}) {
    // Uses each box's current caption, set in BuildProcessingPage. The kBulletName message is
    // formatted with "*" for by42_, for example.
    bullet->setAccessibleName(FormatQtMessage(text(Text::kBulletName), bullet->text()));
  }
  advanced_group_->setTitle(text(Text::kAdvancedGroup));
  autolink_->setText(text(Text::kAutodetectLinks));
  add_target_->setText(text(Text::kOpenLinksInNewWindow));
  auto_ordered_->setText(text(Text::kAutodetectOrderedLists));
  auto_unordered_->setText(text(Text::kAutodetectUnorderedListsBy));
  // The rule characters and "<HR>" sit between two translated parts.
  autoline_->setText(text(Text::kConvertRulesLike) + " -, _, =, * " + text(Text::kConvertRulesTo) +
                     " <HR>");
  autotabs_->setText(text(Text::kConvertTabs));
  // The group sets its own captions before the mnemonics below are assigned.
  more_formatting_->ApplyTexts(texts);

  help_->setText(text(Text::kHelpMenu));
  ok_->setText("OK");
  by_default_->setText(text(Text::kByDefault));
  cancel_->setText(text(Text::kCancel));
  // Runs last, once every caption in the dialog, including the More Formatting group, is final.
  AssignMnemonics(this);
}

void OptionsDialog::BuildFocusCycle() {
  // Each control with its page.
  const std::pair<QWidget*, int> order[] = {
      {remember_tab_, 0},
      {remember_input_, 0},
      {remember_output_, 0},
      {open_in_browser_, 0},
      {copy_to_clipboard_, 0},
      {replace_spaces_, 0},
      {language_list_, 0},
      {from_filenames_, 1},
      {from_first_rows_, 1},
      {paragraphs_, 1},
      {line_breaks_, 1},
      {preformatted_, 1},
      {encoding_list_, 1},
      {empty_rows_, 1},
      {smart_, 1},
      {by_line_breaks_, 1},
      {by_tabs_, 1},
      {apply_template_, 1},
      {template_path_, 1},
      {choose_template_, 1},
      {preview_, 1},
      {replacement_list_, 2},
      {add_, 2},
      {modify_, 2},
      {remove_, 2},
      {autolink_, 2},
      {add_target_, 2},
      {auto_ordered_, 2},
      {auto_unordered_, 2},
      {by149_, 2},
      {by42_, 2},
      {by45_, 2},
      {autoline_, 2},
      {autotabs_, 2},
      {ok_, kEveryPage},
      {by_default_, kEveryPage},
      {cancel_, kEveryPage},
  };
  // The More Formatting group ends the third page, before the three buttons.
  std::vector<std::pair<QWidget*, int>> cycle(std::begin(order), std::end(order) - 3);
  // The list has 37 entries (7 on page 0, 14 on page 1, 13 on page 2 and the 3 buttons). With N
  // controls from More Formatting, the cycle holds 34 + N + 3 entries, with the buttons at the
  // end.
  for (QWidget* control : more_formatting_->TabOrder()) cycle.emplace_back(control, 2);
  cycle.insert(cycle.end(), std::end(order) - 3, std::end(order));
  for (const auto& [control, page] : cycle) {
    // The three buttons keep an empty function; the other controls count as shown only while their
    // page is the current tab.
    std::function<bool()> shown;
    if (page != kEveryPage) shown = [this, page = page] { return CurrentPage() == page; };
    focus_cycle_.Append(control, std::move(shown));
    // The dialog's eventFilter then sees the key events of every control in the cycle.
    control->installEventFilter(this);
  }
}

// One table serves both Fill and ApplyTo, so a pair added here is both filled and written back.
// The setting behind each box is named as it stands, such as SetMode for remember_tab_ and
// FormatIntoP for smart_.
std::vector<std::pair<QCheckBox*, bool Settings::*>> OptionsDialog::SettingChecks() const {
  return {
      {remember_tab_, &Settings::SetMode},
      {remember_input_, &Settings::RemInDir},
      {remember_output_, &Settings::RemOutDir},
      {open_in_browser_, &Settings::Browse},
      {copy_to_clipboard_, &Settings::AutoCopyToClipboard},
      {replace_spaces_, &Settings::ReplaceSpaceInNames},
      {smart_, &Settings::FormatIntoP},
      {autolink_, &Settings::Autolink},
      {add_target_, &Settings::AddTarget},
      {auto_ordered_, &Settings::AutoOrdered},
      {auto_unordered_, &Settings::AutoUnordered},
      {by149_, &Settings::By149},
      {by42_, &Settings::By42},
      {by45_, &Settings::By45},
      {autoline_, &Settings::Autoline},
      {autotabs_, &Settings::Autotabs},
  };
}

void OptionsDialog::Fill(const Settings& settings, const RunContext& run, int transform_to,
                         int page) {
  // Kept whole; the fields the dialog does not show come from this copy.
  settings_ = settings;
  tags_ = run.Tags;

  // Refilling leaves no row selected, so Modify and Remove start disabled.
  replacement_list_->Fill(settings.Replacements);
  modify_->setEnabled(false);
  remove_->setEnabled(false);
  encoding_list_->setCurrentIndex(EncodingRowOf(settings.Encoding));
  FillLanguageList(settings.Language);
  {
    // Without the blocker, currentChanged would run OnPageChanged, moving the focus and selecting
    // list rows while the dialog is still being filled.
    const QSignalBlocker quiet(pages_);
    // Out-of-range pages are clamped: 5 shows page 2 and -1 shows page 0.
    pages_->setCurrentIndex(qBound(0, page, 2));
  }

  // setChecked emits no clicked signal, so no rule runs here; EnableForMode sets the enabled
  // states afterwards.
  for (const auto& [check, value] : SettingChecks()) check->setChecked(settings.*value);
  (settings.TitleName ? from_filenames_ : from_first_rows_)->setChecked(true);
  // Both lists in the order of their codes.
  QRadioButton* formats[] = {paragraphs_, line_breaks_, preformatted_};
  // The value is clamped into the array's range, so a Format code above kFormatPreformatted
  // selects preformatted_. The same holds for Detect, where a code above kDetectTabs selects
  // by_tabs_.
  formats[qBound(kFormatParagraphs, settings.Format, kFormatPreformatted)]->setChecked(true);
  QRadioButton* detections[] = {by_line_breaks_, empty_rows_, by_tabs_};
  detections[qBound(kDetectEveryLine, settings.Detect, kDetectTabs)]->setChecked(true);
  apply_template_->setChecked(settings.Template);
  template_path_->setText(ToQt(settings.TemplateFile));
  more_formatting_->Fill(settings);
  // New windows open in a new window only where links are made at all.
  add_target_->setChecked(settings.Autolink && settings.AddTarget);
  add_target_->setEnabled(settings.Autolink);

  // Comes last, because it reads the Apply Template box that was just filled.
  EnableForMode(settings, run.ConversionMode, transform_to);
}

void OptionsDialog::FillLanguageList(const std::string& language) {
  language_list_->clear();
  // Row 0 is kEnglishInternal whatever captions[0] holds; the captions fill rows 1 and up.
  language_list_->addItem(ToQt(std::string(kEnglishInternal)));
  for (std::size_t i = 1; i < services_.language_captions.size(); ++i) {
    language_list_->addItem(ToQt(services_.language_captions[i]));
  }
  for (std::size_t i = 0; i < services_.language_names.size(); ++i) {
    // The row is the index of the matching name. The count check keeps a names list longer than
    // the captions from selecting a row that does not exist.
    if (services_.language_names[i] == language && static_cast<int>(i) < language_list_->count()) {
      language_list_->setCurrentIndex(static_cast<int>(i));
      return;
    }
  }
  // An unknown or empty language falls back to row 0.
  language_list_->setCurrentIndex(0);
}

// Controls are only disabled here, not re-enabled. The dialog relies on starting fresh, with
// everything enabled, before its one Fill.
void OptionsDialog::EnableForMode(const Settings& settings, ConversionMode mode, int transform_to) {
  const bool editor_mode = mode == ConversionMode::TextBlock || mode == ConversionMode::TableToHtml;
  if (editor_mode) {
    // Disabling a group disables everything in it.
    for (QWidget* group :
         {titles_group_, formatting_group_, encoding_group_, detection_group_, template_group_}) {
      group->setEnabled(false);
    }
  }
  // Transform To indexes 2 and 3 of the Text Block mode turn off the list detections and their
  // bullets.
  if (mode == ConversionMode::TextBlock && (transform_to == 2 || transform_to == 3)) {
    for (QWidget* box : {auto_ordered_, auto_unordered_, by149_, by42_, by45_}) {
      box->setEnabled(false);
    }
  }
  if (mode == ConversionMode::TableToHtml) {
    for (QWidget* box :
         {autotabs_, auto_ordered_, autoline_, auto_unordered_, by149_, by42_, by45_}) {
      box->setEnabled(false);
    }
  }
  // In the two editor modes the detection group is already disabled, and with it the Smart
  // Formatting box inside it.
  if (!editor_mode) SetSmartEnabled(settings.Detect == kDetectEmptyRows);

  // The path and its chooser follow the Apply Template box; in editor modes the disabled template
  // group overrides them.
  const bool apply = apply_template_->isChecked();
  template_path_->setEnabled(apply);
  choose_template_->setEnabled(apply);
  UpdatePreviewButton();
}

int OptionsDialog::CurrentPage() const {
  return pages_->currentIndex();
}

void OptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show does this work; showing the dialog again leaves the controls as the user
  // left them.
  if (shown_once_) return;
  shown_once_ = true;
  // The detection follows the formatting choice as the dialog appears.
  if (paragraphs_->isEnabled() && paragraphs_->isChecked()) {
    SetDetectionEnabled(true);
  } else {
    SetDetectionEnabled(false);
    SetSmartEnabled(false);
  }
  // The column is fitted once the dialog is on screen.
  replacement_list_->FitReplaceWithColumn();
  // The first control of the shown page starts with the focus; OK when the
  // page has none enabled (the buttons come last in the cycle).
  if (QWidget* first = focus_cycle_.Step(nullptr, false)) first->setFocus(Qt::OtherFocusReason);
}

bool OptionsDialog::event(QEvent* event) {
  // The help button in the caption, where the window manager shows one.
  if (event->type() == QEvent::EnterWhatsThisMode) {
    ShowHelp();
    // Returning true consumes the event, so QDialog does not enter What's This mode.
    return true;
  }
  return QDialog::event(event);
}

// ---- The rules between controls -------------------------------------------

std::vector<OptionsDialog::ControlRule> OptionsDialog::ControlRules() {
  // Wraps a handler that ignores how the control changed; only Autolink receives the Trigger.
  auto rule = [this](void (OptionsDialog::*on_change)()) {
    return [this, on_change](Trigger) { (this->*on_change)(); };
  };
  return {
      {paragraphs_, rule(&OptionsDialog::OnParagraphsSelected)},
      {line_breaks_, rule(&OptionsDialog::OnFormatWithoutParagraphs)},
      {preformatted_, rule(&OptionsDialog::OnFormatWithoutParagraphs)},
      {empty_rows_, rule(&OptionsDialog::OnDetectionSelected)},
      {by_line_breaks_, rule(&OptionsDialog::OnDetectionSelected)},
      {by_tabs_, rule(&OptionsDialog::OnDetectionSelected)},
      {apply_template_, rule(&OptionsDialog::OnApplyTemplateChanged)},
      {autolink_, [this](Trigger how) { OnAutolinkChanged(how); }},
      {auto_unordered_, rule(&OptionsDialog::OnUnorderedChanged)},
      {by149_, rule(&OptionsDialog::OnBulletChanged)},
      {by42_, rule(&OptionsDialog::OnBulletChanged)},
      {by45_, rule(&OptionsDialog::OnBulletChanged)},
  };
}

// A linear search by pointer; a control without a rule does nothing.
void OptionsDialog::RunRule(const QAbstractButton* control, Trigger how) const {
  const auto found =
      std::find_if(control_rules_.begin(), control_rules_.end(),
                   [control](const ControlRule& rule) { return rule.control == control; });
  if (found != control_rules_.end()) found->run(how);
}

void OptionsDialog::SetDetectionEnabled(bool enabled) {
  detection_group_->setEnabled(enabled);
  // The radios are set one by one as well, because a child disabled on its own stays disabled when
  // only its group is enabled again.
  for (QWidget* radio : {empty_rows_, by_line_breaks_, by_tabs_}) radio->setEnabled(enabled);
}

// The label holds the second line of the caption, so it greys out together with the box.
void OptionsDialog::SetSmartEnabled(bool enabled) {
  smart_->setEnabled(enabled);
  smart_label_->setEnabled(enabled);
}

void OptionsDialog::OnParagraphsSelected() {
  SetDetectionEnabled(true);
  // Smart Formatting is offered only when neither of the other detections is checked, that is,
  // with Empty Rows (or nothing) selected.
  SetSmartEnabled(!by_line_breaks_->isChecked() && !by_tabs_->isChecked());
}

void OptionsDialog::OnFormatWithoutParagraphs() {
  SetDetectionEnabled(false);
  SetSmartEnabled(false);
}

void OptionsDialog::OnDetectionSelected() {
  SetSmartEnabled(empty_rows_->isChecked());
}

void OptionsDialog::OnAutolinkChanged(Trigger how) {
  const bool on = autolink_->isChecked();
  add_target_->setEnabled(on);
  // Enabling follows the box for both triggers, but New Window is unticked only when Autolink was
  // turned off by a click.
  if (!on && how == Trigger::kClick) add_target_->setChecked(false);
}

void OptionsDialog::OnApplyTemplateChanged() {
  const bool on = apply_template_->isChecked();
  template_path_->setEnabled(on);
  choose_template_->setEnabled(on);
  UpdatePreviewButton();
}

void OptionsDialog::OnTemplatePathEdited() {
  UpdatePreviewButton();
}

void OptionsDialog::UpdatePreviewButton() {
  // The button needs the box ticked and an existing file. A ticked box with an empty path, or a
  // path naming a folder, leaves Preview disabled.
  preview_->setEnabled(apply_template_->isChecked() && NamesExistingFile(template_path_->text()));
}

void OptionsDialog::OnUnorderedChanged() {
  // Ticking turns on by149_ only and leaves the other two bullets as they were; unticking clears
  // all three.
  if (auto_unordered_->isChecked()) {
    by149_->setChecked(true);
  } else {
    for (QCheckBox* bullet : {by149_, by42_, by45_}) bullet->setChecked(false);
  }
}

void OptionsDialog::OnBulletChanged() {
  const bool any = by149_->isChecked() || by42_->isChecked() || by45_->isChecked();
  // setChecked emits no clicked, so this does not run OnUnorderedChanged in turn. Unticking the
  // last ticked bullet unticks Auto Unordered.
  auto_unordered_->setChecked(any);
}

void OptionsDialog::OnPageChanged(int page) {
  switch (page) {
    case 0:
      remember_tab_->setFocus(Qt::TabFocusReason);
      break;
    case 1:
      (from_filenames_->isEnabled() ? static_cast<QWidget*>(from_filenames_) : ok_)
          ->setFocus(Qt::TabFocusReason);
      break;
    default:
      replacement_list_->setFocus(Qt::TabFocusReason);
      // The focus moves to the list and its first row is selected when there is one, so
      // UpdateRowButtons below can enable Modify and Remove.
      if (replacement_list_->topLevelItemCount() > 0) {
        replacement_list_->setCurrentItem(replacement_list_->topLevelItem(0));
      }
      break;
  }
  UpdateRowButtons();
}

void OptionsDialog::UpdateRowButtons() {
  // Modify and Remove act on exactly one selected row; no selection or several rows disable both.
  const bool one = replacement_list_->HasOneSelectedRow();
  modify_->setEnabled(one);
  remove_->setEnabled(one);
}

// ---- The buttons ------------------------------------------------------------

void OptionsDialog::Accept() {
  // ApplyTo writes this copy, not the list. Only this method fills it, so ApplyTo after Cancel
  // would write an empty replacement list.
  accepted_replacements_ = replacement_list_->Entries();
  accept();
}

void OptionsDialog::ApplyTo(Settings& settings, RunContext& run) const {
  settings.Language = LanguageOfRow(language_list_->currentText());
  // Every check box is read, enabled or not.
  for (const auto& [check, value] : SettingChecks()) settings.*value = check->isChecked();
  ReadFormattingChoices(settings);
  settings.TemplateFile = ToStd(template_path_->text());
  // TemplateFile keeps the path as typed, while Template is on only when that path names an
  // existing file.
  settings.Template = apply_template_->isChecked() && NamesExistingFile(template_path_->text());
  settings.Replacements = accepted_replacements_;
  more_formatting_->ApplyTo(settings);
  // Row 0 is the no-charset row, so only another row asks for a charset declaration.
  run.DeclareCharset = encoding_list_->currentIndex() > 0;
}

void OptionsDialog::ReadFormattingChoices(Settings& settings) const {
  settings.TitleName = from_filenames_->isChecked();
  // A fall-through picks the last choice: with neither Paragraphs nor Line Breaks checked,
  // Preformatted is written even if no radio is checked.
  settings.Format = paragraphs_->isChecked()    ? kFormatParagraphs
                    : line_breaks_->isChecked() ? kFormatLineBreaks
                                                : kFormatPreformatted;
  // Line Breaks is tested first; Tabs is written when neither of the other two detections is
  // checked.
  settings.Detect = by_line_breaks_->isChecked() ? kDetectEveryLine
                    : empty_rows_->isChecked()   ? kDetectEmptyRows
                                                 : kDetectTabs;
  // Row 0 is stored as "none"; other rows go through CharsetOfEncodingRow on the row's text.
  settings.Encoding = encoding_list_->currentIndex() > 0
                          ? ToStd(CharsetOfEncodingRow(encoding_list_->currentText()))
                          : "none";
}

void OptionsDialog::SetDefaults() {
  // setChecked runs no rules, so the enabled states that follow from these defaults are set by
  // hand at the end.
  remember_tab_->setChecked(true);
  remember_input_->setChecked(false);
  remember_output_->setChecked(false);
  open_in_browser_->setChecked(false);
  copy_to_clipboard_->setChecked(true);
  replace_spaces_->setChecked(false);
  from_filenames_->setChecked(true);
  paragraphs_->setChecked(true);
  empty_rows_->setChecked(true);
  smart_->setChecked(true);
  encoding_list_->setCurrentIndex(0);
  // Handled apart, since the box may stay unticked when no template file exists.
  SetDefaultTemplate();
  for (QCheckBox* box :
       {autolink_, add_target_, auto_ordered_, auto_unordered_, by149_, autoline_, autotabs_}) {
    box->setChecked(true);
  }
  // Links are on again, so their new-window choice is offered again.
  add_target_->setEnabled(true);
  // Only by149_ stays ticked among the bullets, as OnUnorderedChanged would leave them after
  // ticking Auto Unordered.
  by42_->setChecked(false);
  by45_->setChecked(false);
  more_formatting_->SetDefaults();
  // The defaults replace the whole list, and no row is selected afterwards, so UpdateRowButtons
  // disables Modify and Remove.
  replacement_list_->Fill(DefaultReplacements());
  replacement_list_->FitReplaceWithColumn();
  UpdateRowButtons();

  // Paragraphs and Empty Rows are now checked, so the detection and the Smart Formatting box are
  // offered again.
  SetDetectionEnabled(true);
  SetSmartEnabled(true);
  template_path_->setEnabled(true);
  choose_template_->setEnabled(true);
  UpdatePreviewButton();
}

void OptionsDialog::SetDefaultTemplate() {
  // "Apply Template" is ticked only with a template file there to apply: the
  // path as it stands when it names one, else the template that comes with
  // the program; without either it is cleared, so OK never leaves it ticked
  // over a template that is not there.
  if (!NamesExistingFile(template_path_->text())) {
    // program_directory already ends with a separator, so this gives
    // <program>/Templates/default.html.
    const QString shipped =
        services_.program_directory + "Templates" + QDir::separator() + "default.html";
    if (NamesExistingFile(shipped)) template_path_->setText(shipped);
  }
  // With neither the typed path nor the shipped template existing, the path stays as it was and
  // the box is cleared.
  apply_template_->setChecked(NamesExistingFile(template_path_->text()));
}

void OptionsDialog::AddReplacement() {
  // Starts with an empty symbol and replacement.
  ReplacementEditor editor(services_.texts, true, QString(), QString(), this);
  // A cancelled editor leaves the list unchanged.
  if (services_.dialogs.RunModal(editor) != QDialog::Accepted) return;
  replacement_list_->AppendRow({editor.Symbol(), editor.Replacement(), true});
}

void OptionsDialog::ModifyReplacement() {
  const std::optional<ReplacementRow> row = replacement_list_->SelectedRow();
  // Without a selected row there is nothing to edit.
  if (!row) return;
  ReplacementEditor editor(services_.texts, false, row->symbol, row->replacement, this);
  if (services_.dialogs.RunModal(editor) != QDialog::Accepted) return;
  replacement_list_->SetSelectedRow(editor.Symbol(), editor.Replacement());
}

void OptionsDialog::RemoveReplacement() {
  // The row buttons are updated only when a row was actually removed.
  if (replacement_list_->RemoveSelectedRow()) UpdateRowButtons();
}

void OptionsDialog::ShowHelp() {
  // The help page is opened at kOptionsHelpSection, using the program directory, opener, dialogs,
  // texts and language tag from services_, with the main window's caption for any message.
  OpenHelpPage({services_.program_directory, services_.opener, services_.dialogs, services_.texts,
                services_.language_tag},
               kOptionsHelpSection, this, services_.message_caption);
}

}  // namespace vellicor
