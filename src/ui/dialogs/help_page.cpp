/*
 * Opens the help page through the desktop opener, after checking that it exists as a file in the
 * program directory.
 */
#include "ui/dialogs/help_page.h"

#include <QFileInfo>

#include "platform/desktop_opener.h"
#include "ui/common/qt_texts.h"
#include "ui/dialogs/user_dialogs.h"

namespace vellicor {

void OpenHelpPage(const HelpServices& help, const QString& section, QWidget* parent,
                  const QString& caption) {
  // Plain concatenation, so program_directory must end with a separator. A missing path, or one
  // that names a folder, fails isFile and is reported.
  const QString path = help.program_directory + kHelpPageName;
  if (!QFileInfo(path).isFile()) {
    help.dialogs.ShowError(parent, caption,
                           FormatQtMessage(Tr(help.texts, Text::kFileNotFound), kHelpPageName));
    return;
  }
  if (section.isEmpty()) {
    help.opener.OpenFile(path);
  } else {
    help.opener.OpenFileSection(path, section);
  }
}

}  // namespace vellicor
