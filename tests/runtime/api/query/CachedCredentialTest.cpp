#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "network/IdentityManager.h"
#include "network/OAuthClientInfo.h"
#include "network/UserCredentials.h"
#include "query/QueryTask.h"

#include "Query_stand_in.h"

#include <memory>

namespace cached_credential_test {

using namespace VexaRuntimeQt;
using namespace query_stand_in;

// The stand-in's secured feature service: "Token Required" (499) for a
// request without a token, "Invalid token." (498) for one it did not issue.
const QString plain_path = QStringLiteral("/server/rest/services/Plain/FeatureServer/0");

class CachedCredentialTest : public Query_stand_in_test
{
protected:
    void SetUp() override
    {
        Query_stand_in_test::SetUp();
        IdentityManager::removeAllCredentials();
        feature_control(*server,
            QJsonObject { { "load",
                QJsonObject { { "service", "Plain" }, { "layer", 0 },
                    { "features",
                        QJsonArray { QJsonObject { { "attributes", QJsonObject { { "name", "kept" } } },
                            { "geometry", QJsonObject { { "x", 1 }, { "y", 2 } } } } } } } } });
    }
    void TearDown() override
    {
        IdentityManager::setAutoCacheCredentials(true);
        IdentityManager::removeAllCredentials();
    }

    QString plain_url() const { return server->httpsUrl(plain_path).toString(); }

    // The names the task's query answered with; empty when it failed.
    static QStringList names_from(QueryTask& task)
    {
        Query query;
        query.setWhere(QStringLiteral("1=1"));
        query.setOutFields({ QStringLiteral("name") });
        const std::unique_ptr<FeatureSet> set(task.execute(query));
        QStringList names;
        if (set)
            for (const Graphic* feature : set->features())
                names.append(feature->attributeValue(QStringLiteral("name")).toString());
        return names;
    }

    static QList<RecordedRequest> requests_to(const QString& fragment)
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server->requests())
            if (request.path.contains(fragment))
                found.append(request);
        return found;
    }

    static QString token_sent(const RecordedRequest& request)
    {
        const QString query = item_value(request, QStringLiteral("token"));
        if (!query.isEmpty())
            return query;
        QUrlQuery form(QString::fromUtf8(request.body));
        return form.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    }
};

// The application signs in with credentials of its own and caches them for
// the service; each later task is made without credentials. The first takes
// the token from the cache and is deleted: the entry is still the
// application's, so the second task is served by the same token, with no
// new one asked for.
TEST_F(CachedCredentialTest, TheApplicationsEntryOutlivesTheTaskThatUsedIt)
{
    UserCredentials application;
    application.setUserAccount(QStringLiteral("surveyor"), QStringLiteral("s3cret pass"));
    {
        QueryTask sign_in(plain_url(), &application);
        ASSERT_EQ(names_from(sign_in), QStringList { "kept" });
    }
    const QString token = application.token();
    ASSERT_FALSE(token.isEmpty());
    ASSERT_TRUE(IdentityManager::setCredential(&application, QUrl(plain_url())));
    server->clearRequests();

    auto first = std::make_unique<QueryTask>(plain_url(), nullptr);
    EXPECT_EQ(names_from(*first), QStringList { "kept" });
    EXPECT_EQ(first->credentials()->token(), token);
    first.reset();
    EXPECT_EQ(IdentityManager::credential(QUrl(plain_url())), &application);

    QueryTask second(plain_url(), nullptr);
    EXPECT_EQ(names_from(second), QStringList { "kept" });

    // On the wire: one query per task, each with the application's token.
    const QList<RecordedRequest> queries = requests_to(plain_path + QStringLiteral("/query"));
    ASSERT_EQ(queries.size(), 2);
    EXPECT_EQ(token_sent(queries[0]), token);
    EXPECT_EQ(token_sent(queries[1]), token);
    EXPECT_TRUE(requests_to(QStringLiteral("/generateToken")).isEmpty());

    // The entry is the application's object, which renews its own token:
    // the next task sends the renewed one (the stand-in refuses it as one
    // it never issued).
    application.setToken(QStringLiteral("renewed"), application.referer(), QDateTime());
    QueryTask third(plain_url(), nullptr);
    EXPECT_TRUE(names_from(third).isEmpty());
    const QList<RecordedRequest> after = requests_to(plain_path + QStringLiteral("/query"));
    ASSERT_GE(after.size(), 3);
    EXPECT_EQ(token_sent(after[2]), QStringLiteral("renewed"));
}

