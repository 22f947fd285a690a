#pragma once

#include <QString>
#include <QStringList>

#include "i18n/interface_texts.h"

namespace vellicor {

// Interface text `text` of the loaded language, for a Qt control.
QString Tr(const InterfaceTexts& texts, Text text);

// A message with its "$" filled by `argument` (the core's FormatMessage rule).
QString FormatQtMessage(const QString& text, const QString& argument);

// A message with each "$" filled by the next of `arguments`, in order, in one
// pass (a "$" inside an argument stays as it is). "$" beyond the arguments
// stay; arguments beyond the "$" are left out.
QString FillQtMessage(const QString& text, const QStringList& arguments);

// Text 203 for a file or page, or 204 for a web or mail address, naming what
// could not be opened because no program could be started for it.
QString CannotOpenMessage(const InterfaceTexts& texts, const QString& file_or_address,
                          bool is_address = false);

}  // namespace vellicor
