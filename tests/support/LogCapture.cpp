/*
 * A static handler appends each Qt message to the object in current, which the constructor sets
 * and the destructor clears.
 */
#include "LogCapture.h"

#include <QLoggingCategory>

#include <mutex>

namespace {
// Guards current and its entries.
std::mutex capture_mutex;
LogCapture* current = nullptr;
}

LogCapture::LogCapture()
{
    {
        std::lock_guard lock(capture_mutex);
        current = this;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    // The old handler goes back first; a call still running in another thread then finds either
    // this object or null, under the lock.
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
    std::lock_guard lock(capture_mutex);
    current = nullptr;
}

QList<LogCapture::Entry> LogCapture::entries() const
{
    std::lock_guard lock(capture_mutex);
    return m_entries;
}

void LogCapture::clear()
{
    std::lock_guard lock(capture_mutex);
    m_entries.clear();
}

QString LogCapture::text() const
{
    QStringList lines;
    // entries() takes the lock itself and returns a copy; holding the non-recursive mutex here
    // would deadlock.
    for (const Entry& entry : entries())
        lines << entry.text;
    return lines.join(QLatin1Char('\n'));
}

bool LogCapture::contains(const QString& fragment) const
{
    return text().contains(fragment);
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    std::lock_guard lock(capture_mutex);
    // Nothing is passed on to the previous handler.
    if (current)
        current->m_entries.append({ type, QString::fromLatin1(context.category), message });
}
