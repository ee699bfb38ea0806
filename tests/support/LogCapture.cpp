#include "LogCapture.h"

#include <QLoggingCategory>

namespace {
LogCapture* current = nullptr;
}

LogCapture::LogCapture()
{
    current = this;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
    current = nullptr;
}

QString LogCapture::text() const
{
    QStringList lines;
    for (const Entry& entry : m_entries)
        lines << entry.text;
    return lines.join(QLatin1Char('\n'));
}

bool LogCapture::contains(const QString& fragment) const
{
    return text().contains(fragment);
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (current)
        current->m_entries.append({ type, QString::fromLatin1(context.category), message });
}
