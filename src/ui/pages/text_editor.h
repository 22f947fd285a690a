#pragma once

#include <QPlainTextEdit>

namespace vellicor {

// One of the four editors of the text pages: wraps lines, shows its selection
// also without the focus, inserts a typed TAB as text and reports a mouse-up,
// which the window's command refresh listens to. Its text reaches the engine
// and the clipboard exactly as typed, non-breaking spaces included.
class TextEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextEditor(QWidget* parent = nullptr);

  bool HasSelection() const { return textCursor().hasSelection(); }
  bool HasText() const { return !document()->isEmpty(); }

  // The text with LF line ends and every character kept (toPlainText would
  // turn a non-breaking space into a blank).
  QString RawText() const;

  // The text with CR LF line ends, as the engine expects it.
  std::string TextForEngine() const;

  // Shows an engine result (CR LF line ends) in the editor.
  void SetEngineText(const std::string& text);

 signals:
  void mouseReleased();
  // The focus came by Tab, Shift+Tab or a shortcut key: the keyboard's
  // counterpart of a click into the editor.
  void focusedByKeyboard();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
};

// `raw` (from QTextDocument::toRawText or a fragment's toRawText) with its
// paragraph and line separators turned into LF.
QString WithLineFeeds(QString raw);

}  // namespace vellicor
