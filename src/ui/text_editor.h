#pragma once

#include <QPlainTextEdit>

namespace vellicor {

// One of the four editors of the text pages: wraps lines, shows its selection
// also without the focus, inserts a typed TAB as text and reports a mouse-up,
// which the window's command refresh listens to.
class TextEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextEditor(QWidget* parent = nullptr);

  bool HasSelection() const { return textCursor().hasSelection(); }
  bool HasText() const { return !document()->isEmpty(); }

  // The text with CR LF line ends, as the engine expects it.
  std::string TextForEngine() const;

  // Shows an engine result (CR LF line ends) in the editor.
  void SetEngineText(const std::string& text);

 signals:
  void mouseReleased();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vellicor
