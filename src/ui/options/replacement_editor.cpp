/*
 * Builds the small dialog that edits one replacement: a symbol field, a replacement field, OK and
 * Cancel. Every change to the symbol cuts it back to its first character, and each edit of either
 * field re-evaluates OK. The dialog filters key presses on all four controls itself. Tab and
 * Shift+Tab cycle through them with MoveFocus, skipping disabled ones, and Enter on a button
 * clicks it, which accepts or rejects the dialog. The caller reads Symbol and Replacement after
 * the dialog closes.
 */
#include "ui/options/replacement_editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/qt_texts.h"

namespace vellicor {
namespace {

// The first character of `text`, a surrogate pair kept whole.
QString FirstCharacter(const QString& text) {
  if (text.isEmpty()) return text;
  // A character above U+FFFF takes two units, and both are kept; a lone high surrogate with
  // nothing after it stays one unit.
  return text.left(text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1);
}

}  // namespace

bool IsOneCharacter(const QString& symbol) {
  return symbol.toUcs4().size() == 1;
}

ReplacementEditor::ReplacementEditor(const InterfaceTexts& texts, bool adding,
                                     const QString& symbol, const QString& replacement,
                                     QWidget* parent)
    : QDialog(parent) {
  setObjectName("ReplacementEditor");
  setWindowTitle(Tr(texts, adding ? Text::kAdd : Text::kModify));

  auto* fields = new QGridLayout;
  auto* symbol_label = new QLabel(Tr(texts, Text::kSymbolLabel), this);
  symbol_edit_ = new QLineEdit(this);
  symbol_edit_->setObjectName("SymbolEdit");
  // One character is all it takes: a few wide letters plus the frame.
  symbol_edit_->setMaximumWidth(fontMetrics().horizontalAdvance("MMMM") + 12);
  symbol_label->setBuddy(symbol_edit_);
  auto* replacement_label = new QLabel(Tr(texts, Text::kReplaceWithLabel), this);
  replacement_edit_ = new QLineEdit(this);
  replacement_edit_->setObjectName("ReplacementEdit");
  replacement_edit_->setMinimumWidth(fontMetrics().horizontalAdvance('M') * 20);
  replacement_label->setBuddy(replacement_edit_);
  fields->addWidget(symbol_label, 0, 0);
  fields->addWidget(symbol_edit_, 0, 1, Qt::AlignLeft);
  fields->addWidget(replacement_label, 1, 0);
  fields->addWidget(replacement_edit_, 1, 1);

  ok_button_ = new QPushButton("OK", this);
  ok_button_->setObjectName("ReplacementOkButton");
  cancel_button_ = new QPushButton(Tr(texts, Text::kCancel), this);
  cancel_button_->setObjectName("ReplacementCancelButton");
  for (QPushButton* button : {ok_button_, cancel_button_}) {
    // Neither button is auto-default, so Enter in a field presses no button; Enter reaches a
    // button only through eventFilter.
    button->setAutoDefault(false);
    button->installEventFilter(this);
  }
  connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_button_);
  buttons->addWidget(cancel_button_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // A longer starting symbol is cut back here, before textChanged is connected, so OnSymbolEdited
  // does not run for it.
  symbol_edit_->setText(FirstCharacter(symbol));
  replacement_edit_->setText(replacement);
  for (QLineEdit* edit : {symbol_edit_, replacement_edit_}) edit->installEventFilter(this);
  connect(symbol_edit_, &QLineEdit::textChanged, this, &ReplacementEditor::OnSymbolEdited);
  connect(replacement_edit_, &QLineEdit::textChanged, this, &ReplacementEditor::UpdateOkButton);
  // Called once by hand because both texts were set before the connections were made.
  UpdateOkButton();
  symbol_edit_->setFocus();
}

QString ReplacementEditor::Symbol() const {
  return symbol_edit_->text();
}

QString ReplacementEditor::Replacement() const {
  return replacement_edit_->text();
}

void ReplacementEditor::OnSymbolEdited() {
  const QString text = symbol_edit_->text();
  const QString first = FirstCharacter(text);
  // setText emits textChanged, which re-enters this slot with a single character; there first
  // equals text and the recursion ends.
  if (first != text) symbol_edit_->setText(first);  // edits again, then updates OK
  UpdateOkButton();
}

void ReplacementEditor::UpdateOkButton() {
  ok_button_->setEnabled(IsOneCharacter(symbol_edit_->text()) &&
                         !replacement_edit_->text().isEmpty());
}

void ReplacementEditor::MoveFocus(bool forward) {
  const QWidget* order[] = {symbol_edit_, replacement_edit_, ok_button_, cancel_button_};
  constexpr int kCount = 4;
  int at = -1;
  for (int i = 0; i < kCount; ++i) {
    // At most one control has the focus, so the loop needs no break.
    if (order[i]->hasFocus()) at = i;
  }
  // Moving forward with no focus starts at 3, so the first step lands on 0, the symbol; moving
  // backward starts at 0, so the first step lands on 3, Cancel.
  if (at < 0) at = forward ? kCount - 1 : 0;  // so the first step lands on the symbol or Cancel
  for (int step = 1; step <= kCount; ++step) {
    // Adding kCount after % keeps negative values in range: backward from 0 gives (-1 % 4 + 4) % 4
    // = 3.
    const int next = ((at + (forward ? step : -step)) % kCount + kCount) % kCount;
    // Only OK is ever disabled here, and then it is skipped: forward from the replacement goes to
    // Cancel.
    if (order[next]->isEnabled()) {
      const_cast<QWidget*>(order[next])
          ->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

bool ReplacementEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
    MoveFocus(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    return true;
  }
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
      (watched == ok_button_ || watched == cancel_button_)) {
    // Enter in either line edit is not handled here and falls through to QDialog.
    static_cast<QPushButton*>(watched)->click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vellicor
