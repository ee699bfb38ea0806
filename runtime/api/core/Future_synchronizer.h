#pragma once

#include <QFuture>
#include <QList>
#include <QMutex>

namespace VexaRuntimeQt {

// The background work a public object started (the map's resource downloads,
// a layer's or a task's requests): destroying the holder waits for it. Safe
// to use from the threads that start the work.
class Future_synchronizer
{
public:
    Future_synchronizer();
    // Waits for every future (cancelling them first with cancel-on-wait set).
    ~Future_synchronizer();
    Future_synchronizer(const Future_synchronizer&) = delete;
    Future_synchronizer& operator=(const Future_synchronizer&) = delete;

    // Drops the futures that finished or were cancelled, then keeps this one.
    void add_future(const QFuture<void>& future);
    // Cancels every future when cancel-on-wait is set, then waits for each.
    void wait_for_finished();

    void set_cancel_on_wait(bool cancel);
    bool cancel_on_wait() const;
    QList<QFuture<void>> futures() const;

private:
    mutable QMutex mutex_;
    QList<QFuture<void>> futures_;
    bool cancel_on_wait_ = false;
};

} // namespace VexaRuntimeQt
