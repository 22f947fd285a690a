#pragma once

#include <QDialog>

#include "i18n/translator_link.h"

namespace vellicor {

class DesktopOpener;

// The About box: the product, its version, the maker's web site and support
// address as links, and the translator credit of the loaded language. Links
// open only through the opener, and a translator's address only when it is
// a web or mail address.
class AboutBox : public QDialog {
  Q_OBJECT

 public:
  AboutBox(const TranslatorCredit& credit, DesktopOpener& opener, QWidget* parent = nullptr);
};

}  // namespace vellicor
