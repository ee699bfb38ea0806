// The Qt Quick Test runner of the shell's QML. Besides what qmltestrunner
// does, it stands in for the system's URL handler: every URL that the QML
// under test hands to the system (Qt.openUrlExternally) is recorded in the
// context object "externalUrls" instead of being opened. It also records the
// process's log messages in "consoleLog", so tests can assert on the lines
// that the QML writes. When TALLYFORM_QT_PLUGIN_ROOT names a folder, Qt looks
// for its plugins there alone: the tests give one whose map providers are
// narrowed, so no map falls back to a provider that fetches from the network.
// Built with TALLYFORM_QML_TEST_WEBENGINE it initialises Qt WebEngine before
// the application object, as the program's host does, so tests under Xvfb can
// show real web views.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>
#include <QtQuickTest>

#ifdef TALLYFORM_QML_TEST_WEBENGINE
#include <QtWebView/QtWebView>
#endif

class ExternalUrls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged)

public:
    QStringList urls() const { return m_urls; }

    Q_INVOKABLE void clear()
    {
        m_urls.clear();
        emit urlsChanged();
    }

public slots:
    void open(const QUrl& url)
    {
        m_urls.append(QString::fromUtf8(url.toEncoded()));
        emit urlsChanged();
    }

signals:
    void urlsChanged();

private:
    QStringList m_urls;
};

// Records the process's log messages for the tests. The test logger
// installs its own message handler whenever it starts logging a test file,
// so recording (re)starts with clear(), which every test that asserts on
// messages calls first. Messages are handed on to the test logger, so
// ignoreWarning() keeps working.
class ConsoleLog : public QObject
{
    Q_OBJECT
    // Every message since the last clear(), as "<type>: <text>", type one of
    // debug, info, warning, critical.
    Q_PROPERTY(QStringList messages READ messages)

public:
    ConsoleLog() { instance() = this; }
    ~ConsoleLog() override { instance() = nullptr; }

    QStringList messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }

    Q_INVOKABLE void clear()
    {
        QtMessageHandler current = qInstallMessageHandler(&ConsoleLog::handle);
        if (current != &ConsoleLog::handle)
            previous() = current;
        QMutexLocker lock(&m_mutex);
        m_messages.clear();
    }

private:
    static ConsoleLog*& instance()
    {
        static ConsoleLog* log = nullptr;
        return log;
    }

    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        static const char* const names[] = { "debug", "warning", "critical", "fatal", "info" };
        if (ConsoleLog* log = instance()) {
            QMutexLocker lock(&log->m_mutex);
            log->m_messages.append(QLatin1String(names[type]) + QLatin1String(": ") + text);
        }
        if (previous())
            previous()(type, context, text);
    }

    mutable QMutex m_mutex;
    QStringList m_messages;
};

class Setup : public QObject
{
    Q_OBJECT

public:
    // Made before the application, so the folder holds from the first plugin
    // that Qt loads.
    Setup()
    {
        const QString pluginRoot = qEnvironmentVariable("TALLYFORM_QT_PLUGIN_ROOT");
        if (!pluginRoot.isEmpty())
            QCoreApplication::setLibraryPaths({ pluginRoot });
    }

public slots:
    void applicationAvailable()
    {
        for (const char* scheme : { "mailto", "http", "https", "file" })
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_externalUrls, "open");
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("externalUrls"), &m_externalUrls);
        engine->rootContext()->setContextProperty(QStringLiteral("consoleLog"), &m_consoleLog);
    }

private:
    ExternalUrls m_externalUrls;
    ConsoleLog m_consoleLog;
};

int main(int argc, char** argv)
{
#ifdef TALLYFORM_QML_TEST_WEBENGINE
    // Qt WebEngine shares OpenGL contexts between threads, which must be set
    // up before the application object exists.
    QtWebView::initialize();
#endif
    QTEST_SET_MAIN_SOURCE_PATH
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "tallyform_qml", nullptr, &setup);
}

#include "QmlTestRunner.moc"
