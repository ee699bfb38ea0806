#include "DriverHost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>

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