// The application lets its cached credentials go while a task is copying
// their token: here on hearing its task's OAuth credentials change (the
// user name copied from the cache announces itself), as a page that swaps
// credentials might. The task goes on with the token it copied and reads
// nothing of what is gone; the entry goes with the application's object.
TEST_F(CachedCredentialTest, CachedCredentialsDeletedWhileATaskCopiesTheirTokenAreNotReadAgain)
{
    auto* application = new UserCredentials;
    application->setUserAccount(QStringLiteral("surveyor"), QStringLiteral("s3cret pass"));
    {
        QueryTask sign_in(plain_url(), application);
        ASSERT_EQ(names_from(sign_in), QStringList { "kept" });
    }
    const QString token = application->token();
    ASSERT_FALSE(token.isEmpty());
    ASSERT_TRUE(IdentityManager::setCredential(application, QUrl(plain_url())));
    server->clearRequests();

    QueryTask task(plain_url(), nullptr);
    OAuthClientInfo client;
    client.setClientId(QStringLiteral("survey-app"));
    task.credentials()->setOAuthClientInfo(client);
    QObject::connect(task.credentials(), &UserCredentials::credentialsChanged, task.credentials(), [&application] {
        delete application;
        application = nullptr;
    });
    EXPECT_EQ(names_from(task), QStringList { "kept" });
    EXPECT_EQ(application, nullptr);
    EXPECT_EQ(task.credentials()->token(), token);
    EXPECT_EQ(task.credentials()->userName(), QStringLiteral("surveyor"));
    EXPECT_EQ(IdentityManager::credential(QUrl(plain_url())), nullptr);

    const QList<RecordedRequest> queries = requests_to(plain_path + QStringLiteral("/query"));
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(token_sent(queries[0]), token);
    EXPECT_TRUE(requests_to(QStringLiteral("/generateToken")).isEmpty());
}

// Credentials that obtained a token themselves are what the runtime caches
// (autoCacheCredentials): a task's own, signed in by its user name and
// password, serve the next task while they live and leave the cache with
// their task. With the setting off nothing is cached, and the next task has
// no token to send.
TEST_F(CachedCredentialTest, OnlyCredentialsThatObtainedTheirTokenAreCachedAndWhileTheyLive)
{
    for (const bool automatic : { true, false }) {
        SCOPED_TRACE(automatic ? "autoCacheCredentials on" : "autoCacheCredentials off");
        IdentityManager::removeAllCredentials();
        IdentityManager::setAutoCacheCredentials(automatic);
        auto signed_in = std::make_unique<QueryTask>(plain_url(), nullptr);
        UserCredentials* own = signed_in->credentials();
        own->setUserAccount(QStringLiteral("surveyor"), QStringLiteral("s3cret pass"));
        ASSERT_EQ(names_from(*signed_in), QStringList { "kept" });
        EXPECT_EQ(IdentityManager::credential(QUrl(plain_url())), automatic ? own : nullptr);

        QueryTask next(plain_url(), nullptr);
        server->clearRequests();
        EXPECT_EQ(names_from(next).isEmpty(), !automatic);
        const QList<RecordedRequest> queries = requests_to(plain_path + QStringLiteral("/query"));
        ASSERT_FALSE(queries.isEmpty());
        EXPECT_EQ(token_sent(queries[0]), automatic ? own->token() : QString());
        // A copied token leaves the entry where it was; none is made.
        EXPECT_EQ(IdentityManager::credential(QUrl(plain_url())), automatic ? own : nullptr);

        signed_in.reset();
        EXPECT_EQ(IdentityManager::credential(QUrl(plain_url())), nullptr);
    }
}

} // namespace cached_credential_test
