#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vellicor {

// The letter (upper case) that `text` marks with "&" as its Alt+letter key;
// a null character when it marks none ("&&" is a plain "&").
QChar MarkedLetter(const QString& text);

// Gives `text` an Alt+letter key: the first letter that starts a word and is
// not in `taken`, else its first other letter not in `taken`, marked with
// "&"; the text as it is when no letter is free. `taken` holds upper-case
// letters and gains the one chosen.
QString WithMnemonic(const QString& text, QString& taken);

// Gives every labelled field (a label with a buddy), check box and radio
// button of `window` an Alt+letter key, unique within the window as far as a
// user can reach it: the pages of a tab control show one at a time, so each
// page counts apart, beside the controls outside the pages, whose keys hold
// on every page. Menu titles and texts that already carry "&" keep their
// keys; the others get a free letter in the order the window holds them, so
// the same texts get the same keys at every start. Run it again after texts
// change: keys it gave before are taken back first.
void AssignMnemonics(QWidget* window);

}  // namespace vellicor
