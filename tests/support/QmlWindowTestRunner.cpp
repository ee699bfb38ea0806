// The Qt Quick Test runner of the window tests: it hands the tests their
// tools as "windowTestTools" and what they would have the system open as
// "urlOpenRecorder". Built twice: tf_gles_qml_test_runner asks Qt for an
// OpenGL ES 2 context before the application object exists (as the
// program's host does; Mesa gives one under Xvfb), tf_qml_test_runner
// takes Qt's default surface format, as a plain Qt Quick application does
// (desktop OpenGL on Linux).

#include "UrlOpenRecorder.h"
#include "WindowTestTools.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QSurfaceFormat>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("windowTestTools"), &m_tools);
        engine->rootContext()->setContextProperty(QStringLiteral("urlOpenRecorder"), &m_urls);
    }

private:
    WindowTestTools m_tools;
    UrlOpenRecorder m_urls;
};

int main(int argc, char** argv)
{
#ifdef TF_QML_RUNNER_OPENGL_ES
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    format.setVersion(2, 0);
    QSurfaceFormat::setDefaultFormat(format);
    const char* name = "gles";
#else
    const char* name = "qml";
#endif
    Setup setup;
    return quick_test_main_with_setup(argc, argv, name, nullptr, &setup);
}

#include "QmlWindowTestRunner.moc"
