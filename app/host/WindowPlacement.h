#pragma once

#include <QRect>

class QSettings;
class QWindow;

// The main window's place and size between starts: kept when the program
// ends, given back at the next start unless the command line or the
// application information asks for another way to show it. A place that no
// screen shows any more (a monitor taken away) is not given back; the size
// alone is.
class WindowPlacement
{
public:
    static WindowPlacement read(const QSettings& settings);

    // The window as it stands; a maximised, full-screen or minimised window
    // keeps the place and size it had in its normal state.
    void takeFrom(const QWindow& window);
    void write(QSettings& settings) const;
    // Before the window shows. With nothing kept (the first start) the
    // window keeps the size the program gave it, within the screen.
    void applyTo(QWindow& window) const;
    static void fitFirstStart(QWindow& window);
    static constexpr int kFrameRoom = 60;

    bool isValid() const { return geometry.isValid(); }

    // The frame's top left corner and the size inside the frame.
    QRect geometry;
    bool maximized = false;
};
