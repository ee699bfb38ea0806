// The life cycle every task wrapper follows: a start refused while one runs
// (with its debug line), outcomes that keep each other, the cancellation of
// a running operation whose public task goes, and the swap of public tasks.

#include "tasks/QmlTaskOperation.h"

#include "network/UserCredentials.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>

namespace {

// A message handler is a plain function pointer and cannot capture, so the lines it records live
// in a function-local static. They last between tests and need clearing before use.
QStringList& debugLines()
{
    static QStringList lines;
    return lines;
}

// Takes the place of the previous handler while installed: debug messages are stored and other
// types are dropped, not printed.
void recordDebug(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        debugLines() << message;
}

} // namespace

TEST(QmlTaskOperation, refusesASecondStartWithItsDebugLine)
{
    // The category's debug output is switched on explicitly, so the expected line does not depend
    // on the default rules.
    QLoggingCategory::setFilterRules(QStringLiteral("Terrix.Runtime.Task.debug=true"));
    debugLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordDebug);

    QmlTaskOperation operation;
    EXPECT_EQ(operation.status(), QmlTaskOperation::Ready);
    EXPECT_EQ(operation.error().code(), -1);
    EXPECT_TRUE(operation.start("void Task::run()", "query"));
    EXPECT_EQ(operation.status(), QmlTaskOperation::InProgress);
    // The refusal shows in the return value and the debug line only; the status stays that of the
    // first start.
    EXPECT_FALSE(operation.start("void Task::run()", "query"));
    EXPECT_EQ(operation.status(), QmlTaskOperation::InProgress);

    // The handler and rules are restored before the assertions, because a failing ASSERT_EQ leaves
    // the test at once and later tests would inherit them.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(debugLines().size(), 1);
    EXPECT_EQ(debugLines().first(),
        QStringLiteral("void Task::run() There is a query operation currently in progress. "
                       "Please try again after the current operation completes."));
}

TEST(QmlTaskOperation, outcomesReplaceTheStatusAndKeepEachOther)
{
    QmlTaskOperation operation;
    operation.start("f", "query");
    operation.fail(VexaRuntimeQt::ServiceError(400, QStringLiteral("Bad"), QStringLiteral("d")));
    EXPECT_EQ(operation.status(), QmlTaskOperation::Errored);
    // An errored operation accepts a new start.
    EXPECT_TRUE(operation.start("f", "query"));
    operation.complete();
    EXPECT_EQ(operation.status(), QmlTaskOperation::Completed);
    EXPECT_EQ(operation.error().code(), 400) << "a completion leaves the last error";
    // A late outcome while not running is taken as well.
    operation.fail(VexaRuntimeQt::ServiceError(500, QString(), QString()));
    EXPECT_EQ(operation.status(), QmlTaskOperation::Errored);
}

TEST(QmlTaskOperation, cancelEndsOnlyARunningOperation)
{
    QmlTaskOperation operation;
    EXPECT_FALSE(operation.cancel());
    EXPECT_EQ(operation.status(), QmlTaskOperation::Ready);
    operation.start("f", "query");
    EXPECT_TRUE(operation.cancel());
    EXPECT_EQ(operation.status(), QmlTaskOperation::Errored);
    // The code matches that of a fresh operation, so the status and the message are what identify
    // a cancellation.
    EXPECT_EQ(operation.error().code(), -1);
    EXPECT_EQ(operation.error().message(), QStringLiteral("Request cancelled"));
    EXPECT_TRUE(operation.start("f", "query")) << "a cancelled operation starts again";
}

TEST(QmlTaskOperation, replaceTaskRetiresTheOldTaskAndKeepsItsCredentials)
{
    QObject wrapper;
    QObject receiverless;
    QPointer<QObject> current = new QObject(&wrapper);
    // A second pointer to the same object is needed, since replaceTask() changes current. It turns
    // null by itself when the object is deleted.
    QPointer<QObject> old = current;
    QPointer<QObject> foreign = new QObject(&receiverless);
    int calls = 0;
    QObject::connect(old.data(), &QObject::objectNameChanged, &wrapper, [&] { ++calls; });

    // A public task keeps its own credentials below its implementation.
    auto* implementation = new QObject(old.data());
    auto* credentials = new VexaRuntimeQt::UserCredentials(implementation);
    // The credentials sit two levels below the old task and would be deleted with it, so they move
    // to the wrapper. Those outside the old task's tree keep their parent.
    EXPECT_EQ(QmlTaskOperation::keepCredentials(credentials, old.data(), &wrapper), credentials);
    EXPECT_EQ(credentials->parent(), &wrapper);
    auto* foreignCredentials = new VexaRuntimeQt::UserCredentials(&receiverless);
    QmlTaskOperation::keepCredentials(foreignCredentials, old.data(), &wrapper);
    EXPECT_EQ(foreignCredentials->parent(), &receiverless);

    QmlTaskOperation::replaceTask(current, new QObject(&wrapper), &wrapper);
    // The old task is still alive here, and its rename would raise calls to 1 if the connection to
    // the wrapper remained.
    old->setObjectName(QStringLiteral("late"));
    EXPECT_EQ(calls, 0) << "the old task no longer reaches the wrapper";
    // No event loop runs in this test, so deletions queued with deleteLater() must be delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_NE(current.data(), nullptr);

    // A task the wrapper does not own is left alive.
    QPointer<QObject> held = foreign;
    // The replaced object's parent is not the wrapper, so it has to survive even after queued
    // deletions are delivered.
    QmlTaskOperation::replaceTask(held, new QObject(&wrapper), &wrapper);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(foreign.isNull());
}
