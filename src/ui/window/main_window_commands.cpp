// The Help commands, the tips and View Output.
#include <QAction>
#include <QFileInfo>
#include <QUrl>

#include "platform/desktop_opener.h"
#include "platform/qt_strings.h"
#include "ui/common/product_addresses.h"
#include "ui/dialogs/help_page.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/pages/single_file_page.h"
#include "ui/window/main_window.h"

namespace vellicor {

// Hands the Single File target to the opener only when the path names an existing regular file; a
// missing target or a folder does nothing and reports nothing.
void MainWindow::ViewOutputFile() {
  const QString path = single_file_page_->OutputPath();
  if (QFileInfo(path).isFile()) services_.opener.OpenFile(path);
}

void MainWindow::OpenHelpTopics() {
  OpenHelpPage(
      {ToQt(services_.program_directory), services_.opener, services_.dialogs, services_.texts},
      QString(), this, windowTitle());
}

void MainWindow::ShowAbout() {
  services_.dialogs.ShowAbout(this, services_.translator_credit(), services_.opener);
}

void MainWindow::OpenWebSite() {
  services_.opener.OpenAddress(QUrl(kWebSiteAddress));
}

// With no tip provider set, only the page switch happens; the tip labels are on the Single File
// page, so that page is selected to bring the new tip into view.
void MainWindow::ShowNextTip() {
  if (next_tip_) next_tip_();
  SelectPage(Page::SingleFile);
}

}  // namespace vellicor
