#include "core/Future_synchronizer.h"

#include <gtest/gtest.h>

#include <QFutureInterface>
#include <QThread>

#include <atomic>
#include <memory>

using namespace VexaRuntimeQt;

namespace FutureSynchronizerTest {

// A future whose end the test decides.
struct Work
{
    Work() { state.reportStarted(); }
    QFuture<void> future() { return state.future(); }
    void finish() { state.reportFinished(); }

    QFutureInterface<void> state;
};

TEST(FutureSynchronizer, AddingDropsFinishedAndCancelledFutures)
{
    Work finished;
    Work cancelled;
    Work running;
    Work added;
    Future_synchronizer futures;
    futures.add_future(finished.future());
    futures.add_future(cancelled.future());
    futures.add_future(running.future());
    EXPECT_EQ(futures.futures().size(), 3);

    finished.finish();
    cancelled.state.cancel();
    futures.add_future(added.future());
    const QList<QFuture<void>> kept = futures.futures();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.at(0), running.future());
    EXPECT_EQ(kept.at(1), added.future());
    running.finish();
    added.finish();
}

// Waiting ends when the work does: a thread finishes it once the waiting has
// begun (the test knows by the flag set just before the wait).
void finish_while_waited(Future_synchronizer& futures, Work& work, bool cancel_on_wait)
{
    std::atomic<bool> waiting { false };
    futures.set_cancel_on_wait(cancel_on_wait);
    futures.add_future(work.future());
    std::unique_ptr<QThread> finisher(QThread::create([&] {
        while (!waiting)
            QThread::yieldCurrentThread();
        work.finish();
    }));
    finisher->start();
    waiting = true;
    futures.wait_for_finished();
    EXPECT_TRUE(work.future().isFinished());
    finisher->wait();
}

TEST(FutureSynchronizer, WaitingCancelsOnlyWhenAsked)
{
    Future_synchronizer futures;
    EXPECT_FALSE(futures.cancel_on_wait());
    Work plain;
    finish_while_waited(futures, plain, false);
    EXPECT_FALSE(plain.future().isCanceled());

    Work cancelled;
    finish_while_waited(futures, cancelled, true);
    EXPECT_TRUE(cancelled.future().isCanceled());
}

TEST(FutureSynchronizer, DestructorWaits)
{
    Work work;
    std::atomic<bool> destroying { false };
    std::unique_ptr<QThread> finisher(QThread::create([&] {
        while (!destroying)
            QThread::yieldCurrentThread();
        work.finish();
    }));
    finisher->start();
    {
        Future_synchronizer futures;
        futures.add_future(work.future());
        destroying = true;
    }
    EXPECT_TRUE(work.future().isFinished());
    EXPECT_FALSE(work.future().isCanceled());
    finisher->wait();
}

} // namespace FutureSynchronizerTest
