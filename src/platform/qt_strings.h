#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vellicor {

// Text between Qt's QString and the UTF-8 strings the core uses.
std::string ToStd(const QString& text);
QString ToQt(std::string_view text);

}  // namespace vellicor
