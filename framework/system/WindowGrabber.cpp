#include "WindowGrabber.h"

#include "base/VelkitLogging.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickWindow>

namespace {

// The first Qt Quick window among the top-level windows; a shown one before a
// hidden one, which has nothing on screen to grab.
QQuickWindow* firstQuickWindow()
{
    QQuickWindow* hidden = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quickWindow = qobject_cast<QQuickWindow*>(window)) {
            if (quickWindow->isVisible())
                return quickWindow;
            if (!hidden)
                hidden = quickWindow;
        }
    }
    return hidden;
}

} // namespace

QImage WindowGrabber::grab(const QRect& rect)
{
    QQuickWindow* window = firstQuickWindow();
    if (!window) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "No QuickWindow found";
        return {};
    }
    const QImage image = window->grabWindow();
    return rect.width() > 0 && rect.height() > 0 ? image.copy(rect) : image;
}

bool WindowGrabber::grabToClipboard(const QRect& rect)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "Null clipboard";
        return false;
    }
    const QImage image = grab(rect);
    if (image.isNull())
        return false;
    clipboard->setImage(image);
    return true;
}

bool WindowGrabber::grabToFile(const QString& path, const QRect& rect)
{
    const QImage image = grab(rect);
    return !image.isNull() && image.save(path);
}
