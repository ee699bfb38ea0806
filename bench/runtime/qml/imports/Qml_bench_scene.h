#pragma once

// The portal stand-in (tests/servers), a QML engine over the build's
// plugins and a benchmark's QML harness in a shown window, made once for
// every run of a benchmark executable; the surface format they draw with,
// and a wait that serves events.

#include "TestPortalServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QUrl>

#include <functional>
#include <memory>

// Before the application object: OpenGL ES 2, as the program's host asks
// for, and no wait for the display between frames.
inline void use_gles_without_vsync()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
}

inline bool serve_until(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(120000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

class Qml_bench_scene
{
public:
    // The harness is the QML file's root item; its "standIn" property gets
    // the stand-in's address and its publish() hands the stand-in what the
    // benchmark reads, before the first run.
    Qml_bench_scene(const QString& qml_file, int width, int height)
    {
        engine.addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
        QQmlComponent component(&engine, QUrl::fromLocalFile(qml_file));
        harness.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!harness) {
            errors = component.errorString();
            return;
        }
        harness->setProperty("standIn", server.httpUrl().toString());
        window.resize(width, height);
        harness->setParentItem(window.contentItem());
        harness->setSize(QSizeF(width, height));
        window.show();
        QVariant published;
        QMetaObject::invokeMethod(harness.get(), "publish", Q_RETURN_ARG(QVariant, published));
        if (!published.toBool())
            errors = QStringLiteral("the stand-in did not take the benchmark's items");
    }

    TestPortalServer server;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> harness;
    QString errors;
};
