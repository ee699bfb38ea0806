// The Qt Quick Test runner of the window tests that draw with OpenGL ES:
// it asks Qt for an OpenGL ES 2 context before the application object
// exists (as the program's host does; Mesa gives one under Xvfb) and hands
// the tests their tools as "windowTestTools" and what they would have the
// system open as "urlOpenRecorder".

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
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGLES);
    format.setVersion(2, 0);
    QSurfaceFormat::setDefaultFormat(format);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "gles", nullptr, &setup);
}

#include "GlesQmlTestRunner.moc"
