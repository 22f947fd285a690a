/*
 * Converts interface texts and formatted messages between the engine's UTF-8 std::string and
 * QString.
 */
#include "ui/texts.h"

namespace vellicor {

QString Tr(const InterfaceTexts& texts, Text text) {
  const std::string& value = texts[text];
  return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

QString FormatQtMessage(const QString& text, const QString& argument) {
  // The message is formatted in UTF-8 by the engine and converted back.
  const std::string message =
      FormatMessage(text.toUtf8().toStdString(), argument.toUtf8().toStdString());
  return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
}

}  // namespace vellicor
