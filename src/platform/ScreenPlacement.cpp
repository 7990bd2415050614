#include "ScreenPlacement.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The client size that fits on the screen with the title bar above it.
QSize ClampedSize(const QSize& size, const QRect& screen, int titleHeight) {
    return {qMin(size.width(), screen.width()), qMin(size.height(), qMax(1, screen.height() - titleHeight))};
}
} // namespace

QRect PlaceOnScreens(const QRect& bounds, const QList<QRect>& screens, int primary, int titleHeight) {
    if (screens.isEmpty())
        return bounds;
    const QRect title(bounds.topLeft(), QSize(bounds.width(), titleHeight));
    const int needWidth = qMin(GrabWidth, bounds.width());
    const int needHeight = (titleHeight + 1) / 2;
    int best = -1;
    qint64 bestArea = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect shared = title.intersected(screens.at(i));
        if (shared.width() < needWidth || shared.height() < needHeight)
            continue;
        const qint64 area = qint64(shared.width()) * shared.height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (best >= 0) {
        const QRect& screen = screens.at(best);
        const QSize size = ClampedSize(bounds.size(), screen, titleHeight);
        if (size == bounds.size())
            return bounds;
        // A window larger than its screen could not be resized by its
        // edges: it is made to fit, wholly on the screen.
        const int left = qBound(screen.left(), bounds.left(), screen.right() + 1 - size.width());
        const int top = qBound(screen.top(), bounds.top(), screen.bottom() + 1 - size.height() - titleHeight);
        return {QPoint(left, top), size};
    }
    const QRect& screen = screens.at(qBound(0, primary, int(screens.size()) - 1));
    const QSize size = ClampedSize(bounds.size(), screen, titleHeight);
    const int left = screen.left() + (screen.width() - size.width()) / 2;
    const int top = screen.top() + qMax(0, (screen.height() - size.height() - titleHeight) / 2);
    return {QPoint(left, top), size};
}

QRect PlaceOnScreens(const QRect& bounds) {
    QList<QRect> screens;
    int primary = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            primary = int(screens.size());
        screens << screen->availableGeometry();
    }
    // The window manager's title bar is not known before the window is
    // shown: a line of the title font with some room around it.
    const int titleHeight = QFontMetrics(QGuiApplication::font()).height() + 10;
    return PlaceOnScreens(bounds, screens, primary, titleHeight);
}
