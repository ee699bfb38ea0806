#include "SyslogRecordFormatter.h"

#include "LogTextEscaper.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QLocale>

namespace {

const QString kNilValue = QStringLiteral("-");

QString fromContext(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

QString lastPathComponent(const QString& path)
{
    const int slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

// RFC 5424 PARAM-VALUE: '"', '\' and ']' are escaped with a backslash.
void appendParam(QString& out, QLatin1String name, const QString& value)
{
    out += QLatin1Char(' ');
    out += name;
    out += QLatin1String("=\"");
    for (const QChar c : LogTextEscaper::escaped(value)) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char(']'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('"');
}

} // namespace

// The process id is read once: asking the system for it on every record is a
// measurable part of a record's cost.
SyslogRecordFormatter::SyslogRecordFormatter()
    : m_processId(QString::number(QCoreApplication::applicationPid()))
{ }

int SyslogRecordFormatter::priority(QtMsgType type)
{
    constexpr int userFacility = 1 << 3;
    switch (type) {
    case QtDebugMsg:
        return userFacility + 7;
    case QtWarningMsg:
        return userFacility + 4;
    case QtCriticalMsg:
        return userFacility + 2;
    case QtFatalMsg:
        return userFacility + 1;
    case QtInfoMsg:
        break;
    }
    return userFacility + 6;
}

QString SyslogRecordFormatter::structuredData(const QMessageLogContext& context)
{
    if (!context.category && !context.function && !context.file)
        return {};

    QString data = QStringLiteral("[Makerloft@%1").arg(kEnterpriseNumber);
    if (context.category)
        appendParam(data, QLatin1String("category"), fromContext(context.category));
    if (context.function)
        appendParam(data, QLatin1String("function"), fromContext(context.function));
    if (context.file) {
        appendParam(data, QLatin1String("filename"), lastPathComponent(fromContext(context.file)));
        if (context.line > 0)
            appendParam(data, QLatin1String("line"), QString::number(context.line));
    }
    data += QLatin1Char(']');
    return data;
}

QString SyslogRecordFormatter::expandPlaceholders(const QString& text, const QMessageLogContext& context)
{
    if (!text.contains(QLatin1String("%{")))
        return text;

    const QString file = fromContext(context.file);
    QString expanded = text;
    expanded.replace(QLatin1String("%{category}"), fromContext(context.category));
    expanded.replace(QLatin1String("%{function}"), fromContext(context.function));
    expanded.replace(QLatin1String("%{file}"), file);
    expanded.replace(QLatin1String("%{filename}"), lastPathComponent(file));
    expanded.replace(QLatin1String("%{line}"), QString::number(context.line));
    return expanded;
}

QString SyslogRecordFormatter::appName() const
{
    QString name = m_name.isEmpty() ? QCoreApplication::applicationName() : m_name;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

QString SyslogRecordFormatter::machineHostName()
{
    const QString machine = QHostInfo::localHostName();
    const int dot = machine.indexOf(QLatin1Char('.'));
    const QString name = dot > 0 ? machine.left(dot) : machine;
    return name.isEmpty() ? QHostAddress(QHostAddress::LocalHost).toString() : name;
}

QString SyslogRecordFormatter::timestamp(const QDateTime& now) const
{
    // The records of one second, on one thread, share their time stamp text.
    thread_local qint64 stampSecond = -1;
    thread_local bool stampIsRfc5424 = false;
    thread_local QString stamp;

    const qint64 second = now.toSecsSinceEpoch();
    const bool rfc5424 = m_version > 0;
    if (second != stampSecond || rfc5424 != stampIsRfc5424) {
        stampSecond = second;
        stampIsRfc5424 = rfc5424;
        stamp = rfc5424 ? now.toUTC().toString(Qt::ISODate)
                        : QLocale::c().toString(now.toLocalTime(), QStringLiteral("MMM dd HH:mm:ss"));
    }
    return stamp;
}

QString SyslogRecordFormatter::format(
    const QString& text, QtMsgType type, const QMessageLogContext& context, const QDateTime& now) const
{
    QString record;
    record.reserve(text.size() + 160);
    record += QLatin1Char('<');
    record += QString::number(priority(type));
    record += QLatin1Char('>');

    if (m_version <= 0) {
        record += timestamp(now);
        record += QLatin1Char(' ');
        record += hostName();
        record += QLatin1Char(' ');
        record += appName();
        record += QLatin1String(": ");
        record += LogTextEscaper::escaped(text);
        return record;
    }

    QString data = structuredData(context);
    if (!m_userData.isEmpty())
        data += QLatin1Char('[') + LogTextEscaper::escaped(expandPlaceholders(m_userData, context)) + QLatin1Char(']');

    record += QString::number(m_version);
    record += QLatin1Char(' ');
    record += timestamp(now);
    record += QLatin1Char(' ');
    record += hostName();
    record += QLatin1Char(' ');
    record += appName();
    record += QLatin1Char(' ');
    record += m_processId;
    record += QLatin1Char(' ');
    record += kNilValue; // MSGID
    record += QLatin1Char(' ');
    record += data.isEmpty() ? kNilValue : data;
    record += QLatin1Char(' ');
    record += LogTextEscaper::escaped(text);
    return record;
}
