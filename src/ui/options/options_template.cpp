// The template operations of the Options dialog: choosing a template file
// and previewing it with the dialog's choices before they are applied.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "jobs/template_preview.h"
#include "platform/desktop_opener.h"
#include "platform/qt_strings.h"
#include "text/paths.h"
#include "text/text_encoding.h"
#include "text/text_file.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/options/options_dialog.h"
#include "ui/options/replacement_list.h"
#include "ui/options/template_choice.h"

namespace vellicor {

void OptionsDialog::ChooseTemplate() {
  const QString chosen = services_.dialogs.ChooseTemplateFile(
      this, TemplateStartFolder(template_path_->text(), services_.program_directory));
  if (chosen.isEmpty()) return;
  const QFileInfo file(chosen);
  if (!file.isFile()) {
    ReportTemplateProblem(TemplateError::NotFound, chosen);
    return;
  }
  if (static_cast<std::uintmax_t>(file.size()) > kTemplateChoiceLimit) {
    ReportTemplateProblem(TemplateError::TooLarge, chosen);
    return;
  }
  template_path_->setText(file.absoluteFilePath());
  preview_->setEnabled(false);
  const Expected<std::string, TemplateError> text =
      ReadTemplateFile(ToStd(file.absoluteFilePath()), kTemplateChoiceLimit);
  if (!text) {
    // Gone or grown since it was looked at.
    ReportTemplateProblem(text.error(), chosen);
    return;
  }
  if (text->find(kMainTextPlaceholder) == std::string::npos) {
    ReportTemplateProblem(TemplateError::Invalid, chosen);
    return;
  }
  preview_->setEnabled(true);
}

void OptionsDialog::PreviewTemplate() {
  const QString path = template_path_->text();
  if (!QFileInfo(path).isFile()) {
    ReportTemplateProblem(TemplateError::NotFound, path);
    return;
  }
  const Expected<std::string, TemplateError> text = ReadTemplateFile(ToStd(path));
  if (!text) {
    ReportTemplateProblem(text.error(), path);
    return;
  }
  const bool declare_charset = encoding_list_->currentIndex() > 0;
  const Expected<TargetDocument, TemplateError> page =
      BuildPreviewPage(*text, SettingsForPreview(), declare_charset, tags_);
  if (!page) {
    ReportTemplateProblem(page.error(), path);
    return;
  }
  // A page that cannot be written is not reported; the browser is then not
  // asked to show an old one.
  const QString page_path = services_.preview_folder.PagePath();
  if (page_path.isEmpty()) return;
  const TextEncoding encoding = TargetEncoding(TextEncoding{}, page->declared_charset);
  if (!WriteFileAtomically(PathFromUtf8(ToStd(page_path)), EncodeText(page->html, encoding))) {
    return;
  }
  services_.opener.OpenFile(page_path);
}

Settings OptionsDialog::SettingsForPreview() const {
  // The output flavour and the bullets keep the values the program uses now.
  Settings choices = settings_;
  ReadFormattingChoices(choices);
  choices.Template = apply_template_->isChecked();
  choices.AddTarget = add_target_->isChecked();
  choices.FormatIntoP = smart_->isChecked() && smart_->isEnabled();
  choices.Autolink = autolink_->isChecked();
  choices.AutoOrdered = auto_ordered_->isChecked();
  choices.Autoline = autoline_->isChecked();
  choices.Autotabs = autotabs_->isChecked();
  choices.Replacements = replacement_list_->Entries();
  return choices;
}

void OptionsDialog::ReportTemplateProblem(TemplateError kind, const QString& file) {
  ShowTemplateError(services_.dialogs, this, services_.message_caption, services_.texts, kind,
                    file);
  ResetTemplateControls();
}

void OptionsDialog::ResetTemplateControls() {
  apply_template_->setChecked(false);
  template_path_->clear();
  for (QWidget* control :
       {static_cast<QWidget*>(template_path_), static_cast<QWidget*>(choose_template_),
        static_cast<QWidget*>(preview_)}) {
    control->setEnabled(false);
  }
}

}  // namespace vellicor
