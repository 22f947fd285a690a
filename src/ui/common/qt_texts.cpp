#include "ui/common/qt_texts.h"

#include "platform/qt_strings.h"

namespace vellicor {

QString Tr(const InterfaceTexts& texts, Text text) {
  return ToQt(texts[text]);
}

QString FormatQtMessage(const QString& text, const QString& argument) {
  return ToQt(FormatMessage(ToStd(text), ToStd(argument)));
}

QString FillQtMessage(const QString& text, const QStringList& arguments) {
  QString out;
  out.reserve(text.size());
  qsizetype next = 0;
  for (const QChar character : text) {
    if (character == u'$' && next < arguments.size()) {
      out += arguments[next++];
    } else {
      out += character;
    }
  }
  return out;
}

QString CannotOpenMessage(const InterfaceTexts& texts, const QString& file_or_address,
                          bool is_address) {
  return FormatQtMessage(Tr(texts, is_address ? Text::kCannotOpenAddress : Text::kCannotOpenFile),
                         file_or_address);
}

}  // namespace vellicor
