#include "ui/pages/text_editor.h"

#include <QFocusEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocumentFragment>

namespace vellicor {

TextEditor::TextEditor(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Keep the selection as visible without the focus as with it. The editor
  // keeps the base colour of editable text.
  QPalette colours = palette();
  for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  }
  setPalette(colours);
}

QString WithLineFeeds(QString raw) {
  // The separators a document keeps between its blocks and frames; every
  // other character, the non-breaking space included, stays as it is.
  for (QChar& c : raw) {
    const char16_t code = c.unicode();
    if (code == QChar::ParagraphSeparator || code == QChar::LineSeparator || code == 0xFDD0 ||
        code == 0xFDD1) {
      c = u'\n';
    }
  }
  return raw;
}

QString TextEditor::RawText() const {
  return WithLineFeeds(document()->toRawText());
}

std::string TextEditor::TextForEngine() const {
  const QByteArray utf8 = RawText().toUtf8();
  std::string out;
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

void TextEditor::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason) {
    emit focusedByKeyboard();
  }
}

QMimeData* TextEditor::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(WithLineFeeds(textCursor().selection().toRawText()));
  return data;
}

}  // namespace vellicor
