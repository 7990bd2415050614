#pragma once
// Where a window with remembered bounds goes. A screen that was unplugged,
// a smaller resolution or a changed arrangement of monitors can leave the
// remembered place off every screen: the window is then put back where the
// user can reach it.

#include <QList>
#include <QRect>

// `bounds`: the window's top-left corner (of its frame, as QWidget::pos()
// gives it) and its size without the frame. `screens`: the available
// geometries of the screens (without task bars and panels); `primary`
// indexes the primary one; `titleHeight`: the height of the title bar.
//
// The bounds stay when enough of the title bar lies on one screen to grab
// it (at least GrabWidth pixels wide, or the whole width of a narrower
// window, and half the title bar's height); the size is then clamped to
// that screen and, when it was, the window is moved fully onto it.
// Otherwise the window is centred on the primary screen with its size
// clamped to it. Without screens the bounds stay.
inline constexpr int GrabWidth = 80;
QRect PlaceOnScreens(const QRect& bounds, const QList<QRect>& screens, int primary, int titleHeight);

// The same on the application's screens.
QRect PlaceOnScreens(const QRect& bounds);
