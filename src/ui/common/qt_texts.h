#pragma once

#include <QString>

#include "i18n/interface_texts.h"

namespace vellicor {

// Interface text `text` of the loaded language, for a Qt control.
QString Tr(const InterfaceTexts& texts, Text text);

// A message with its "$" filled by `argument` (the core's FormatMessage rule).
QString FormatQtMessage(const QString& text, const QString& argument);

}  // namespace vellicor
