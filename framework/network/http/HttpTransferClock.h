#pragma once

#include <QObject>
#include <QTimer>

// The two clocks of a transfer: the idle timeout, which runs out when no byte
// has moved for its length, and the deadline of the whole transfer, which a
// peer that trickles a byte now and then cannot put off. A transfer that
// moves a file is measured by its progress instead: each
// kDeadlineProgressBytes of the file moved start its deadline anew.
class HttpTransferClock : public QObject
{
    Q_OBJECT

public:
    // Milliseconds without progress before a transfer fails, unless set.
    static constexpr int kDefaultIdleTimeout = 60000;
    // Milliseconds a transfer may take in all, unless set.
    static constexpr int kDefaultDeadline = 5 * 60 * 1000;
    // Bytes of a file moved that start a file transfer's deadline anew.
    static constexpr qint64 kDeadlineProgressBytes = 64 * 1024;

    explicit HttpTransferClock(QObject* parent = nullptr);

    // 0: no limit, for either.
    void setIdleTimeout(int milliseconds) { m_idleTimeout = qMax(0, milliseconds); }
    int idleTimeout() const { return m_idleTimeout; }
    void setDeadline(int milliseconds) { m_deadline = qMax(0, milliseconds); }
    int deadline() const { return m_deadline; }

    // A transfer begins.
    void startDeadline();
    // A byte moved, either way.
    void noteProgress();
    void noteFileBytes(qint64 bytes);
    void stopIdle() { m_idleTimer.stop(); }
    void stopDeadline() { m_deadlineTimer.stop(); }
    // Both stop, and the file bytes counted toward the next start are forgotten.
    void stop();

signals:
    void idleTimedOut();
    void deadlinePassed();

private:
    int m_idleTimeout = kDefaultIdleTimeout;
    QTimer m_idleTimer;
    int m_deadline = kDefaultDeadline;
    QTimer m_deadlineTimer;
    qint64 m_fileBytesInWindow = 0; // file bytes moved since the deadline last started
};
