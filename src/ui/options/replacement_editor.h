#pragma once

#include <QDialog>

#include "i18n/interface_texts.h"

class QLineEdit;
class QPushButton;

namespace vellicor {

// The small editor of one symbol replacement: a one-character symbol and
// the text that replaces it. OK is enabled exactly when the symbol holds one
// character and the replacement is not empty; any character will do, a blank
// or a control character included, since the list keeps the symbol itself
// and stores it by its code; a longer symbol is cut back to its first character as it is
// typed or pasted. Tab and Shift+Tab cycle through the symbol, the
// replacement, OK (when enabled) and Cancel.
class ReplacementEditor : public QDialog {
  Q_OBJECT

 public:
  // `adding` chooses the caption: text 083 "Add" or 084 "Modify".
  ReplacementEditor(const InterfaceTexts& texts, bool adding, const QString& symbol,
                    const QString& replacement, QWidget* parent = nullptr);

  QString Symbol() const;
  QString Replacement() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnSymbolEdited();
  void UpdateOkButton();
  void MoveFocus(bool forward);

  QLineEdit* symbol_edit_ = nullptr;
  QLineEdit* replacement_edit_ = nullptr;
  QPushButton* ok_button_ = nullptr;
  QPushButton* cancel_button_ = nullptr;
};

// Whether `symbol` is exactly one character (one code point).
bool IsOneCharacter(const QString& symbol);

}  // namespace vellicor
