#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

// Where the log goes, read from the logging object's output location: a file
// (the default one when the location is empty) or a syslog host for a URL
// whose scheme begins with "syslog".
class LogOutputLocation
{
public:
    enum class Kind { File, Syslog };

    explicit LogOutputLocation(const QUrl& url);

    Kind kind() const { return m_kind; }

    // True for an empty location: a time-stamped default file is made.
    bool isDefaultFile() const { return m_kind == Kind::File && m_filePath.isEmpty(); }

    // The local path of a file location ("~" standing for the home folder).
    QString filePath() const { return m_filePath; }

    // The syslog VERSION the scheme selects: "syslog" gives 1, "syslogN" gives
    // N, anything else after "syslog" gives 0 (the RFC 3164 form).
    int syslogVersion() const { return m_syslogVersion; }

    // The syslog host, fully decoded, and the URL's port or defaultPort.
    QString host() const { return m_url.host(QUrl::FullyDecoded); }
    quint16 port(quint16 defaultPort) const { return static_cast<quint16>(m_url.port(defaultPort)); }

    // "~/Terrix/Makerloft/Logs" in the user's home folder.
    static QString defaultFolder();

    // "<app>.log" when appending, else "<app>-yyyyMMdd-HHmmss.log".
    static QString defaultFileName(const QString& applicationName, bool append, const QDateTime& localTime);

private:
    static QString localPath(const QUrl& url);

    QUrl m_url;
    Kind m_kind = Kind::File;
    QString m_filePath;
    int m_syslogVersion = 1;
};
