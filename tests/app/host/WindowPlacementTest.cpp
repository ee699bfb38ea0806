#include "WindowPlacement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

namespace {

class WindowPlacementTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QSettings settings { folder.filePath(QStringLiteral("placement.ini")), QSettings::IniFormat };
};

TEST_F(WindowPlacementTest, KeepsPlaceAndSizeForTheNextStart)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWindow first;
    first.setFramePosition(screen.topLeft() + QPoint(30, 20));
    first.resize(640, 480);
    WindowPlacement kept = WindowPlacement::read(settings);
    EXPECT_FALSE(kept.isValid()) << "nothing kept before the first end";
    kept.takeFrom(first);
    kept.write(settings);

    QWindow next;
    WindowPlacement::read(settings).applyTo(next);
    EXPECT_EQ(next.size(), QSize(640, 480));
    EXPECT_EQ(next.framePosition(), screen.topLeft() + QPoint(30, 20));
    EXPECT_FALSE(next.windowStates() & Qt::WindowMaximized);
}

// A maximised window comes back maximised, over the size it had before.
TEST_F(WindowPlacementTest, MaximisedKeepsTheNormalSize)
{
    WindowPlacement placement;
    placement.geometry = QRect(10, 10, 500, 400);
    QWindow window;
    window.setWindowStates(Qt::WindowMaximized);
    placement.takeFrom(window);
    placement.write(settings);

    const WindowPlacement read = WindowPlacement::read(settings);
    EXPECT_TRUE(read.maximized);
    EXPECT_EQ(read.geometry, QRect(10, 10, 500, 400));
    QWindow next;
    read.applyTo(next);
    EXPECT_TRUE(next.windowStates() & Qt::WindowMaximized);
    EXPECT_EQ(next.size(), QSize(500, 400));
}

// A place no screen shows any more (a monitor taken away) is not given back,
// and the window is never made smaller than its minimum.
TEST_F(WindowPlacementTest, UnreachablePlaceIsDropped)
{
    WindowPlacement placement;
    placement.geometry = QRect(-20000, -20000, 300, 200);
    QWindow window;
    window.setMinimumSize(QSize(400, 300));
    const QPoint before = window.framePosition();
    placement.applyTo(window);
    EXPECT_EQ(window.framePosition(), before);
    EXPECT_EQ(window.size(), QSize(400, 300));
}

} // namespace
