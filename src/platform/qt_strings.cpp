/*
 * Converts between QString and UTF-8 std::string; passing the size explicitly lets string_views
 * that are not zero-terminated through.
 */
#include "platform/qt_strings.h"

namespace vellicor {

std::string ToStd(const QString& text) {
  return text.toUtf8().toStdString();
}

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vellicor
