#include "DriverHost.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

DriverHost::DriverHost(QQuickWindow* window, QObject* parent)
    : QObject(parent)
    , m_window(window)
{ }

bool DriverHost::click(QObject* object, qreal x, qreal y)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!m_window || !item || !item->isVisible() || !window || !window->isVisible())
        return false;
    const QPointF local(x < 0 ? item->width() / 2 : x, y < 0 ? item->height() / 2 : y);
    const QPoint point = item->mapToScene(local).toPoint();
    if (!QRect(QPoint(0, 0), window->size()).contains(point))
        return false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

namespace {

QFileDialog* shownFileDialog()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

QVariantMap DriverHost::fileDialog() const
{
    QFileDialog* dialog = shownFileDialog();
    if (!dialog)
        return {};
    return { { QStringLiteral("directory"), dialog->directory().absolutePath() },
        { QStringLiteral("nameFilter"), dialog->selectedNameFilter() },
        { QStringLiteral("nameFilters"), dialog->nameFilters() } };
}

bool DriverHost::typeInFileDialog(const QString& text)
{
    QFileDialog* dialog = shownFileDialog();
    if (!dialog)
        return false;
    // The dialog gives its file name field the focus only once it is
    // active, which on a loaded machine can come after it shows: the keys go
    // to that field by name, as a user's would once they clicked into it.
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!field || !field->isVisible())
        return false;
    dialog->activateWindow();
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    // Once the dialog has listed its folder, typing the name opens the
    // completion list, which takes a Return for itself and leaves the dialog
    // open; how soon the listing comes depends on the machine's load. The
    // list is closed first, so that Return always reaches the dialog.
    if (QCompleter* completer = field->completer(); completer && completer->popup()->isVisible())
        completer->popup()->hide();
    QTest::keyClick(field, Qt::Key_Return);
    return true;
}

void DriverHost::typeText(const QString& text)
{
    if (!m_window)
        return;
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(m_window, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(m_window, &release);
    }
}

void DriverHost::key(int key, int modifiers)
{
    if (m_window)
        QTest::keyClick(m_window, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
}

bool DriverHost::grab(const QString& path)
{
    return m_window && m_window->grabWindow().save(path);
}

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

} // namespace

bool DriverHost::closeWindow()
{
    if (!m_window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(m_window->winId());
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    const bool sent = message.type != XCB_ATOM_NONE && message.data.data32[0] != XCB_ATOM_NONE;
    if (sent) {
        xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        // A round trip: the server has taken the message before the
        // connection goes.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
    return sent;
}

void DriverHost::commitData()
{
    QGuiApplicationPrivate::instance()->commitData();
}

QString DriverHost::env(const QString& name) const
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

qint64 DriverHost::pid() const
{
    return QCoreApplication::applicationPid();
}

// Straight to the standard error, unfiltered by the program's logging rules,
// so the test reads the driver's steps whatever the program logs.
void DriverHost::log(const QString& text) const
{
    std::fprintf(stderr, "E2E: %s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

void DriverHost::quit(int code)
{
    log(QStringLiteral("quit %1").arg(code));
    QCoreApplication::exit(code);
}
