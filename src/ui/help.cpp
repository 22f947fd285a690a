/*
 * Opens the help page from the program directory through the desktop opener, or shows a
 * file-not-found error when that path is not a regular file.
 */
#include "ui/help.h"

#include <QFileInfo>

#include "platform/desktop_opener.h"
#include "ui/texts.h"
#include "ui/user_dialogs.h"

namespace vellicor {

void OpenHelpPage(const HelpServices& help, const QString& section, QWidget* parent,
                  const QString& caption) {
  const QString path = help.program_directory + kHelpPageName;
  // isFile() is false both for a missing path and for a directory.
  if (!QFileInfo(path).isFile()) {
    help.dialogs.ShowError(parent, caption,
                           FormatQtMessage(Tr(help.texts, Text::kFileNotFound), kHelpPageName));
    return;
  }
  // An empty section opens the page itself; otherwise the opener is asked for that section of it.
  if (section.isEmpty()) {
    help.opener.OpenFile(path);
  } else {
    help.opener.OpenFileSection(path, section);
  }
}

}  // namespace vellicor
