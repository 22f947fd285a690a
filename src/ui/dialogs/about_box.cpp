/*
 * Builds the About box as a fixed-size dialog of plain-text labels and LinkLabel links, whose
 * clicks reach only the DesktopOpener. The links are kept in links_ and put with OK into a
 * FocusCycle. focusNextPrevChild asks CurrentItem where to start, lets the cycle pick the next
 * control and lights a link it lands on.
 */
#include "ui/dialogs/about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/desktop_opener.h"
#include "platform/qt_strings.h"
#include "ui/common/icons.h"
#include "ui/common/link_label.h"
#include "ui/common/product_addresses.h"

namespace vellicor {
namespace {

QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

// The size is set in pixels. Only bold labels take the dark blue colour, so the plain "freeware"
// line keeps the default text colour.
QLabel* Styled(const QString& text, int pixel_size, bool bold, QWidget* parent) {
  auto* label = PlainLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  label->setFont(font);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
  if (bold) label->setPalette(colours);
  return label;
}

QLabel* Bold(const QString& text, QWidget* parent) {
  auto* label = PlainLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

AboutBox::AboutBox(const TranslatorCredit& credit, DesktopOpener& opener, QWidget* parent)
    : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle("About Vellicor");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* panel = new QGridLayout;
  auto* icon = PlainLabel(QString(), this);
  icon->setPixmap(ProgramIcon().pixmap(48, 48));
  panel->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
  panel->addWidget(Styled("Vellicor", 20, true, this), 0, 1, 1, 2);
  panel->addWidget(Styled("Version 3.0.0 build 057", 16, true, this), 1, 1, 1, 2);
  panel->addWidget(Styled("freeware", 16, false, this), 2, 1, 1, 2);
  panel->addWidget(PlainLabel("Made by the Vellicor developers, 2003-2025.", this), 3, 1, 1, 2);

  panel->addWidget(Bold("Homepage:", this), 4, 1);
  auto* web = new LinkLabel(kWebSiteAddress, this);
  web->setObjectName("AboutWebSiteLink");
  // The lambda holds the opener by reference, so the opener must outlive the dialog.
  connect(web, &LinkLabel::clicked, this, [&opener] { opener.OpenAddress(QUrl(kWebSiteAddress)); });
  panel->addWidget(web, 4, 2);
  links_.push_back(web);

  panel->addWidget(Bold("Support Email:", this), 5, 1);
  auto* mail = new LinkLabel(kSupportEmail, this);
  mail->setObjectName("AboutSupportLink");
  // Opens a mail to the support address with the subject already filled in.
  connect(mail, &LinkLabel::clicked, this, [&opener] {
    opener.OpenAddress(QUrl(QString("mailto:%1?subject=Vellicor").arg(kSupportEmail)));
  });
  panel->addWidget(mail, 5, 2);
  links_.push_back(mail);

  // The credit row appears only when credit.visible is set. Its text is a link only when
  // credit.link holds an address. Otherwise it is a plain label, left out of links_ and so out of
  // the focus cycle.
  if (credit.visible) {
    panel->addWidget(Bold(ToQt(credit.label), this), 6, 1);
    if (credit.link) {
      auto* translator = new LinkLabel(ToQt(credit.text), this);
      translator->setObjectName("AboutTranslatorLink");
      const QUrl target(ToQt(*credit.link));
      // The target is built once here and captured by value, so the click does not read credit
      // again after construction.
      connect(translator, &LinkLabel::clicked, this,
              [&opener, target] { opener.OpenAddress(target); });
      panel->addWidget(translator, 6, 2);
      links_.push_back(translator);
    } else {
      auto* translator = PlainLabel(ToQt(credit.text), this);
      translator->setObjectName("AboutTranslatorName");
      panel->addWidget(translator, 6, 2);
    }
  }
  layout->addLayout(panel);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("AboutOkButton");
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  // The dialog takes the layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  for (LinkLabel* link : links_) {
    // A link is eligible only while it is visible within the box, so the cycle skips a hidden one.
    focus_cycle_.Append(link, [this, link] { return link->isVisibleTo(this); });
  }
  focus_cycle_.Append(ok_);
  ok_->setFocus();
}

// Every usable link that is lit is dimmed. The first one in links_ order becomes the starting
// point, so with one link under the mouse and another reached by Tab, the earlier link wins.
QWidget* AboutBox::CurrentItem() {
  QWidget* current = nullptr;
  for (LinkLabel* link : links_) {
    if (link->IsHot() && focus_cycle_.IsEligible(focus_cycle_.PositionOf(link))) {
      link->SetHot(false);
      if (current == nullptr) current = link;
    }
  }
  if (current == nullptr && ok_->hasFocus()) current = ok_;
  return current;
}

bool AboutBox::focusNextPrevChild(bool next) {
  // From no current item, forwards starts at the first item and backwards
  // at OK.
  QWidget* chosen = focus_cycle_.Step(CurrentItem(), !next);
  // Returns true even when nothing is chosen, so Qt's own focus chain never takes over and Tab
  // stays within the cycle.
  if (chosen == nullptr) return true;
  chosen->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  // A reached link is lit as if under the mouse; OK is not a LinkLabel and keeps Qt's own focus
  // look.
  if (auto* link = qobject_cast<LinkLabel*>(chosen)) link->SetHot(true);
  return true;
}

}  // namespace vellicor
