#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QQuickItem;
class QQuickWindow;

// What a driver script needs beyond QML: real input delivered to the
// program's window, window grabs, the test's environment, the log and the
// end of the run. Every input goes through the window as a user's would, so
// the program's own handlers decide what it does.
class DriverHost : public QObject
{
    Q_OBJECT

public:
    explicit DriverHost(QQuickWindow* window, QObject* parent = nullptr);

    // A left click at (x, y) of the item (its centre when not given), in
    // whichever of the program's windows shows it; false when it is no item
    // shown in a window (or one already destroyed).
    Q_INVOKABLE bool click(QObject* object, qreal x = -1, qreal y = -1);
    // The file dialog shown (the system's, a window of its own): "directory",
    // "nameFilter" (the one selected) and "nameFilters"; empty when none is.
    Q_INVOKABLE QVariantMap fileDialog() const;
    // Types into the shown file dialog's file name field and presses Return;
    // false when no dialog, or no such field, is shown.
    Q_INVOKABLE bool typeInFileDialog(const QString& text);
    // Types the text into the item that has the active focus, one key press
    // per character.
    Q_INVOKABLE void typeText(const QString& text);
    // Presses and releases one key (a Qt.Key_ value) with modifiers (Qt.ControlModifier, ...).
    Q_INVOKABLE void key(int key, int modifiers = 0);
    Q_INVOKABLE bool grab(const QString& path);
    // Asks the program's window to close as a window manager does: a
    // WM_DELETE_WINDOW message through the X server. False when it could not
    // be sent.
    Q_INVOKABLE bool closeWindow();
    // Delivers the session manager's request to save, as before a logout:
    // the application's own handling of it, which emits commitDataRequest
    // with its session manager (connected to none under the test's X
    // server), so the program's handler runs as at a real logout.
    Q_INVOKABLE void commitData();
    Q_INVOKABLE QString env(const QString& name) const;
    Q_INVOKABLE qint64 pid() const;
    Q_INVOKABLE void log(const QString& text) const;
    // Ends the program's event loop with the code.
    Q_INVOKABLE void quit(int code);

private:
    QPointer<QQuickWindow> m_window;
};
