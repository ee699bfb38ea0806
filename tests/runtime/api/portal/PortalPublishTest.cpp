#include "Portal_stand_in_test.h"

#include "portal/PortalPublishItem.h"
#include "portal/Portal_publish_item_impl.h"
#include "portal/portal_enumerations.h"

#include <QElapsedTimer>

using namespace VexaRuntimeQt;
using namespace PortalStandIn;

namespace {

class Portal_publish_test : public Portal_stand_in_test
{
protected:
    void SetUp() override
    {
        Portal_stand_in_test::SetUp();
        control(QVariantMap { { QStringLiteral("items"),
            QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("csv1") },
                { QStringLiteral("owner"), QStringLiteral("user1") },
                { QStringLiteral("title"), QStringLiteral("Points") }, { QStringLiteral("addedByTest"), true } } } } });
        ASSERT_TRUE(sign_in_as_user1());
        task.setPortal(portal.get());
    }

    void jobs(const QStringList& statuses, const QString& message = QString())
    {
        QVariantMap command { { QStringLiteral("jobStatuses"), statuses } };
        if (!message.isNull())
            command.insert(QStringLiteral("jobMessage"), message);
        control(command);
    }

    static PortalPublishItemParameters publish(const QString& id)
    {
        PortalPublishItemParameters parameters;
        parameters.setItemId(id);
        parameters.setFileType(PortalFileTypeCSV);
        parameters.setPublishParameters(QVariantMap { { QStringLiteral("name"), QStringLiteral("points") } });
        return parameters;
    }

    QList<RecordedRequest> status_requests() const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : sharing_requests())
            if (request.path.endsWith(QStringLiteral("/status")))
                found.append(request);
        return found;
    }

    PortalPublishItem task;
};

TEST_F(Portal_publish_test, ProcessingJobIsFollowedUntilCompletedWithGrowingPauses)
{
    jobs({ QStringLiteral("processing"), QStringLiteral("processing"), QStringLiteral("completed") });
    Task_log log(task);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(run(task, [this] { task.publishItem(publish(QStringLiteral("csv1"))); }));
    EXPECT_EQ(log.events, std::vector<std::string> { "complete" });
    EXPECT_EQ(log.percentages, (std::vector<int> { 33, 66, 66, 100 }));
    EXPECT_EQ(task.status(), PortalStatusCompleted);
    // Two pauses between three polls: 250 ms, then 500 ms.
    EXPECT_GE(clock.elapsed(), 750);

    const QList<RecordedRequest> publishing = sharing_requests();
    ASSERT_FALSE(publishing.isEmpty());
    EXPECT_EQ(publishing[0].path, QStringLiteral("/sharing/rest/content/users/user1/publish"));
    EXPECT_EQ(item_of(form_of(publishing[0]), QStringLiteral("itemId")), QStringLiteral("csv1"));
    ASSERT_EQ(task.services().size(), 1);
    const QString service = task.services()[0].serviceItemId();
    const QString job = task.services()[0].jobId();
    const QList<RecordedRequest> polls = status_requests();
    ASSERT_EQ(polls.size(), 3);
    for (const RecordedRequest& poll : polls) {
        EXPECT_EQ(poll.path,
            QStringLiteral("/sharing/rest/content/users/user1/items/") + service + QStringLiteral("/status"));
        EXPECT_EQ(item_of(form_of(poll), QStringLiteral("jobid")), job);
    }
}

