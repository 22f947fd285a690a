/*
 * Measures contrast from sRGB relative luminance and moves colours until they reach
 * kReadableContrast: ContrastRatio compares two luminances, ReadableOn steps a colour toward black
 * or white, and MakeHintReadable applies that to a widget's placeholder colour in its active and
 * inactive palette groups.
 */
#include "ui/access/readable_colours.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace vellicor {
namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
         0.0722 * Linear(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double first = Luminance(a);
  const double second = Luminance(b);
  // The 0.05 offsets keep black finite: white on black gives 1.05 / 0.05 = 21, equal colours 1.
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background) {
  QColor colour = wanted;
  colour.setAlpha(255);
  const bool light_background = Luminance(background) > 0.18;
  // Each step moves a twentieth of the way to black or white; twenty steps
  // reach it, and black or white always has the contrast.
  const QColor end = light_background ? QColor(Qt::black) : QColor(Qt::white);
  const QColor start = colour;
  // Stops at the first step reaching the contrast, overshooting by at most one twentieth.
  for (int step = 1; step <= 20 && ContrastRatio(colour, background) < kReadableContrast; ++step) {
    const double t = step / 20.0;
    colour.setRgbF(static_cast<float>(start.redF() + (end.redF() - start.redF()) * t),
                   static_cast<float>(start.greenF() + (end.greenF() - start.greenF()) * t),
                   static_cast<float>(start.blueF() + (end.blueF() - start.blueF()) * t));
  }
  return colour;
}

void MakeHintReadable(QWidget* widget) {
  QPalette colours = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    const QColor background = colours.color(group, QPalette::Base);
    QColor hint = colours.color(group, QPalette::PlaceholderText);
    // A placeholder drawn half transparent is judged as it shows on the base.
    if (hint.alpha() < 255) {
      // Blends over the base: grey 0.4 at alpha 0.5 on white gives 0.4 * 0.5 + 1.0 * 0.5 = 0.7, an
      // opaque grey.
      const double a = hint.alphaF();
      hint = QColor::fromRgbF(static_cast<float>(hint.redF() * a + background.redF() * (1 - a)),
                              static_cast<float>(hint.greenF() * a + background.greenF() * (1 - a)),
                              static_cast<float>(hint.blueF() * a + background.blueF() * (1 - a)));
    }
    colours.setColor(group, QPalette::PlaceholderText, ReadableOn(hint, background));
  }
  widget->setPalette(colours);
}

}  // namespace vellicor
