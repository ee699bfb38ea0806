/*
 * Installs a process-wide message handler that stores each message and then passes it on to the
 * handler found before it. The text and the type go into two lists that are filled and cleared
 * together, and the queries search these lists.
 */
#include "TestLog.h"

#include <QLoggingCategory>

namespace {
// The handler is a plain function without an object, so it finds the log to write to here; null
// means that nothing is recorded.
TestLog* current = nullptr;

QString typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("debug");
    case QtInfoMsg:
        return QStringLiteral("info");
    case QtWarningMsg:
        return QStringLiteral("warning");
    case QtCriticalMsg:
        return QStringLiteral("critical");
    case QtFatalMsg:
        return QStringLiteral("fatal");
    }
    return QString();
}
} // namespace

TestLog::TestLog(QObject* parent)
    : QObject(parent)
{
    current = this;
    // Turns on the debug output of the qml and js categories, which would not reach a handler
    // while filtered out.
    QLoggingCategory::setFilterRules(QStringLiteral("qml.debug=true\njs.debug=true"));
    m_previous = qInstallMessageHandler(&TestLog::handler);
}

TestLog::~TestLog()
{
    // Only the log that messages currently go to puts the earlier handler back.
    if (current == this) {
        qInstallMessageHandler(m_previous);
        current = nullptr;
    }
}

void TestLog::clear()
{
    m_messages.clear();
    m_types.clear();
}

bool TestLog::contains(const QString& fragment) const
{
    return count(fragment) > 0;
}

int TestLog::count(const QString& fragment) const
{
    int found = 0;
    for (const QString& message : m_messages) {
        if (message.contains(fragment))
            ++found;
    }
    return found;
}

QStringList TestLog::messagesOfType(const QString& type) const
{
    QStringList result;
    // The index links a message to its type, so the two lists must keep the same length and order.
    for (int i = 0; i < m_messages.size(); ++i) {
        if (typeName(m_types.at(i)) == type)
            result << m_messages.at(i);
    }
    return result;
}

void TestLog::handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (current) {
        current->m_messages.append(message);
        current->m_types.append(type);
        if (current->m_previous)
            current->m_previous(type, context, message);
    }
}
