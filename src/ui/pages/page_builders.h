#pragma once

class QAction;
class QComboBox;
class QLabel;
class QToolButton;
class QWidget;

namespace vellicor {

// Small builders the window's pages share.

// A label that shows file names, paths, tips and translations as they are,
// never as markup.
QLabel* NewPlainLabel(QWidget* parent, const char* name);

// A page's own button for Start Conversion: it shows the command's caption
// and tooltip and is enabled with it.
QToolButton* NewConvertButton(QAction* start, QWidget* parent, const char* name);

// A drop-down list with `items` empty entries (the texts come with the
// interface texts), as wide as its longest entry.
QComboBox* NewCombo(QWidget* parent, const char* name, int items);

}  // namespace vellicor
