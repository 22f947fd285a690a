#pragma once

#include <QDialog>
#include <vector>

#include "i18n/translator_link.h"
#include "ui/keyboard/focus_cycle.h"

class QPushButton;

namespace vellicor {

class DesktopOpener;
class LinkLabel;

// The About box: the product, its version, the maker's web site and support
// address as links, and the translator credit of the loaded language. Links
// open only through the opener, and a translator's address only when it is
// a web or mail address.
//
// From the keyboard, Tab and Shift+Tab cycle through the web site link, the
// support link, the translator link when there is one, and OK. A link so
// reached is highlighted as under the mouse; Enter follows it and leaves the
// box open, Enter on OK closes it.
class AboutBox : public QDialog {
  Q_OBJECT

 public:
  AboutBox(const TranslatorCredit& credit, DesktopOpener& opener, QWidget* parent = nullptr);

 protected:
  bool focusNextPrevChild(bool next) override;

 private:
  // The control the cycle steps from: the highlighted link, else OK when it
  // has the focus, else none. Clears the highlight of the usable links.
  QWidget* CurrentItem();

  std::vector<LinkLabel*> links_;
  QPushButton* ok_ = nullptr;
  // The links that can be used, then OK.
  FocusCycle focus_cycle_;
};

}  // namespace vellicor
