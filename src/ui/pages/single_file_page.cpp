/*
 * Builds the Single File page and keeps its source and target fields in step with the settings.
 * Choosing or taking over a source fills the input field, stores its folder in InDirectory and
 * derives a target into the output field; choosing a target stores OutDirectory. output_ready_
 * records whether the last run wrote the target shown: a change of the output field clears it, and
 * ShowRunResult sets it after a run. Signals tell the window of each change, and the accessors
 * give it paths, controls and the tab order.
 */
#include "ui/pages/single_file_page.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/settings.h"
#include "jobs/single_file_job.h"
#include "platform/qt_strings.h"
#include "text/paths.h"
#include "ui/common/icons.h"
#include "ui/common/link_label.h"
#include "ui/common/product_addresses.h"
#include "ui/common/qt_texts.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/pages/accepted_sources.h"
#include "ui/pages/page_builders.h"

namespace vellicor {
namespace {

// The saved folder is used only when it names an existing folder; an empty or vanished one falls
// back to the documents folder.
QString StartFolder(const std::string& folder, const std::string& documents) {
  const QString candidate = ToQt(folder);
  if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) return candidate;
  return ToQt(documents);
}

}  // namespace

SingleFilePage::SingleFilePage(Settings& settings, UserDialogs& dialogs,
                               std::string documents_folder, QAction* start, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      dialogs_(dialogs),
      documents_folder_(std::move(documents_folder)) {
  setObjectName("SingleFilePage");
  auto* layout = new QVBoxLayout(this);
  BuildFileRows(layout, start);
  BuildTipBox(layout);
  // The stretch between the tip box and the link row keeps the link at the bottom of a taller
  // page.
  layout->addStretch(1);
  BuildLinkRow(layout);
}

void SingleFilePage::BuildFileRows(QVBoxLayout* layout, QAction* start) {
  auto* files = new QGridLayout;
  input_file_label_ = NewPlainLabel(this, "InputFileLabel");
  input_file_edit_ = new QLineEdit(this);
  input_file_edit_->setObjectName("InputFileEdit");
  input_file_edit_->setReadOnly(true);
  browse_input_button_ = new QPushButton(this);
  browse_input_button_->setObjectName("BrowseInputButton");
  browse_input_button_->setIcon(ToolbarIcon("browse-input"));
  connect(browse_input_button_, &QPushButton::clicked, this, &SingleFilePage::ChooseInputFile);
  output_file_label_ = NewPlainLabel(this, "OutputFileLabel");
  output_file_edit_ = new QLineEdit(this);
  output_file_edit_->setObjectName("OutputFileEdit");
  // Any change of the field, typed or set by the program, clears the flag, so a file named by new
  // text is not viewed as a result before a run writes it.
  connect(output_file_edit_, &QLineEdit::textChanged, this, [this] {
    output_ready_ = false;
    emit outputEdited();
  });
  browse_output_button_ = new QPushButton(this);
  browse_output_button_->setObjectName("BrowseOutputButton");
  browse_output_button_->setIcon(ToolbarIcon("browse-output"));
  connect(browse_output_button_, &QPushButton::clicked, this, &SingleFilePage::ChooseOutputFile);
  input_file_label_->setBuddy(input_file_edit_);
  output_file_label_->setBuddy(output_file_edit_);
  files->addWidget(input_file_label_, 0, 0);
  files->addWidget(input_file_edit_, 0, 1);
  files->addWidget(browse_input_button_, 0, 2);
  files->addWidget(output_file_label_, 1, 0);
  files->addWidget(output_file_edit_, 1, 1);
  files->addWidget(browse_output_button_, 1, 2);
  convert_button_ = NewConvertButton(start, this, "SingleFileConvertButton");
  convert_on_save_ = new QCheckBox(this);
  convert_on_save_->setObjectName("ConvertOnSaveCheck");
  connect(convert_on_save_, &QCheckBox::toggled, this, &SingleFilePage::convertOnSaveToggled);
  auto* run_row = new QHBoxLayout;
  run_row->addWidget(convert_on_save_);
  run_row->addStretch(1);
  run_row->addWidget(convert_button_);
  // Row 2, columns 1 and 2: the check box and button line up under the field and browse columns,
  // leaving the label column empty.
  files->addLayout(run_row, 2, 1, 1, 2);
  // Only the field column grows with the page width.
  files->setColumnStretch(1, 1);
  layout->addLayout(files);
}

void SingleFilePage::BuildTipBox(QVBoxLayout* layout) {
  tip_box_ = new QGroupBox(this);
  tip_box_->setObjectName("TipBox");
  auto* tip_layout = new QHBoxLayout(tip_box_);
  tip_picture_ = NewPlainLabel(tip_box_, "TipPicture");
  tip_picture_->setPixmap(ToolbarIcon("tip").pixmap(48, 48));
  tip_picture_->setAlignment(Qt::AlignCenter);
  // autoFillBackground lets the Mid role paint the picture's strip.
  tip_picture_->setAutoFillBackground(true);
  tip_picture_->setBackgroundRole(QPalette::Mid);
  // The 48-pixel picture and its margin of 8 on each side.
  tip_picture_->setFixedWidth(64);
  tip_picture_->setMargin(8);
  tip_text_ = NewPlainLabel(tip_box_, "TipText");
  tip_text_->setWordWrap(true);
  tip_text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  tip_text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  tip_text_->setCursor(Qt::IBeamCursor);
  // About five lines of text, so a change of tip rarely makes the page jump.
  tip_text_->setMinimumHeight(96);
  tip_layout->addWidget(tip_picture_);
  tip_layout->addWidget(tip_text_, 1);
  layout->addWidget(tip_box_);
}

void SingleFilePage::BuildLinkRow(QVBoxLayout* layout) {
  auto* link_row = new QHBoxLayout;
  web_site_prompt_ = NewPlainLabel(this, "WebSitePrompt");
  web_site_link_ = new LinkLabel(kWebSiteAddress, this);
  web_site_link_->setObjectName("WebSiteLink");
  connect(web_site_link_, &LinkLabel::clicked, this, &SingleFilePage::webSiteClicked);
  link_row->addStretch(1);
  link_row->addWidget(web_site_prompt_);
  link_row->addSpacing(5);
  link_row->addWidget(web_site_link_);
  link_row->addStretch(1);
  layout->addLayout(link_row);
}

void SingleFilePage::ApplyTexts(const InterfaceTexts& texts) {
  input_file_label_->setText(Tr(texts, Text::kInputTextFileLabel));
  output_file_label_->setText(Tr(texts, Text::kOutputHtmlFileLabel));
  web_site_prompt_->setText(Tr(texts, Text::kVisitWebSite));
  convert_on_save_->setText(Tr(texts, Text::kConvertOnSave));
  tip_box_->setTitle(Tr(texts, Text::kTipOfTheDay));
  // The browse buttons show a picture only: they are named after their
  // commands.
  for (const auto& [button, text] : {std::pair{browse_input_button_, Text::kOpenFile},
                                     std::pair{browse_output_button_, Text::kSaveFileAs}}) {
    button->setAccessibleName(Tr(texts, text));
    button->setToolTip(Tr(texts, text));
  }
}

QString SingleFilePage::SourcePath() const {
  return input_file_edit_->text();
}

QString SingleFilePage::OutputPath() const {
  return output_file_edit_->text();
}

QString SingleFilePage::TargetPath() const {
  return ToQt(
      TargetFromTypedName(ToStd(OutputPath()), settings_.OutDirectory, ToStd(SourcePath())));
}

bool SingleFilePage::SourceIsFile() const {
  return QFileInfo(SourcePath()).isFile();
}

bool SingleFilePage::ConvertOnSave() const {
  return convert_on_save_->isChecked();
}

bool SingleFilePage::OutputViewable() const {
  // Both are needed: the flag says a run wrote the named file, and the file check catches a target
  // removed since.
  return output_ready_ && QFileInfo(OutputPath()).isFile();
}

void SingleFilePage::ChooseInputFile() {
  const QStringList chosen =
      dialogs_.ChooseOpenFiles(this, StartFolder(settings_.InDirectory, documents_folder_), false);
  // Only the first chosen path counts; when it is not usable, the whole list goes out through
  // sourcesNotTaken and the fields stay as they were.
  if (!chosen.isEmpty() && !IsUsableSource(chosen.front())) emit sourcesNotTaken(chosen);
  if (!chosen.isEmpty() && IsUsableSource(chosen.front())) {
    const std::string path = ToStd(chosen.front());
    input_file_edit_->setText(chosen.front());
    settings_.InDirectory = std::string(FolderPart(path));
    // When no output folder is saved, the first source's folder becomes it, so the target lands
    // beside the source.
    if (settings_.OutDirectory.empty()) settings_.OutDirectory = settings_.InDirectory;
    output_file_edit_->setText(
        ToQt(TargetInFolder(path, settings_.OutDirectory, settings_.ReplaceSpaceInNames)));
    emit sourceTaken();
    // setText emits no textChanged when the derived target equals the text already there, so the
    // flag is cleared here as well.
    output_ready_ = false;
  }
  // Focus returns to the input field whether or not a file was chosen, also after a cancelled
  // dialog.
  input_file_edit_->setFocus();
}

void SingleFilePage::ChooseOutputFile() {
  const std::string name(FileNamePart(ToStd(OutputPath())));
  const QString preset = ToQt(std::string(WithoutExtensionOf(name, name)));
  const QString chosen =
      dialogs_.ChooseSaveFile(this, StartFolder(settings_.OutDirectory, documents_folder_), preset);
  // A cancelled dialog gives an empty path and leaves the folder and the field unchanged.
  if (!chosen.isEmpty()) {
    const std::string path = ToStd(chosen);
    settings_.OutDirectory = std::string(FolderPart(path));
    // OutDirectory takes the chosen folder first, so TargetPath, built later from the field,
    // completes the name with the new folder.
    output_file_edit_->setText(ToQt(TargetForChosenPath(path, settings_.ReplaceSpaceInNames)));
    output_ready_ = false;
    emit targetChosen();
  }
  output_file_edit_->setFocus();
}

void SingleFilePage::TakeOver(const QString& path) {
  const std::string source = ToStd(path);
  input_file_edit_->setText(path);
  // Unlike ChooseInputFile, OutDirectory is not touched here, and the target is placed beside the
  // source rather than in the output folder.
  settings_.InDirectory = std::string(FolderPart(source));
  // Dropped and command-line sources keep the blanks of their name.
  output_file_edit_->setText(ToQt(TargetBesideSource(source, false)));
  emit sourceTaken();
  output_ready_ = false;
  input_file_edit_->setFocus();
}

QString SingleFilePage::ShowRunResult(const SingleFileResult& result) {
  // The field shows the target as renamed; setting it clears the ready flag,
  // so the flag follows.
  output_file_edit_->setText(ToQt(result.target_path));
  if (result.output_ready) {
    output_ready_ = true;
    return ToQt(std::string(FileNamePart(result.target_path)));
  }
  // An older output must not be shown as if it were the result.
  if (!result.failures.empty() || result.end == JobEnd::TemplateFailed) output_ready_ = false;
  return QString();
}

void SingleFilePage::ShowTip(const QString& text, bool enabled) {
  QString shown = text;
  // Only CR LF pairs are replaced; a lone CR stays.
  shown.replace("\r\n", "\n");
  tip_text_->setText(shown);
  tip_box_->setEnabled(enabled);
}

std::vector<QWidget*> SingleFilePage::TabOrder() const {
  // The window's tab chain follows this order; the tip labels are absent, so Tab passes them by.
  return {input_file_edit_, browse_input_button_, output_file_edit_, browse_output_button_,
          convert_on_save_, convert_button_,      web_site_link_};
}

std::vector<QAbstractButton*> SingleFilePage::Buttons() const {
  return {browse_input_button_, browse_output_button_, convert_on_save_, convert_button_};
}

std::vector<QWidget*> SingleFilePage::TipLabels() const {
  return {tip_text_, tip_picture_};
}

QWidget* SingleFilePage::FirstControl() const {
  return input_file_edit_;
}

}  // namespace vellicor
