#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include "engine/settings.h"

class QWidget;

namespace vellicor {

// The main window's place: restored at start from the settings, stored in
// them at close.

// The geometry the main window opens with: the stored one when the settings
// hold one, brought onto a screen (see PlaceOnScreens); otherwise
// `natural_size` centred on the primary screen. Either way within the
// available area of a screen.
QRect OpeningGeometry(const Settings& settings, QSize natural_size, const QList<QRect>& areas,
                      const QRect& primary);

// Gives `window` its opening geometry; maximised when it was closed so.
// Call before the window is shown.
void RestoreWindowPlace(QWidget& window, const Settings& settings);

// Writes the window's place into the settings: its normal geometry (the one
// it returns to from maximised) and whether it is maximised.
void StoreWindowPlace(const QWidget& window, Settings& settings);

}  // namespace vellicor
