// The network managers that background work takes from Running_requests and
// hands back: each goes with its connection thread once finished, also on a
// pool worker, which runs no event loop. A manager left for a deletion that
// never comes keeps that thread, and with it the socket's events, until the
// process exits, where the thread met the application object going.

#include "network/Connect_message.h"
#include "network/Network_manager.h"
#include "network/Running_requests.h"

#include "LocalServerTest.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <atomic>

using namespace VexaRuntimeQt;
using test_support::wait_until;

namespace RunningRequestsTest {

// The process's threads that carry Qt's HTTP connections: the kernel keeps
// the first 15 bytes of the name QNetworkAccessManager gives them.
int connection_threads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("QNetworkAccessM"))
            ++count;
    }
    return count;
}

class Finished_managers : public LocalServerTest
{
protected:
    Connect_message request() const
    {
        return Connect_message(
            0, server->httpUrl(QStringLiteral("/any/MapServer")), nullptr, 1, QByteArray(), QString());
    }
};

TEST_F(Finished_managers, a_pool_worker_s_manager_goes_with_its_connection_thread)
{
    const int before = connection_threads();
    Running_requests requests;
    std::atomic<bool> answered { false };
    std::atomic<bool> done { false };
    // A worker that stays while the threads are counted: one that expired,
    // or the pool's end, would run a scheduled deletion with the thread.
    QThreadPool pool;
    pool.setExpiryTimeout(-1);
    pool.start([&] {
        Network_manager* manager = requests.start();
        answered = !manager->execute_connect_message(request()).isEmpty();
        requests.finish(manager);
        done = true;
    });
    ASSERT_TRUE(wait_until([&] { return done.load(); }));
    EXPECT_TRUE(answered.load());
    EXPECT_TRUE(wait_until([&] { return connection_threads() <= before; }))
        << connection_threads() - before << " connection threads left";
}

} // namespace RunningRequestsTest
