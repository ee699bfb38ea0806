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

// At the first start the window keeps the size the program gave it, within
// the screen with room for the frame, and never under its minimum.
TEST_F(WindowPlacementTest, FirstStartFitsTheScreen)
{
    const QSize available = QGuiApplication::primaryScreen()->availableSize();
    const QSize room = available - QSize(WindowPlacement::kFrameRoom, WindowPlacement::kFrameRoom);
    const struct {
        QSize given;
        QSize expected;
    } cases[] = { { QSize(520, 600), QSize(520, 600).boundedTo(room) },
        { QSize(available.width() * 2, available.height() * 2), room },
        { QSize(300, available.height() + 500), QSize(300, room.height()) } };
    for (const auto& c : cases) {
        QWindow window;
        window.resize(c.given);
        WindowPlacement::read(settings).applyTo(window);
        EXPECT_EQ(window.size(), c.expected) << c.given.width() << "x" << c.given.height();
    }
    QWindow small;
    small.setMinimumSize(QSize(200, 200));
    small.resize(available * 2);
    WindowPlacement().applyTo(small);
    EXPECT_EQ(small.size(), room);
}

} // namespace
