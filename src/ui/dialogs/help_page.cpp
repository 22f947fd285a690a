#include "ui/dialogs/help_page.h"

#include <QFileInfo>

#include "platform/desktop_opener.h"
#include "ui/common/qt_texts.h"
#include "ui/dialogs/user_dialogs.h"

namespace vellicor {

QString HelpPagePath(const QString& program_directory, const QString& language_tag) {
  const QString language = language_tag.section('-', 0, 0);
  if (!language.isEmpty() && language != "en" && !language.contains('/') &&
      !language.contains('.')) {
    const QString own =
        program_directory + QString(kHelpPageName).replace(".html", "." + language + ".html");
    if (QFileInfo(own).isFile()) return own;
  }
  return program_directory + kHelpPageName;
}

void OpenHelpPage(const HelpServices& help, const QString& section, QWidget* parent,
                  const QString& caption) {
  const QString path = HelpPagePath(help.program_directory, help.language_tag);
  if (!QFileInfo(path).isFile()) {
    help.dialogs.ShowError(parent, caption,
                           FormatQtMessage(Tr(help.texts, Text::kFileNotFound), kHelpPageName));
    return;
  }
  const bool opened =
      section.isEmpty() ? help.opener.OpenFile(path) : help.opener.OpenFileSection(path, section);
  // Asked for explicitly, so a failure is told in a message of its own.
  if (!opened) help.dialogs.ShowError(parent, caption, CannotOpenMessage(help.texts, path));
}

}  // namespace vellicor
