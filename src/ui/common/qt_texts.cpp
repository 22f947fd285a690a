/*
 * Bridges the core's interface texts and message formatting to Qt strings, converting through ToQt
 * and ToStd.
 */
#include "ui/common/qt_texts.h"

#include "platform/qt_strings.h"

namespace vellicor {

QString Tr(const InterfaceTexts& texts, Text text) {
  return ToQt(texts[text]);
}

QString FormatQtMessage(const QString& text, const QString& argument) {
  return ToQt(FormatMessage(ToStd(text), ToStd(argument)));
}

}  // namespace vellicor
