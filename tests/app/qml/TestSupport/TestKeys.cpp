/*
 * Imitates a held key by sending key events straight to a window, and runs an event loop between
 * them so that the QML can react.
 */
#include "TestKeys.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtDebug>

namespace {

void pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void deliver(QWindow* window, QEvent::Type type, int key, bool autoRepeat)
{
    // The caller's guarded pointer turns null when the window is destroyed during a pause; the
    // remaining events are then dropped.
    if (!window)
        return;
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QGuiApplication::sendEvent(window, &event);
}

} // namespace

void TestKeys::hold(QObject* target, int key, int repeats) const
{
    // The window may go while the events between the presses run.
    QPointer<QWindow> window = qobject_cast<QWindow*>(target);
    if (!window) {
        qWarning() << "TestKeys::hold: not a window:" << target;
        return;
    }
    deliver(window, QEvent::KeyPress, key, false);
    for (int i = 0; i < repeats; ++i) {
        // The first wait is longer, as on a keyboard: 3 repeats take 500 + 40 + 40 = 580 ms, and 0
        // repeats give a plain press and release.
        pause(i == 0 ? 500 : 40);
        deliver(window, QEvent::KeyRelease, key, true);
        deliver(window, QEvent::KeyPress, key, true);
    }
    deliver(window, QEvent::KeyRelease, key, false);
}
