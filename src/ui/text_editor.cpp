#include "ui/text_editor.h"

#include <QMouseEvent>

namespace vellicor {

TextEditor::TextEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Keep the selection as visible without the focus as with it, and give the
  // editors the window's background.
  QPalette colours = palette();
  for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  }
  colours.setColor(QPalette::Base, colours.color(QPalette::Window));
  setPalette(colours);
}

std::string TextEditor::TextForEngine() const {
  const QString text = toPlainText();
  std::string out;
  const QByteArray utf8 = text.toUtf8();
  out.reserve(static_cast<std::size_t>(utf8.size()) + static_cast<std::size_t>(utf8.size() / 16));
  for (const char c : utf8) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

void TextEditor::SetEngineText(const std::string& text) {
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(text.size()));
  // CR LF and a lone CR are both one line end in the editor.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      bytes += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      bytes += text[i];
    }
  }
  setPlainText(QString::fromUtf8(bytes));
}

void TextEditor::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  emit mouseReleased();
}

}  // namespace vellicor
