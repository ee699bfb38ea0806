#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Turns one log message into a syslog record: the RFC 5424 form
// "<PRI>VERSION TIMESTAMP HOSTNAME APP-NAME PROCID MSGID SD MSG" for a version
// above 0, else the RFC 3164 form "<PRI>TIMESTAMP HOSTNAME TAG: MSG".
// format() is safe on many threads at once; the setters are not and the
// logging object keeps them away from formatting.
class SyslogRecordFormatter
{
public:
    // The private enterprise number in the SD-ID "Makerloft@32473"; it is the
    // number IANA reserves for documentation and examples (RFC 5612).
    static constexpr int kEnterpriseNumber = 32473;

    SyslogRecordFormatter();

    // Facility 1 (user-level messages) plus the severity of the message type.
    static int priority(QtMsgType type);

    // "[Makerloft@32473 category=".." function=".." filename=".." line=".."]"
    // with the parts the context has; empty for a context with none of them.
    static QString structuredData(const QMessageLogContext& context);

    // Replaces %{category}, %{function}, %{file}, %{filename} and %{line}.
    static QString expandPlaceholders(const QString& text, const QMessageLogContext& context);

    int version() const { return m_version; }
    void setVersion(int version) { m_version = version; }

    // Overrides the application name in APP-NAME or TAG when not empty.
    void setName(const QString& name) { m_name = name; }

    // Body of a second structured-data element of every RFC 5424 record.
    void setUserData(const QString& userData) { m_userData = userData; }

    QString appName() const;

    // The machine's host name up to its first dot (the IPv4 loopback address
    // when the machine has none). It is read once when the output opens and
    // kept until it closes.
    static QString machineHostName();
    QString hostName() const { return m_hostName.isEmpty() ? machineHostName() : m_hostName; }
    void cacheHostName() { m_hostName = machineHostName(); }
    void clearHostName() { m_hostName.clear(); }

    QString format(const QString& text, QtMsgType type, const QMessageLogContext& context, const QDateTime& now) const;

private:
    QString timestamp(const QDateTime& now) const;

    int m_version = 1;
    const QString m_processId;
    QString m_name;
    QString m_userData;
    QString m_hostName;
};
