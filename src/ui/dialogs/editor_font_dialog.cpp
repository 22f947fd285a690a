/*
 * Builds the Font dialog by embedding a button-less, non-native QFontDialog as a plain child,
 * above a list of sixteen colours and its own OK and Cancel. The font part opens on ShownFont of
 * the current font. The list opens on the matching colour, or on a Custom entry added for it.
 * Choice reads both back as an EditorFontChoice.
 */
#include "ui/dialogs/editor_font_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vellicor {
namespace {

// The sixteen colours of the classic font dialog's colour list.
const struct {
  const char* name;
  QRgb rgb;
} kBasicColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
};

// A 16 by 16 square filled with the colour, used as the icon of its list item.
QIcon Swatch(const QColor& colour) {
  QPixmap square(16, 16);
  square.fill(colour);
  return QIcon(square);
}

}  // namespace

QFont ShownFont(const QFont& requested) {
  // QFontInfo reports what the system actually matched: a missing family becomes the one really
  // drawn, and a size given in pixels comes back in points.
  const QFontInfo info(requested);
  QFont shown(info.family());
  shown.setPointSizeF(info.pointSizeF());
  shown.setBold(requested.bold());
  shown.setItalic(requested.italic());
  // The dialog finds the style by its name; a face whose regular style is
  // not called "Normal" ("Book") would otherwise open on another style.
  shown.setStyleName(QFontInfo(shown).styleName());
  return shown;
}

EditorFontDialog::EditorFontDialog(const EditorFontChoice& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName("EditorFontDialog");
  setWindowTitle("Font");
  auto* layout = new QVBoxLayout(this);

  fonts_ = new QFontDialog(this);
  fonts_->setObjectName("EditorFontPart");
  // Qt::Widget makes the font dialog a child inside this dialog instead of a separate window; its
  // own buttons are dropped because this dialog has its own.
  fonts_->setWindowFlags(Qt::Widget);
  fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts_->setCurrentFont(ShownFont(current.font));
  layout->addWidget(fonts_);

  auto* colour_row = new QHBoxLayout;
  auto* colour_label = new QLabel("&Colour:", this);
  colours_ = new QComboBox(this);
  colours_->setObjectName("EditorFontColourList");
  colour_label->setBuddy(colours_);
  // An invalid stored colour counts as black.
  const QColor wanted = current.color.isValid() ? current.color : QColor(Qt::black);
  int chosen = -1;
  for (const auto& basic : kBasicColours) {
    const QColor colour = QColor::fromRgb(basic.rgb);
    // Compares by rgb(), which ignores alpha; count() before addItem is the index the new item is
    // about to get.
    if (colour.rgb() == wanted.rgb()) chosen = colours_->count();
    colours_->addItem(Swatch(colour), basic.name, colour);
  }
  if (chosen < 0) {
    // A colour from an older settings file that the list lacks stays
    // choosable as it is.
    chosen = colours_->count();
    colours_->addItem(Swatch(wanted), "Custom", wanted);
  }
  colours_->setCurrentIndex(chosen);
  colour_row->addWidget(colour_label);
  colour_row->addWidget(colours_);
  colour_row->addStretch(1);
  layout->addLayout(colour_row);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("EditorFontOkButton");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("EditorFontCancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

EditorFontChoice EditorFontDialog::Choice() const {
  // The colour is read from the current item's data, so a Custom entry returns exactly the colour
  // it was built with.
  return EditorFontChoice{fonts_->currentFont(), colours_->currentData().value<QColor>()};
}

}  // namespace vellicor
