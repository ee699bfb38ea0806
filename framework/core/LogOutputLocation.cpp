#include "LogOutputLocation.h"

#include <QDir>

namespace {

const QLatin1String kSyslogScheme("syslog");

QString expandHome(const QString& path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")) || path.startsWith(QLatin1String("~\\")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

LogOutputLocation::LogOutputLocation(const QUrl& url)
    : m_url(url)
{
    const QString scheme = url.scheme();
    if (scheme.startsWith(kSyslogScheme, Qt::CaseInsensitive)) {
        m_kind = Kind::Syslog;
        const QString suffix = scheme.mid(kSyslogScheme.size());
        m_syslogVersion = suffix.isEmpty() ? 1 : suffix.toInt(); // not a number gives 0
        return;
    }
    if (!url.isEmpty())
        m_filePath = localPath(url);
}

QString LogOutputLocation::defaultFolder()
{
    return expandHome(QStringLiteral("~/Terrix/Makerloft/Logs"));
}

QString LogOutputLocation::defaultFileName(const QString& applicationName, bool append, const QDateTime& localTime)
{
    if (append)
        return QStringLiteral("%1.log").arg(applicationName);
    return QStringLiteral("%1-%2.log").arg(applicationName, localTime.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString LogOutputLocation::localPath(const QUrl& url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path(QUrl::FullyDecoded);
    if (url.isLocalFile())
        return expandHome(url.toLocalFile());
    return expandHome(url.path(QUrl::FullyDecoded));
}
