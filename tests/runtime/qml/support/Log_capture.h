#pragma once

// The messages written while it lives, with the categories' rules opened to
// debug for the runtime's QML module, and the rules put back after.

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

class Log_capture
{
public:
    Log_capture()
    {
        current() = this;
        QLoggingCategory::setFilterRules(QStringLiteral("Terrix.Runtime.*=true"));
        m_previous = qInstallMessageHandler(&Log_capture::handler);
    }
    ~Log_capture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        current() = nullptr;
    }

    QString text() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines.join(QLatin1Char('\n'));
    }
    bool contains(const QString& part) const { return text().contains(part); }

private:
    static Log_capture*& current()
    {
        static Log_capture* capture = nullptr;
        return capture;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (Log_capture* capture = current()) {
            QMutexLocker lock(&capture->m_mutex);
            capture->m_lines.append(message);
        }
    }

    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
