#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Collects the Qt log messages written while it lives, with every category
// enabled, so tests can assert on the exact diagnostics. Any thread may log:
// the entries are kept under a lock and read as a copy.
class LogCapture
{
public:
    struct Entry
    {
        QtMsgType type;
        QString category;
        QString text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<Entry> entries() const;
    // Every message joined by newlines, for substring checks.
    QString text() const;
    bool contains(const QString& fragment) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QList<Entry> m_entries;
    QtMessageHandler m_previous = nullptr;
};
