// The Options command.
#include "i18n/language_files.h"
#include "platform/qt_strings.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/options/options_dialog.h"
#include "ui/options/template_choice.h"
#include "ui/pages/editor_page.h"
#include "ui/window/main_window.h"
#include "ui/window/window_status.h"

namespace vellicor {

// Fills the dialog from the settings, the run context, the Text Block page's transform and the
// page shown at the last OK. On any result but OK, nothing changes.
void MainWindow::ShowOptions() {
  PreviewPageFolder fallback_folder;  // only when the application gave none
  PreviewPageFolder& preview =
      services_.preview_folder != nullptr ? *services_.preview_folder : fallback_folder;
  // With no Localization from the application, a default-constructed one is passed, so the dialog
  // lists no languages.
  const Localization no_languages;
  const Localization& languages =
      services_.localization != nullptr ? *services_.localization : no_languages;
  OptionsDialog dialog(
      {services_.texts, languages.language_names, languages.language_captions, services_.dialogs,
       services_.opener, preview, ToQt(services_.program_directory), windowTitle(),
       ToQt(languages.language_tag)},
      this);
  dialog.Fill(settings_, run_, text_block_page_->TransformToIndex(), options_page_);
  if (services_.dialogs.RunModal(dialog) != QDialog::Accepted) return;

  options_page_ = dialog.CurrentPage();
  // The choices are applied before the reload, so LoadLanguage and ApplyTexts run with them
  // already in place.
  dialog.ApplyTo(settings_, run_);
  services_.reload_language();
  // Only the file pages show the encoding, so only they refresh it after new choices.
  if (!IsTextPage(CurrentPage())) ShowEncoding();
  // The preview shows the page as the new choices make it.
  SchedulePreview();
}

}  // namespace vellicor
