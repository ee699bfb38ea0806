#include "WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace test_support {

bool wait_until(const std::function<bool()>& condition, int limit_ms, const std::function<void()>& step)
{
    const QDeadlineTimer deadline(limit_ms);
    QTimer tick;
    tick.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        if (step)
            step();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace test_support
