#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace vellicor {

// `wanted` shrunk to fit `area` where it is larger, and moved into it.
QRect FitInside(const QRect& wanted, const QRect& area);

// Where a window last seen at `stored` opens again, given the available
// areas of the screens there are now: on the screen that holds most of it,
// fitted inside that screen. A window of which too little would show on any
// screen (a screen that has gone, a hand-edited settings file) is centred on
// `primary` instead.
QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& areas, const QRect& primary);

// The available areas of the screens attached now, and that of the primary one.
QList<QRect> AvailableScreenAreas();
QRect PrimaryScreenArea();

// The frame the window manager draws around `window`: the known one, or
// before the window is framed, room for a title bar and thin borders.
QMargins WindowFrame(const QWidget& window);

// `areas`, each less `frame`: where a window's own geometry may lie.
QList<QRect> AreasWithin(const QList<QRect>& areas, const QMargins& frame);

// Shrinks `window` (not below its minimum size) and moves it so that it lies
// within the available area of the screen it is on.
void KeepOnScreen(QWidget* window);

// Keeps every dialog within its screen when it is shown, Qt's own dialogs
// included. Installed on the application.
class DialogScreenFit : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vellicor
