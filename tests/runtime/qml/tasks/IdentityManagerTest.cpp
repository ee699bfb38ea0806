// What QML cannot see of the identity manager and the tasks: the TLS slot
// across threads, the challenge wrappers' ownership, log lines without
// secrets, and the list elements past the end of a related-record set.

#include "features/QmlField.h"
#include "features/QmlGraphic.h"
#include "features/QmlRelatedRecordGroup.h"
#include "features/QmlRelatedRecordSet.h"
#include "tasks/QmlIdentityManager.h"
#include "tasks/QmlQueryTask.h"
#include "values/QmlUserCredentials.h"

#include "network/IdentityManager.h"
#include "network/UserCredentials.h"
#include "query/RelatedRecordSet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

// A reply that only notes whether its TLS errors were ignored, and on which
// thread.
class ProbeReply : public QNetworkReply
{
public:
    void ignoreSslErrors() override
    {
        ignored = true;
        ignoredOn = QThread::currentThread();
    }
    void abort() override { }
    qint64 readData(char*, qint64) override { return -1; }

    std::atomic<bool> ignored { false };
    std::atomic<QThread*> ignoredOn { nullptr };
};

QStringList& logLines()
{
    static QStringList lines;
    return lines;
}

void recordLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logLines() << message;
}

} // namespace

// The runtime's identity manager lives on the application's thread; a QML
// identity manager made on another thread answers through a blocking queued
// connection, so the errors are ignored before the emission returns.
TEST(QmlIdentityManager, answersTlsErrorsAcrossThreadsBeforeTheEmissionReturns)
{
    VexaRuntimeQt::IdentityManager* runtime = VexaRuntimeQt::IdentityManager::instance();
    ASSERT_EQ(runtime->thread(), QThread::currentThread());
    QThread worker;
    worker.start();
    QObject onWorker;
    onWorker.moveToThread(&worker);
    QmlIdentityManager* manager = nullptr;
    QMetaObject::invokeMethod(
        &onWorker,
        [&] {
            manager = new QmlIdentityManager;
            manager->setIgnoreSslErrors(true);
        },
        Qt::BlockingQueuedConnection);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->thread(), &worker);

    ProbeReply reply;
    emit runtime->sslErrors(&reply, { QSslError(QSslError::SelfSignedCertificate) });
    EXPECT_TRUE(reply.ignored);
    EXPECT_EQ(reply.ignoredOn.load(), &worker);

    // Not ignoring leaves the reply to fail.
    ProbeReply refused;
    QMetaObject::invokeMethod(manager, [&] { manager->setIgnoreSslErrors(false); }, Qt::BlockingQueuedConnection);
    emit runtime->sslErrors(&refused, { QSslError(QSslError::SelfSignedCertificate) });
    EXPECT_FALSE(refused.ignored);

    QMetaObject::invokeMethod(manager, [&] { delete manager; }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(&onWorker, [&] { onWorker.moveToThread(QCoreApplication::instance()->thread()); },
        Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
}

// The wrapper a challenge hands to QML is the script's: no parent, script
// ownership, over the runtime's own credentials.
TEST(QmlIdentityManager, challengeWrappersBelongToTheScriptEngine)
{
    QmlIdentityManager manager;
    QmlUserCredentials* seen = nullptr;
    QObject::connect(&manager, &QmlIdentityManager::userCredentialsRequired, &manager,
        [&](const QUrl& url, QmlUserCredentials* credentials) {
            EXPECT_EQ(url, QUrl(QStringLiteral("https://example.test/rest/services")));
            seen = credentials;
            ASSERT_NE(credentials, nullptr);
            EXPECT_EQ(credentials->parent(), nullptr);
            EXPECT_EQ(QQmlEngine::objectOwnership(credentials), QQmlEngine::JavaScriptOwnership);
            EXPECT_FALSE(credentials->ownsCredentials());
        });
    EXPECT_TRUE(VexaRuntimeQt::IdentityManager::hasUserCredentialsReceiver());
    VexaRuntimeQt::UserCredentials runtimeCredentials;
    emit VexaRuntimeQt::IdentityManager::instance()->userCredentialsRequired(
        QStringLiteral("https://example.test/rest/services"), &runtimeCredentials);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->userCredentials(), &runtimeCredentials);
    delete seen;
}

// QObject::receivers is protected: a member pointer named through a
// derived class reads it on the runtime's identity manager.
struct ReceiverCount : QObject
{
    static int of(const QObject* object, const char* signal) { return (object->*(&ReceiverCount::receivers))(signal); }
};

