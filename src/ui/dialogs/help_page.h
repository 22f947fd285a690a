#pragma once

#include <QString>

#include "i18n/interface_texts.h"

class QWidget;

namespace vellicor {

class DesktopOpener;
class UserDialogs;

// The help page, an HTML file beside the program.
inline constexpr char kHelpPageName[] = "help.html";

// The id of the help page's section on the Options dialog.
inline constexpr char kOptionsHelpSection[] = "options";

// Where the help is opened from and where a missing page is reported.
struct HelpServices {
  QString program_directory;  // with a trailing separator
  DesktopOpener& opener;
  UserDialogs& dialogs;
  const InterfaceTexts& texts;
};

// Opens the help page in the default browser, at `section` when it is not
// empty. A missing page is reported with text 099 naming the page, in a
// message box over `parent` titled `caption`.
void OpenHelpPage(const HelpServices& help, const QString& section, QWidget* parent,
                  const QString& caption);

}  // namespace vellicor
