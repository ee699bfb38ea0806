/*
 * Two single-shot timers and a byte counter: noted progress restarts the idle timer, while file
 * bytes restart a running deadline timer once enough have added up.
 */
#include "HttpTransferClock.h"

HttpTransferClock::HttpTransferClock(QObject* parent)
    : QObject(parent)
{
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, &HttpTransferClock::idleTimedOut);
    m_deadlineTimer.setSingleShot(true);
    connect(&m_deadlineTimer, &QTimer::timeout, this, &HttpTransferClock::deadlinePassed);
}

void HttpTransferClock::startDeadline()
{
    if (m_deadline > 0)
        m_deadlineTimer.start(m_deadline);
}

void HttpTransferClock::noteProgress()
{
    if (m_idleTimeout > 0)
        m_idleTimer.start(m_idleTimeout);
}

void HttpTransferClock::noteFileBytes(qint64 bytes)
{
    m_fileBytesInWindow += bytes;
    if (m_fileBytesInWindow < kDeadlineProgressBytes || !m_deadlineTimer.isActive())
        return;
    // Chunks of 40 KiB and 30 KiB together pass 64 KiB and restart the deadline; the 6 KiB excess
    // is dropped, not carried over.
    m_fileBytesInWindow = 0;
    m_deadlineTimer.start(m_deadline);
}

void HttpTransferClock::stop()
{
    m_idleTimer.stop();
    m_deadlineTimer.stop();
    m_fileBytesInWindow = 0;
}
