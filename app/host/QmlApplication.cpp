#include "QmlApplication.h"

#include "HostArguments.h"
#include "ProgramFolders.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFileOpenEvent>

namespace {
QUrl& openUrlStore()
{
    static QUrl url;
    return url;
}
} // namespace

QmlApplication::QmlApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    qDebug() << Q_FUNC_INFO << "App inherits QApplication";
    qputenv("QT_QUICK_CONTROLS_STYLE", "Base");
    addPluginFolder(applicationDirPath());
}

// The program's own Qt plugins (the geo-services provider): beside it in a
// build folder, or where the install put them.
void QmlApplication::addPluginFolder(const QString& programFolder)
{
    for (const QString& folder : ProgramFolders::pluginFolders(programFolder))
        addLibraryPath(folder);
}

bool QmlApplication::event(QEvent* e)
{
    if (e->type() != QEvent::FileOpen)
        return QApplication::event(e);

    const QUrl url = static_cast<QFileOpenEvent*>(e)->url();
    qDebug() << Q_FUNC_INFO << loggable(url);
    // Only the program's own links are opened; a file-open event must not make
    // the host launch whatever handler the system has for another URL.
    if (isOwnScheme(url))
        QDesktopServices::openUrl(url);
    else
        qWarning() << Q_FUNC_INFO << "Ignoring URL of another scheme:" << url.scheme();
    return true;
}

void QmlApplication::setAppObject(QObject* object)
{
    m_appObject = object;
}

void QmlApplication::registerUrlScheme(const QString& scheme, const QString& method)
{
    if (!m_appObject) {
        qWarning() << Q_FUNC_INFO << "Null appObject";
        return;
    }
    if (scheme.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "Empty urlScheme value";
        return;
    }
    qDebug() << Q_FUNC_INFO << "Registering urlScheme:" << scheme << "to" << m_appObject.data();
    m_urlScheme = scheme;
    QDesktopServices::setUrlHandler(scheme, m_appObject, method.toLatin1().constData());
}

void QmlApplication::initialize()
{
    qDebug() << Q_FUNC_INFO;
    processArguments();

    // The pending URL is delivered at most once.
    const QUrl url = openUrlStore();
    openUrlStore().clear();
    if (!url.isEmpty() && isOwnScheme(url))
        QDesktopServices::openUrl(url);
}

void QmlApplication::processArguments()
{
    if (m_urlScheme.isEmpty())
        return;
    for (const QString& argument : HostArguments::arguments()) {
        if (!argument.startsWith(m_urlScheme, Qt::CaseInsensitive))
            continue;
        const QUrl url(argument, QUrl::TolerantMode);
        if (url.scheme() == m_urlScheme)
            setOpenUrl(url); // the last one wins
    }
}

// A link's query may carry personal data (form answers, names, addresses),
// and a URL's user information a password: the log gets the rest.
QUrl QmlApplication::loggable(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

bool QmlApplication::isOwnScheme(const QUrl& url) const
{
    return !m_urlScheme.isEmpty() && url.scheme().compare(m_urlScheme, Qt::CaseInsensitive) == 0;
}

void QmlApplication::setOpenUrl(const QUrl& url)
{
    qDebug() << Q_FUNC_INFO << loggable(url);
    openUrlStore() = url;
}
