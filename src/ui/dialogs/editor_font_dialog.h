#pragma once

#include <QDialog>

#include "ui/dialogs/user_dialogs.h"

class QComboBox;
class QFontDialog;

namespace vellicor {

// The one dialog of the Font command: face, style, size and effects, and the
// text colour in the same dialog. It opens on the font the editors really
// show (the face the system substituted for a missing one, the size in
// points), and on the editors' colour.
class EditorFontDialog : public QDialog {
  Q_OBJECT

 public:
  explicit EditorFontDialog(const EditorFontChoice& current, QWidget* parent = nullptr);

  // The font and colour as chosen so far.
  EditorFontChoice Choice() const;

  // For the keyboard and the tests: the colour list and the font part.
  QComboBox* ColourList() const { return colours_; }
  QFontDialog* FontPart() const { return fonts_; }

 private:
  QFontDialog* fonts_ = nullptr;
  QComboBox* colours_ = nullptr;
};

// The font the editors show for `requested`: the family in use and the size
// in points, with the requested bold and italic.
QFont ShownFont(const QFont& requested);

}  // namespace vellicor
