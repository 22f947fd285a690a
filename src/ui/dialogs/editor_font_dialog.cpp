#include "ui/dialogs/editor_font_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/qt_texts.h"

namespace vellicor {
namespace {

// The sixteen colours of the classic font dialog's colour list.
const struct {
  Text name;
  QRgb rgb;
} kBasicColours[] = {
    {Text::kColourBlack, 0x000000},  {Text::kColourMaroon, 0x800000},
    {Text::kColourGreen, 0x008000},  {Text::kColourOlive, 0x808000},
    {Text::kColourNavy, 0x000080},   {Text::kColourPurple, 0x800080},
    {Text::kColourTeal, 0x008080},   {Text::kColourGray, 0x808080},
    {Text::kColourSilver, 0xC0C0C0}, {Text::kColourRed, 0xFF0000},
    {Text::kColourLime, 0x00FF00},   {Text::kColourYellow, 0xFFFF00},
    {Text::kColourBlue, 0x0000FF},   {Text::kColourFuchsia, 0xFF00FF},
    {Text::kColourAqua, 0x00FFFF},   {Text::kColourWhite, 0xFFFFFF},
};

QIcon Swatch(const QColor& colour) {
  QPixmap square(16, 16);
  square.fill(colour);
  return QIcon(square);
}

}  // namespace

QFont ShownFont(const QFont& requested) {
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

EditorFontDialog::EditorFontDialog(const InterfaceTexts& texts, const EditorFontChoice& current,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName("EditorFontDialog");
  setWindowTitle(Tr(texts, Text::kFont));
  auto* layout = new QVBoxLayout(this);

  fonts_ = new QFontDialog(this);
  fonts_->setObjectName("EditorFontPart");
  fonts_->setWindowFlags(Qt::Widget);
  fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts_->setCurrentFont(ShownFont(current.font));
  // The embedded chooser is a dialog of its own: Escape would close just
  // that part and leave an empty frame. Whatever closes it cancels the
  // whole dialog.
  connect(fonts_, &QDialog::finished, this, &QDialog::reject);
  NameFontLists();
  layout->addWidget(fonts_);

  auto* colour_row = new QHBoxLayout;
  auto* colour_label = new QLabel(Tr(texts, Text::kColourLabel), this);
  colours_ = new QComboBox(this);
  colours_->setObjectName("EditorFontColourList");
  colour_label->setBuddy(colours_);
  const QColor wanted = current.color.isValid() ? current.color : QColor(Qt::black);
  int chosen = -1;
  for (const auto& basic : kBasicColours) {
    const QColor colour = QColor::fromRgb(basic.rgb);
    if (colour.rgb() == wanted.rgb()) chosen = colours_->count();
    colours_->addItem(Swatch(colour), Tr(texts, basic.name), colour);
  }
  if (chosen < 0) {
    // A colour from an older settings file that the list lacks stays
    // choosable as it is.
    chosen = colours_->count();
    colours_->addItem(Swatch(wanted), Tr(texts, Text::kColourCustom), wanted);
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

void EditorFontDialog::NameFontLists() {
  // The font part's lists of faces, styles and sizes stand under the labels
  // of their columns; assistive technology gets those as their names.
  auto* grid = qobject_cast<QGridLayout*>(fonts_->layout());
  if (grid == nullptr) return;
  for (QAbstractItemView* list : fonts_->findChildren<QAbstractItemView*>()) {
    const int at = grid->indexOf(list);
    if (at < 0 || !list->accessibleName().isEmpty()) continue;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    for (int above = 0; above < row; ++above) {
      QLayoutItem* item = grid->itemAtPosition(above, column);
      if (auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr) {
        list->setAccessibleName(QString(label->text()).remove('&'));
        break;
      }
    }
  }
}

EditorFontChoice EditorFontDialog::Choice() const {
  return EditorFontChoice{fonts_->currentFont(), colours_->currentData().value<QColor>()};
}

}  // namespace vellicor
