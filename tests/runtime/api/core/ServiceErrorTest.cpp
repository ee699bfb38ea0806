/*
 * Pins down how a service error is read from JSON, written back and carried between threads.
 * Reading is driven by a table of replies, well-formed and broken, each loaded into an error that
 * already holds other values, so leftovers would show. Writing is checked against exact text and
 * by reading that text back. The last test emits from a worker thread and runs the receiving side
 * by processing events in the test's own thread.
 */
#include "core/ServiceError.h"

#include "Error_reporter.h"

#include <gtest/gtest.h>

#include <QMetaType>
#include <QObject>
#include <QThread>

using namespace VexaRuntimeQt;

namespace ServiceErrorTest {

TEST(ServiceError, ReadsServiceReplies)
{
    // A missing code gives -1, while a code that is present but unusable gives 0: "abc", 1e20, and
    // 2147483648, which is one above the largest int. The text "403" is still read as 403. An
    // array of details is joined with spaces, so ["a","b"] becomes "a b", and description is used
    // only where message is absent.
    const struct
    {
        const char* json;
        int code;
        const char* message; // null: a null text
        const char* details;
        // Emptiness takes more than code -1: the reply with message "m" and no code has -1 too,
        // yet counts as an error.
        bool empty;
    } cases[] = {
        { R"({"error":{"code":400,"message":"Unable to complete operation.","details":["a","b"]}})", 400,
            "Unable to complete operation.", "a b", false },
        { R"({"error":{"code":498,"description":"Invalid token."}})", 498, "Invalid token.", nullptr, false },
        { R"({"error":{"message":"m","description":"d","details":"one text"}})", -1, "m", "one text", false },
        { R"({"error":{"code":"abc"}})", 0, nullptr, nullptr, false },
        { R"({"error":{"code":"403"}})", 403, nullptr, nullptr, false },
        { R"({"error":{"code":1e20}})", 0, nullptr, nullptr, false },
        { R"({"error":{"code":2147483648}})", 0, nullptr, nullptr, false },
        { R"({"error":{"code":-1,"details":null,"message":null}})", -1, nullptr, "", true },
        { R"({"error":"not an object"})", -1, nullptr, nullptr, true },
        { R"({"result":{"code":1}})", -1, nullptr, nullptr, true },
        { "not JSON", -1, nullptr, nullptr, true },
        { "", -1, nullptr, nullptr, true },
        // What a broken reply held before its fault is used.
        { R"({"error":{"code":500,"message":"x"}, "more":)", 500, "x", nullptr, false },
    };
    for (const auto& c : cases) {
        // Starting from 7 and "old" shows that a reply without an error, or no JSON at all, resets
        // the value to -1 and no texts instead of keeping it.
        ServiceError error(7, QStringLiteral("old"), QStringLiteral("old"));
        error.fromJson(QString::fromUtf8(c.json));
        EXPECT_EQ(error.code(), c.code) << c.json;
        EXPECT_EQ(error.message(), c.message ? QString::fromUtf8(c.message) : QString()) << c.json;
        // Only emptiness is compared here, so a null and an empty expected text are both met by
        // empty details; the exact text is checked below for the other rows.
        EXPECT_EQ(error.details().isEmpty(), !c.details || !*c.details) << c.json;
        if (c.details && *c.details) {
            EXPECT_EQ(error.details(), QString::fromUtf8(c.details)) << c.json;
        }
        EXPECT_EQ(error.isEmpty(), c.empty) << c.json;
    }
}

TEST(ServiceError, WritesErrorJson)
{
    const ServiceError none;
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.code(), -1);
    EXPECT_TRUE(none.message().isNull());
    EXPECT_EQ(none.toJson(), QStringLiteral(R"({"error":{"code":-1,"details":null,"message":null}})"));
    ServiceError read(1, QStringLiteral("x"), QStringLiteral("y"));
    // Reading the JSON of an empty error clears 1, "x" and "y", so emptiness survives a round
    // trip.
    read.fromJson(none.toJson());
    EXPECT_TRUE(read.isEmpty());

    // Code 0 with empty texts is an error all the same.
    const ServiceError zero(0, QString(), QString());
    EXPECT_FALSE(zero.isEmpty());
    // Empty texts that are not null are written as "", whereas the null texts above are written as
    // null.
    EXPECT_EQ(ServiceError(0, QStringLiteral(""), QStringLiteral("")).toJson(),
        QStringLiteral(R"({"error":{"code":0,"details":"","message":""}})"));

    // The quotes and the line break must be escaped in the JSON. In the raw literal below, \n is a
    // backslash and an n, not a line break.
    const ServiceError full(498, QStringLiteral("Invalid \"token\""), QStringLiteral("line\nbreak"));
    EXPECT_EQ(full.toJson(),
        QStringLiteral(R"({"error":{"code":498,"details":"line\nbreak","message":"Invalid \"token\""}})"));
    ServiceError back;
    back.fromJson(full.toJson());
    EXPECT_EQ(back.code(), 498);
    EXPECT_EQ(back.message(), full.message());
    EXPECT_EQ(back.details(), full.details());
}

// A worker thread's error reaches the GUI thread by a queued signal: the type
// is registered under its full name by the connection that queues it.
TEST(ServiceError, TravelsQueuedAcrossThreads)
{
    Error_reporter reporter;
    // The lambda writes here when the queued event is delivered, so this value, like receiver and
    // reporter, is declared outside the thread and outlives it.
    ServiceError received;
    QObject receiver;
    QObject::connect(
        &reporter, &Error_reporter::failed, &receiver, [&received](const ServiceError& error) { received = error; },
        Qt::QueuedConnection);
    // The lookup by name must follow the connection, which does the registration; for an
    // unregistered name it yields UnknownType.
    const int type = QMetaType::type("VexaRuntimeQt::ServiceError");
    ASSERT_NE(type, QMetaType::UnknownType);
    EXPECT_EQ(type, qMetaTypeId<ServiceError>());

    // The error is a temporary in the worker, gone by the time the slot runs; the queued event
    // carries its own copy.
    QThread* worker = QThread::create(
        [&reporter] { emit reporter.failed(ServiceError(400, QStringLiteral("bad"), QStringLiteral("d"))); });
    worker->start();
    // Waiting first ensures that the event has been posted before events are processed. The limit
    // is 60000 ms, one minute, so a stuck worker fails the test instead of hanging it.
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    // The slot runs inside this call, in the thread receiver lives in; before it, received is
    // still empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(received.code(), 400);
    EXPECT_EQ(received.message(), QStringLiteral("bad"));
}

} // namespace ServiceErrorTest
