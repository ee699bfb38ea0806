/*
 * Looks at a condition again after each round of Qt events on the calling thread, until it holds
 * or a scaled deadline passes.
 */
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>

namespace test_support {

bool wait_until(const std::function<bool()>& condition, int limit_ms, const std::function<void()>& step)
{
    static const int factor = std::max(1, qEnvironmentVariableIntValue("TALLYFORM_TEST_TIME_FACTOR"));
    const QDeadlineTimer deadline(qint64(limit_ms) * factor);
    QTimer tick;
    tick.start(5);
    while (!condition()) {
        // Checked after the condition, so a condition that holds already succeeds even with a
        // limit of 0.
        if (deadline.hasExpired())
            return false;
        if (step)
            step();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace test_support
