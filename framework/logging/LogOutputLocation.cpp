/*
 * Sorts an output URL once, in the constructor, into a syslog target or a local file path, and
 * supplies the folder and name of default log files.
 */
#include "LogOutputLocation.h"

#include "files/FileUtility.h"

namespace {

const QLatin1String kSyslogScheme("syslog");

} // namespace

LogOutputLocation::LogOutputLocation(const QUrl& url)
    : m_url(url)
{
    const QString scheme = url.scheme();
    if (scheme.startsWith(kSyslogScheme, Qt::CaseInsensitive)) {
        m_kind = Kind::Syslog;
        // "syslog5" leaves "5" and gives 5; "syslog" leaves nothing and gives 1.
        const QString suffix = scheme.mid(kSyslogScheme.size());
        m_syslogVersion = suffix.isEmpty() ? 1 : suffix.toInt(); // not a number gives 0
        return;
    }
    if (!url.isEmpty())
        m_filePath = localPath(url);
}

QString LogOutputLocation::defaultFolder()
{
    return FileUtility::resolvedPath(QStringLiteral("~/Terrix/Makerloft/Logs"));
}

QString LogOutputLocation::defaultFileName(const QString& applicationName, bool append, const QDateTime& localTime)
{
    if (append)
        return QStringLiteral("%1.log").arg(applicationName);
    // Both values go in with one arg() call, so a "%2" inside the application name stays as text.
    return QStringLiteral("%1-%2.log").arg(applicationName, localTime.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString LogOutputLocation::localPath(const QUrl& url)
{
    return FileUtility::resolvedUrlPath(url);
}
