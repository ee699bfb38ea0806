#pragma once

#include <QObject>
#include <QStringList>
#include <QtGlobal>

// Records the log messages written while QML tests run (console output
// included), so tests can assert on diagnostics. Messages still reach the
// previous handler, so the test runner's output is unchanged.
class TestLog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList messages READ messages)

public:
    explicit TestLog(QObject* parent = nullptr);
    ~TestLog() override;

    QStringList messages() const { return m_messages; }

    Q_INVOKABLE void clear();
    // Whether a recorded message contains the fragment.
    Q_INVOKABLE bool contains(const QString& fragment) const;
    // The number of recorded messages that contain the fragment.
    Q_INVOKABLE int count(const QString& fragment) const;
    // The recorded messages of one type: "debug", "info", "warning", "critical".
    Q_INVOKABLE QStringList messagesOfType(const QString& type) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QStringList m_messages;
    QList<QtMsgType> m_types;
    QtMessageHandler m_previous = nullptr;
};