TEST_F(Portal_publish_test, JobOutcomesEndAsTheirStatusSays)
{
    struct Case
    {
        QString status;
        QString message;
        std::string event;
        QString error_text;
    };
    for (const Case& c : { Case { QStringLiteral("failed"), QStringLiteral("Bad coordinates"), "error",
                               QStringLiteral("Bad coordinates") },
             Case { QStringLiteral("failed"), QString(), "error", QStringLiteral("Publishing failed") },
             Case { QStringLiteral("partial"), QString(), "complete", QString() } }) {
        control(QVariantMap { { QStringLiteral("reset"), true } });
        control(QVariantMap { { QStringLiteral("items"),
            QVariantList { QVariantMap { { QStringLiteral("id"), QStringLiteral("csv1") },
                { QStringLiteral("owner"), QStringLiteral("user1") }, { QStringLiteral("addedByTest"), true } } } } });
        jobs({ c.status }, c.message);
        PortalPublishItem one;
        one.setPortal(portal.get());
        Task_log log(one);
        ASSERT_TRUE(run(one, [&one] { one.publishItem(publish(QStringLiteral("csv1"))); }));
        ASSERT_EQ(log.events, std::vector<std::string> { c.event }) << c.status.toStdString();
        EXPECT_EQ(log.percentages.back(), 100);
        if (c.event == "error") {
            EXPECT_EQ(log.error.code(), -1);
            EXPECT_EQ(log.error.message(), c.error_text);
            EXPECT_EQ(one.status(), PortalStatusFailed);
        }
    }
}

TEST_F(Portal_publish_test, EmptyItemIdFailsWithNothingSent)
{
    Task_log log(task);
    task.publishItem(publish(QString()));
    EXPECT_EQ(log.error.code(), 3);
    EXPECT_TRUE(sharing_requests().isEmpty());
}

TEST_F(Portal_publish_test, PublishWithoutSignedInUserFails)
{
    Portal anonymous(server->httpUrl());
    PortalPublishItem lone;
    lone.setPortal(&anonymous);
    Task_log log(lone);
    lone.publishItem(publish(QStringLiteral("csv1")));
    EXPECT_EQ(log.error.code(), 5);
}

TEST_F(Portal_publish_test, RepliesWithoutServicesOrStatusEndTheJob)
{
    // A portal of routes alone, so its replies can be odd.
    Portal odd(server->httpUrl(QStringLiteral("/pub1")));
    odd.set_user(portal->user());
    route(QStringLiteral("/pub1/sharing/rest/content/users/user1/publish"),
        QVariantMap { { QStringLiteral("services"), QVariantList() } });
    PortalPublishItem none;
    none.setPortal(&odd);
    Task_log log(none);
    ASSERT_TRUE(run(none, [&none] { none.publishItem(publish(QStringLiteral("csv1"))); }));
    EXPECT_EQ(log.error.code(), 1);
    EXPECT_TRUE(status_requests().isEmpty());

    Portal quiet(server->httpUrl(QStringLiteral("/pub2")));
    quiet.set_user(portal->user());
    route(QStringLiteral("/pub2/sharing/rest/content/users/user1/publish"),
        QVariantMap { { QStringLiteral("services"),
            QVariantList { QVariantMap { { QStringLiteral("serviceItemId"), QStringLiteral("svc1") },
                { QStringLiteral("jobId"), QStringLiteral("j1") } } } } });
    route(QStringLiteral("/pub2/sharing/rest/content/users/user1/items/svc1/status"),
        QVariantMap { { QStringLiteral("itemId"), QStringLiteral("svc1") } });
    PortalPublishItem silent;
    silent.setPortal(&quiet);
    Task_log silent_log(silent);
    ASSERT_TRUE(run(silent, [&silent] { silent.publishItem(publish(QStringLiteral("csv1"))); }));
    EXPECT_EQ(silent_log.events, std::vector<std::string> { "complete" });
}

TEST_F(Portal_publish_test, JobThatNeverLeavesProcessingIsGivenUp)
{
    jobs({ QStringLiteral("processing") });
    auto* job = task.findChild<Portal_publish_item_impl*>();
    ASSERT_NE(job, nullptr);
    job->set_polling(1, 4, 100);
    Task_log log(task);
    ASSERT_TRUE(run(task, [this] { task.publishItem(publish(QStringLiteral("csv1"))); }));
    EXPECT_EQ(log.events, std::vector<std::string> { "error" });
    EXPECT_EQ(log.error.code(), 4);
    EXPECT_EQ(log.error.message(), QStringLiteral("Invalid Portal Job"));
    EXPECT_GE(status_requests().size(), 2);
}

} // namespace
