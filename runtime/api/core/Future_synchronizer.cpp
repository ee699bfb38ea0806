#include "core/Future_synchronizer.h"

#include "common/errors/report_internal_error.h"
#include "core/guarded_call.h"

#include <QMutexLocker>

#include <string>

namespace VexaRuntimeQt {

Future_synchronizer::Future_synchronizer() = default;

Future_synchronizer::~Future_synchronizer()
{
    wait_for_finished();
}

void Future_synchronizer::add_future(const QFuture<void>& future)
{
    QMutexLocker lock(&mutex_);
    for (auto it = futures_.begin(); it != futures_.end();) {
        if (it->isFinished() || it->isCanceled())
            it = futures_.erase(it);
        else
            ++it;
    }
    futures_.append(future);
}

void Future_synchronizer::wait_for_finished()
{
    QList<QFuture<void>> waited;
    bool cancel = false;
    {
        // The work may add futures while it is waited for: the lock is not held then.
        QMutexLocker lock(&mutex_);
        waited = futures_;
        cancel = cancel_on_wait_;
    }
    if (cancel) {
        for (QFuture<void>& future : waited)
            future.cancel();
    }
    for (QFuture<void>& future : waited) {
        // A future hands on the exception its work ended with; waiting goes on
        // for the others, and a destructor may throw nothing.
        guarded([&] { future.waitForFinished(); },
            [](const char* what) {
                Vexa_runtimecore::Common::report_internal_error(what
                        ? std::string("Future_synchronizer: background work failed: ") + what
                        : std::string("Future_synchronizer: background work failed"));
            });
    }
}

void Future_synchronizer::set_cancel_on_wait(bool cancel)
{
    QMutexLocker lock(&mutex_);
    cancel_on_wait_ = cancel;
}

bool Future_synchronizer::cancel_on_wait() const
{
    QMutexLocker lock(&mutex_);
    return cancel_on_wait_;
}

QList<QFuture<void>> Future_synchronizer::futures() const
{
    QMutexLocker lock(&mutex_);
    return futures_;
}

} // namespace VexaRuntimeQt
