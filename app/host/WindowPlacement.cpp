/*
 * Stores the main window's geometry and maximised flag in QSettings and puts them back. main()
 * calls read() and applyTo() before the window shows, then takeFrom() and write() on the same
 * object after the event loop ends. Using one object matters: a window closed while maximised
 * writes back the geometry read at the start.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace {

const QString kGeometryKey = QStringLiteral("Window/geometry");
const QString kMaximizedKey = QStringLiteral("Window/maximized");

// Enough of the window's title bar on some screen to take hold of it.
bool reachable(const QRect& geometry)
{
    // The strip is the top 40 pixels, and 100 by 20 of it must lie on one screen. On a single
    // screen 1920 wide, a window 800 wide at x = 1850 shows 70 pixels and fails; at x = 1800 it
    // shows 120 and passes.
    const QRect titleBar(geometry.topLeft(), QSize(geometry.width(), 40));
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        const QRect shown = screen->availableGeometry().intersected(titleBar);
        if (shown.width() >= 100 && shown.height() >= 20)
            return true;
    }
    return false;
}

} // namespace

void WindowPlacement::fitFirstStart(QWindow& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    // Room for the window manager's frame and title bar around the window.
    const QSize room = screen->availableSize() - QSize(kFrameRoom, kFrameRoom);
    // The minimum size is applied last and so wins over the screen. An available area of 1366 by
    // 768 leaves 1306 by 708, and a 1400 by 700 window becomes 1306 by 700.
    window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
}

WindowPlacement WindowPlacement::read(const QSettings& settings)
{
    WindowPlacement placement;
    // A missing key gives a null rectangle, which isValid() rejects, so applyTo() treats it as a
    // first start.
    placement.geometry = settings.value(kGeometryKey).toRect();
    placement.maximized = settings.value(kMaximizedKey, false).toBool();
    return placement;
}

void WindowPlacement::takeFrom(const QWindow& window)
{
    const Qt::WindowStates states = window.windowStates();
    maximized = states & Qt::WindowMaximized;
    if (!(states & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        geometry = QRect(window.framePosition(), window.size());
}

// A window maximised from its first start has no normal place to keep yet.
void WindowPlacement::write(QSettings& settings) const
{
    if (isValid())
        settings.setValue(kGeometryKey, geometry);
    settings.setValue(kMaximizedKey, maximized);
}

void WindowPlacement::applyTo(QWindow& window) const
{
    // Set ahead of the early return, so a maximised flag kept without a geometry still counts.
    if (maximized)
        window.setWindowStates(Qt::WindowMaximized);
    if (!isValid()) {
        fitFirstStart(window);
        return;
    }
    const QSize size = geometry.size().expandedTo(window.minimumSize());
    window.resize(size);
    // The position was taken with the frame and is set with the frame; mixing the two would shift
    // the window by its title bar at each start.
    if (reachable(geometry))
        window.setFramePosition(geometry.topLeft());
}
