#include "Log_capture.h"

#include <QMutexLocker>

namespace {

QMutex& capture_lock()
{
    static QMutex lock;
    return lock;
}

QStringList& captured()
{
    static QStringList lines;
    return lines;
}

} // namespace

Log_capture::Log_capture()
{
    {
        QMutexLocker lock(&capture_lock());
        captured().clear();
    }
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    m_previous = qInstallMessageHandler(&Log_capture::handle);
}

Log_capture::~Log_capture()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
}

QStringList Log_capture::lines() const
{
    QMutexLocker lock(&capture_lock());
    return captured();
}

QStringList Log_capture::lines_holding(const QString& text) const
{
    return lines().filter(text);
}

void Log_capture::handle(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    QMutexLocker lock(&capture_lock());
    captured().append(QString::fromUtf8(context.category ? context.category : "") + QLatin1Char(' ') + message);
}
