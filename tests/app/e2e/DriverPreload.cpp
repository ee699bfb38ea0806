// A library preloaded into the built program by the end-to-end tests
// (LD_PRELOAD), never linked into it. When the program's application object
// is made, it waits for the program's QML view to hold its root object and
// then loads the driver file that TALLYFORM_E2E_DRIVER names into the same
// engine, beside the root: the driver works on the program's own objects.

#include "DriverHost.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace {

constexpr int kPollInterval = 50;

QQuickView* programView()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* view = qobject_cast<QQuickView*>(window);
        if (view && view->status() == QQuickView::Ready && view->rootObject())
            return view;
    }
    return nullptr;
}

void fail(const QString& message)
{
    std::fprintf(stderr, "E2E: driver not loaded: %s\n", message.toUtf8().constData());
    std::fflush(stderr);
    QCoreApplication::exit(3);
}

void loadDriver(QQuickView* view, const QString& path)
{
    QQmlEngine* engine = view->engine();
    QQuickItem* root = view->rootObject();
    auto* host = new DriverHost(view, root);
    auto* context = new QQmlContext(engine->rootContext(), root);
    context->setContextProperty(QStringLiteral("driverHost"), host);
    context->setContextProperty(QStringLiteral("programRoot"), root);

    QQmlComponent component(engine, QUrl::fromLocalFile(path));
    QObject* driver = component.create(context);
    if (!driver) {
        fail(component.errorString());
        return;
    }
    driver->setParent(root);
    if (auto* item = qobject_cast<QQuickItem*>(driver))
        item->setParentItem(root);
}

void waitForView(const QString& path)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(kPollInterval);
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        QQuickView* view = programView();
        if (!view)
            return;
        timer->stop();
        timer->deleteLater();
        loadDriver(view, path);
    });
    timer->start();
}

void startDriver()
{
    const QString path = qEnvironmentVariable("TALLYFORM_E2E_DRIVER");
    // The program's helper processes (the web engine's) must not load it.
    qunsetenv("LD_PRELOAD");
    if (path.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QTimer::singleShot(0, [path] { waitForView(path); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