// A script handler connected, disconnected and connected again: the QML
// manager listens to the runtime once, so one challenge reaches the handler
// once.
TEST(QmlIdentityManager, connectsToTheRuntimeOnceForAllItsHandlers)
{
    VexaRuntimeQt::IdentityManager* runtime = VexaRuntimeQt::IdentityManager::instance();
    const char* signal = SIGNAL(userCredentialsRequired(QString, VexaRuntimeQt::UserCredentials*));
    const int before = ReceiverCount::of(runtime, signal);
    QmlIdentityManager manager;
    int calls = 0;
    auto handler = [&](const QUrl&, QmlUserCredentials* credentials) {
        ++calls;
        delete credentials;
    };
    QMetaObject::Connection first
        = QObject::connect(&manager, &QmlIdentityManager::userCredentialsRequired, &manager, handler);
    QObject::disconnect(first);
    QObject::connect(&manager, &QmlIdentityManager::userCredentialsRequired, &manager, handler);
    EXPECT_EQ(ReceiverCount::of(runtime, signal), before + 1);
    VexaRuntimeQt::UserCredentials runtimeCredentials;
    emit runtime->userCredentialsRequired(QStringLiteral("https://example.test/rest/services"), &runtimeCredentials);
    EXPECT_EQ(calls, 1);
}

// The runtime asks for an OAuth code only once somebody listens: the QML
// manager connects when its own signal gets a receiver, and hands the
// authorize URL on.
TEST(QmlIdentityManager, forwardsOAuthCodeQuestionsOnceListenedTo)
{
    QmlIdentityManager manager;
    QList<QUrl> asked;
    QObject::connect(&manager, &QmlIdentityManager::oAuthCodeRequired, &manager,
        [&](const QUrl& url) { asked << url; });
    EXPECT_TRUE(VexaRuntimeQt::IdentityManager::hasOAuthCodeReceiver());
    emit VexaRuntimeQt::IdentityManager::instance()->oAuthCodeRequired(
        QStringLiteral("https://example.test/sharing/rest/oauth2/authorize?client_id=app"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), QUrl(QStringLiteral("https://example.test/sharing/rest/oauth2/authorize?client_id=app")));
}

TEST(QmlUserCredentials, createMakesANewWrapperOnEveryCall)
{
    VexaRuntimeQt::UserCredentials credentials;
    EXPECT_EQ(QmlUserCredentials::create(nullptr), nullptr);
    std::unique_ptr<QmlUserCredentials> first(QmlUserCredentials::create(&credentials));
    std::unique_ptr<QmlUserCredentials> second(QmlUserCredentials::create(&credentials));
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(first->equals(second.get()));
    EXPECT_EQ(first->parent(), nullptr);
}

// Debug lines show where a task goes, never its token or a password.
TEST(QmlQueryTask, logsUrlsWithoutTokenOrPassword)
{
    QLoggingCategory::setFilterRules(QStringLiteral("Terrix.Runtime.*.debug=true"));
    logLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordLog);
    {
        QmlQueryTask task;
        task.setUrl(QStringLiteral("https://ann:secret-pass@example.test/rest/services/S/FeatureServer/0"
                                   "?token=tok-123&f=json&Token=tok-456"));
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    const QString all = logLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("example.test/rest/services/S/FeatureServer/0"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("f=json"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("tok-"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("secret-pass"))) << all.toStdString();
}

// Scripts never index past the end; C++ readers of the lists get defaults.
TEST(QmlRelatedRecordSet, elementsPastTheEndHoldDefaults)
{
    auto set = std::make_shared<VexaRuntimeQt::RelatedRecordSet>();
    set->setJson(QStringLiteral(R"({"fields": [{"name": "OWNER", "type": "vexaFieldTypeString"}],
        "relatedRecordGroups": [{"objectId": 42, "relatedRecords": [{"attributes": {"OWNER": "a"}},
        {"attributes": {"OWNER": "b"}}]}, {"objectId": 43, "relatedRecords": [{"attributes": {}}]}]})"));
    QmlRelatedRecordSet wrapper(set, nullptr);
    QQmlListProperty<QmlRelatedRecordGroup> groups = wrapper.relatedRecordGroups();
    ASSERT_EQ(groups.count(&groups), 2);
    std::unique_ptr<QmlRelatedRecordGroup> past(groups.at(&groups, 3));
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(past->objectId(), QStringLiteral("-1"));
    std::unique_ptr<QmlRelatedRecordGroup> first(groups.at(&groups, 0));
    EXPECT_EQ(first->objectId(), QStringLiteral("42"));
    QQmlListProperty<QmlGraphic> graphics = first->graphics();
    ASSERT_EQ(graphics.count(&graphics), 2);
    EXPECT_EQ(graphics.at(&graphics, 3), nullptr);
    EXPECT_EQ(graphics.at(&graphics, 1), graphics.at(&graphics, 1));

    QQmlListProperty<QmlField> fields = wrapper.fields();
    ASSERT_EQ(fields.count(&fields), 1);
    std::unique_ptr<QmlField> pastField(fields.at(&fields, 5));
    ASSERT_NE(pastField, nullptr);

    // The set lives while a wrapper shares it.
    QPointer<VexaRuntimeQt::RelatedRecordSet> watched(set.get());
    set.reset();
    EXPECT_FALSE(watched.isNull());
}
