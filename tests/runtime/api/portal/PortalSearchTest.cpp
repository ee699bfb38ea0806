#include "Portal_stand_in_test.h"

#include "portal/PortalSearchGroups.h"
#include "portal/PortalSearchItems.h"
#include "portal/PortalSearchUsers.h"
#include "portal/portal_enumerations.h"

using namespace VexaRuntimeQt;
using namespace PortalStandIn;

namespace {

class Portal_search_test : public Portal_stand_in_test
{
protected:
    // The start and num of the last request, "nothing" without one; forgets
    // the requests.
    static QString last_page()
    {
        const QList<RecordedRequest> requests = sharing_requests();
        // The list is held in a local value first, so clearing the server's record leaves it
        // intact. Each call thus reports only requests sent since the record was last cleared.
        server->clearRequests();
        if (requests.isEmpty())
            return QStringLiteral("nothing");
        const QUrlQuery form = form_of(requests.last());
        return item_of(form, QStringLiteral("start")) + QLatin1Char('/') + item_of(form, QStringLiteral("num"));
    }
};

TEST_F(Portal_search_test, ItemPagesFollowTheReplyWithItsQueryAndWithoutSortKeys)
{
    // With 25 generated items and pages of 10, the searches start at 1, 11 and 21, and the last
    // page holds the remaining 5.
    control(QVariantMap { { QStringLiteral("generated"),
        QVariantList {
            QVariantMap { { QStringLiteral("count"), 25 }, { QStringLiteral("idFormat"), QStringLiteral("page%02d") },
                { QStringLiteral("titleFormat"), QStringLiteral("Paged %02d") },
                { QStringLiteral("owner"), QStringLiteral("user1") },
                { QStringLiteral("access"), QStringLiteral("public") }, { QStringLiteral("addedByTest"), true },
                { QStringLiteral("thumbnail"), QStringLiteral("thumbnail/p.png") } } } } });
    PortalSearchItems task;
    task.setPortal(portal.get());
    PortalSearchParameters first;
    first.setQuery(QStringLiteral("paged"));
    first.setSortField(QStringLiteral("title"));
    // There is no typed setter in use here: the key is written straight into the parameters, as
    // sortField is through its setter, and both must be gone from the later pages.
    first.item(QStringLiteral("sortOrder")).setString(QStringLiteral("desc"));
    ASSERT_TRUE(run(task, [&] { task.searchItems(first); }));
    ASSERT_EQ(sharing_requests().size(), 1);
    EXPECT_EQ(item_of(form_of(sharing_requests()[0]), QStringLiteral("sortField")), QStringLiteral("title"));
    server->clearRequests();
    // The first page covers 1 to 10, so the next one starts at 11.
    EXPECT_EQ(task.nextStart(), 11);
    EXPECT_EQ(task.total(), 25);
    ASSERT_EQ(task.results().size(), 10);
    for (const PortalItemInfo& item : task.results())
        EXPECT_FALSE(item.thumbnailUrl().isEmpty()) << item.itemId().toStdString();

    ASSERT_TRUE(run(task, [&] { task.searchNextItems(); }));
    EXPECT_EQ(last_page(), QStringLiteral("11/10"));
    ASSERT_TRUE(run(task, [&] { task.searchNextItems(); }));
    // Read before last_page is called below, because that call clears the record.
    const QUrlQuery third = form_of(sharing_requests().last());
    // The comparison is exact, so a sort key or any other extra key in the third request fails it.
    EXPECT_EQ(keys_of(third),
        (QStringList { QStringLiteral("f"), QStringLiteral("num"), QStringLiteral("q"), QStringLiteral("start") }));
    EXPECT_EQ(item_of(third, QStringLiteral("q")), QStringLiteral("paged"));
    EXPECT_EQ(last_page(), QStringLiteral("21/10"));
    // A page of 10 from 21 reaches past the total of 25, so nextStart is -1 and the call that
    // follows must send nothing.
    EXPECT_EQ(task.nextStart(), -1);
    task.searchNextItems();
    EXPECT_EQ(last_page(), QStringLiteral("nothing"));
}

TEST_F(Portal_search_test, PreviousPagesStopAtTheFirst)
{
    QVariantList groups;
    // The number is padded to two digits, giving ids g01 to g20.
    for (int i = 1; i <= 20; ++i)
        groups.append(QVariantMap { { QStringLiteral("id"), QStringLiteral("g%1").arg(i, 2, 10, QLatin1Char('0')) },
            { QStringLiteral("title"), QStringLiteral("Group %1").arg(i) } });
    control(QVariantMap { { QStringLiteral("groups"), groups } });
    PortalSearchGroups task;
    task.setPortal(portal.get());
    PortalSearchParameters parameters;
    // Ten before 5 would be -5. The previous page is expected to start at 1 instead and still ask
    // for 10, so it overlaps the page already shown.
    parameters.setStart(5);
    parameters.setLimit(10);
    ASSERT_TRUE(run(task, [&] { task.searchGroups(parameters); }));
    EXPECT_EQ(task.start(), 5);
    // Called only to forget the first request; its text is not needed.
    last_page();
    ASSERT_TRUE(run(task, [&] { task.searchPreviousGroups(); }));
    EXPECT_EQ(last_page(), QStringLiteral("1/10"));
    EXPECT_EQ(task.results().size(), 10);
    task.searchPreviousGroups();
    EXPECT_EQ(last_page(), QStringLiteral("nothing"));
    EXPECT_EQ(sharing_requests().size(), 0);
}

TEST_F(Portal_search_test, BusySearchFailsAndLeavesTheRunningRequest)
{
    PortalSearchUsers task;
    task.setPortal(portal.get());
    // The log has to be connected before the searches start, since the second call can report its
    // error at once.
    Task_log log(task);
    ASSERT_TRUE(run(task, [&] {
        task.searchUsers(PortalSearchParameters());
        task.searchUsers(PortalSearchParameters());
    }));
    EXPECT_EQ(log.events.front(), "error");
    EXPECT_EQ(log.error.code(), 10);
    // The refused call reports first while the accepted request is still under way, so events are
    // pumped until its outcome arrives as the second entry.
    while (log.events.size() < 2)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(log.events.back(), "complete");
    // One request shows that the refused call sent nothing and did not replace the running one.
    EXPECT_EQ(sharing_requests().size(), 1);
    EXPECT_FALSE(task.results().isEmpty());
}

TEST_F(Portal_search_test, OnlyTheGroupSearchStartsFromAClearedReply)
{
    PortalSearchItems items;
    PortalSearchGroups groups;
    items.setPortal(portal.get());
    groups.setPortal(portal.get());
    items.setStart(7);
    groups.setStart(7);
    run(items, [&] { items.searchItems(PortalSearchParameters()); });
    // The check sits inside the lambda, after the request is started but before its reply is
    // handled, because the reply brings a start of its own.
    run(groups, [&] {
        groups.searchGroups(PortalSearchParameters());
        EXPECT_EQ(groups.start(), 1) << "reset before sending";
    });
    // A fresh task is needed: the start of the first one may already have been overwritten by its
    // reply.
    PortalSearchItems again;
    again.setPortal(portal.get());
    again.setStart(7);
    run(again, [&] {
        again.searchItems(PortalSearchParameters());
        EXPECT_EQ(again.start(), 7) << "kept until the reply";
    });
}

// Replies whose figures point nowhere useful end paging at once.
TEST_F(Portal_search_test, OddPagingFiguresNeverLoop)
{
    struct Case
    {
        const char* name;
        QVariantMap reply;
    };
    // Two to the power of 40 does not fit a 32-bit int, so this total tests the conversion of the
    // reply's figures.
    const qint64 huge = qint64(1) << 40;
    const std::vector<Case> cases {
        { "nextStart back", { { "start", 11 }, { "num", 10 }, { "nextStart", 1 }, { "total", 30 } } },
        { "nextStart same", { { "start", 11 }, { "num", 10 }, { "nextStart", 11 }, { "total", 30 } } },
        { "num 0", { { "start", 11 }, { "num", 0 }, { "nextStart", 11 }, { "total", 30 } } },
        { "total negative", { { "start", 1 }, { "num", 10 }, { "nextStart", -1 }, { "total", -5 } } },
        { "total 2^40", { { "start", 1 }, { "num", 10 }, { "nextStart", -1 }, { "total", huge } } },
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets its own base path, /odd1, /odd2 and so on, so that its route answers only
        // its own portal.
        const QString base = QStringLiteral("/odd%1").arg(++index);
        QVariantMap reply = c.reply;
        reply.insert(QStringLiteral("query"), QStringLiteral("q"));
        // Three entries are not objects. The result list still has four places, and the real item
        // stays at index 3.
        reply.insert(QStringLiteral("results"),
            QVariantList { 1, QStringLiteral("text"), QVariantList { 2 },
                QVariantMap { { QStringLiteral("id"), QStringLiteral("real") } } });
        route(base + QStringLiteral("/sharing/rest/search"), reply);
        Portal odd(server->httpUrl(base));
        PortalSearchItems task;
        task.setPortal(&odd);
        ASSERT_TRUE(run(task, [&] { task.searchItems(PortalSearchParameters()); })) << c.name;
        server->clearRequests();
        const int start = task.start();
        task.searchNextItems();
        if (c.reply.value(QStringLiteral("nextStart")).toInt() > start && task.limit() > 0)
            run(task, [] {});
        EXPECT_EQ(sharing_requests().size(), 0) << c.name;
        // A previous page is ruled out only by a limit below 1 or a start at the first item. The
        // cases with start 11 and num 10 have a genuine previous page, so they skip this check.
        if (task.limit() < 1 || start <= 1) {
            task.searchPreviousItems();
            EXPECT_EQ(sharing_requests().size(), 0) << c.name;
        }
        const QList<PortalItemInfo> results = task.results();
        ASSERT_EQ(results.size(), 4) << c.name;
        EXPECT_TRUE(results[0].itemId().isEmpty());
        EXPECT_EQ(results[3].itemId(), QStringLiteral("real"));
    }
}

} // namespace
