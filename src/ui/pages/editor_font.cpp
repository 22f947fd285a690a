/*
 * Converts the editor font both ways between the stored settings fields and a Qt font plus colour.
 */
#include "ui/pages/editor_font.h"

#include <QtGlobal>
#include <cmath>
#include <cstdlib>

#include "platform/qt_strings.h"

namespace vellicor {

EditorFontChoice EditorFontFromSettings(const Settings& settings) {
  EditorFontChoice choice;
  choice.font.setFamily(ToQt(settings.FontName));
  // A height of 0 means "the default size"; anything else is a pixel height,
  // kept within what a font can show.
  const int height = std::abs(settings.FontHeight);
  // Example: a stored -13 gives a pixel size of 13, and -1000 is clamped to 400.
  if (height > 0) choice.font.setPixelSize(qBound(4, height, 400));
  choice.font.setBold(settings.FontBold == 1);
  choice.font.setItalic(settings.FontItalic == 1);
  choice.font.setStyleHint(QFont::TypeWriter);
  const unsigned colour = static_cast<unsigned>(settings.FontColor);
  // The low byte is red: 0x0000FF gives pure red and 0xFF0000 pure blue.
  choice.color = QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return choice;
}

void StoreEditorFont(const EditorFontChoice& choice, int dpi, Settings& settings) {
  settings.FontName = ToStd(choice.font.family());
  int pixels = choice.font.pixelSize();
  if (pixels <= 0) {
    // A point-sized font is turned into pixels, for example 9 pt at 96 dpi gives lround(12.0) =
    // 12.
    pixels = static_cast<int>(std::lround(choice.font.pointSizeF() * dpi / 72.0));
  }
  // The height is stored negated and is at least 1, so it is never written as 0, which would read
  // back as the default size.
  settings.FontHeight = -std::max(pixels, 1);
  settings.FontBold = choice.font.bold() ? 1 : 0;
  settings.FontItalic = choice.font.italic() ? 1 : 0;
  const QColor colour = choice.color.isValid() ? choice.color : QColor(Qt::black);
  settings.FontColor = colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

}  // namespace vellicor
