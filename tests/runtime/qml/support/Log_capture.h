/*
 * Routes the process's Qt messages into a list for as long as one object lives. Qt takes plain
 * function pointers for its filter and handler, so both are static and reach the object through
 * the pointer in current(), which leaves room for one capture at a time. Messages can come from
 * several threads, so the mutex guards the list for both writer and readers.
 */
#pragma once

// The messages written while it lives, with every level of the runtime's
// QML module's categories switched on, and the previous filter and handler
// put back after.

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
        // Set before the handler goes in, because the handler drops messages while this is null.
        current() = this;
        previousFilter() = QLoggingCategory::installFilter(&Log_capture::filter);
        m_previous = qInstallMessageHandler(&Log_capture::handler);
    }
    ~Log_capture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::installFilter(previousFilter());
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
    static QLoggingCategory::CategoryFilter& previousFilter()
    {
        static QLoggingCategory::CategoryFilter filter = nullptr;
        return filter;
    }
    static void filter(QLoggingCategory* category)
    {
        // Still null while installFilter() first runs this over the categories already registered,
        // as its result is stored only on return.
        if (previousFilter())
            previousFilter()(category);
        if (QByteArray(category->categoryName()).startsWith("Terrix.Runtime")) {
            for (QtMsgType type : { QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg })
                category->setEnabled(type, true);
        }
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
