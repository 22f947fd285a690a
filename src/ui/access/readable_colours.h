#pragma once

#include <QColor>

class QWidget;

namespace vellicor {

// The contrast text needs on its background to be read by everyone.
inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours, 1 (none) to 21 (black on white), from
// their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);

// `wanted`, darkened (on a light background) or lightened (on a dark one)
// just as far as it takes to reach `kReadableContrast` on `background`.
QColor ReadableOn(const QColor& wanted, const QColor& background);

// Makes the hint text that `widget` shows while it is empty (its placeholder)
// readable on its background.
void MakeHintReadable(QWidget* widget);

}  // namespace vellicor
