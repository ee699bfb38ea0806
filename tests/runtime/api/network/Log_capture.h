#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QString>
#include <QStringList>

// Every message of the process while it lives, debug ones included, so a
// test can look for what must never be written.
class Log_capture
{
public:
    Log_capture();
    ~Log_capture();

    QStringList lines() const;
    // The lines that hold the text.
    QStringList lines_holding(const QString& text) const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler m_previous;
};
