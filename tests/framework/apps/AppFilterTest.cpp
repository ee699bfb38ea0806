/*
 * Checks which apps a filter lets through and when it reports a change. Apps are built in memory
 * from item information, or from folders on disk where being local matters, and handed to accept()
 * one at a time. Criteria of different kinds add up, so an app must meet all that are set; the
 * tests therefore call clear() or lift a criterion before they try the next. An untouched filter
 * takes plain apps only.
 */
#include "apps/AppFilter.h"
#include "apps/AppInfo.h"

#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace AppTestSupport;

namespace {

// Builds an app from item information alone, with no folder behind it, so it counts as online and
// not local. In calls such as portalApp(...).get() the temporary lives until the whole statement
// ends, long enough for accept() to use the pointer.
std::unique_ptr<AppInfo> portalApp(const QVariantMap& itemInfo)
{
    return std::make_unique<AppInfo>(itemInfo, nullptr);
}

// The type of an app without a folder comes from its type keywords.
std::unique_ptr<AppInfo> typedApp(const QString& keyword)
{
    return portalApp({ { "id", "a1" }, { "typeKeywords", QStringList { keyword } } });
}

TEST(AppFilterTest, TypeBits)
{
    const auto app = typedApp("app");
    const auto templ = typedApp("template");
    const auto tool = typedApp("tool");
    struct Case
    {
        int types;
        bool app, templ, tool;
    };
    // The bits are 1 for app, 2 for template and 4 for tool, so 3 = 1 + 2 takes the first two and
    // 7 = 1 + 2 + 4 takes all three. Zero takes none of them.
    const Case cases[] = {
        { 1, true, false, false },
        { 3, true, true, false },
        { 7, true, true, true },
        { 4, false, false, true },
        { 0, false, false, false },
    };
    AppFilter filter;
    for (const Case& c : cases) {
        filter.setTypes(c.types);
        EXPECT_EQ(filter.accept(app.get()), c.app) << c.types;
        EXPECT_EQ(filter.accept(templ.get()), c.templ) << c.types;
        EXPECT_EQ(filter.accept(tool.get()), c.tool) << c.types;
        EXPECT_EQ(filter.acceptsType(tool.get()), c.tool) << c.types;
    }
}

// Zero is a choice of its own and does not lift the type criterion: an app of unknown type passes
// with 0 only, and is refused by the default and even with all three bits set.
TEST(AppFilterTest, TypesZeroAcceptsOnlyUnknownApps)
{
    const QVariantMap appInfo { { "type", "widget" } };
    QTemporaryDir dir;
    AppInfo unknown(makeAppFolder(QDir(dir.path()), "u", &appInfo, nullptr), nullptr);
    ASSERT_EQ(unknown.type(), AppInfo::Unknown);
    AppFilter filter;
    EXPECT_FALSE(filter.accept(&unknown));
    filter.setTypes(0);
    EXPECT_TRUE(filter.accept(&unknown));
    filter.setTypes(7);
    EXPECT_FALSE(filter.accept(&unknown));
}

TEST(AppFilterTest, TextMatchesTitleTagWordsAndOwnerWords)
{
    AppFilter filter;
    // The words are alternatives: a matching tag or a matching owner is enough. The title is
    // compared with the whole text, markers included, so the title "Survey" does not match
    // "#Survey @mapper".
    filter.setText("#Survey @mapper");
    EXPECT_TRUE(filter.accept(portalApp({ { "tags", QStringList { "survey" } } }).get()));
    EXPECT_TRUE(filter.accept(portalApp({ { "owner", "Mapper" } }).get()));
    EXPECT_TRUE(filter.accept(portalApp({ { "title", "My #survey @mapper tool" } }).get()));
    EXPECT_FALSE(filter.accept(portalApp({ { "title", "Survey" }, { "owner", "someone" } }).get()));

    // A lone marker is no tag or owner word.
    filter.setText("# @");
    EXPECT_FALSE(filter.accept(portalApp({ { "tags", QStringList { "" } }, { "owner", "" } }).get()));
    EXPECT_TRUE(filter.accept(portalApp({ { "title", "a # @ b" } }).get()));
}

TEST(AppFilterTest, ListsCompareIgnoringCase)
{
    const auto app = portalApp(
        { { "id", "a1" }, { "owner", "Alice" }, { "access", "Public" }, { "tags", QStringList { "Maps", "field" } } });
    AppFilter filter;
    // Within one list a single match is enough, as "public" is here beside "org", but every list
    // that is set must have one.
    filter.setOwners({ "alice" });
    filter.setAccess({ "public", "org" });
    filter.setTags({ "MAPS" });
    EXPECT_TRUE(filter.accept(app.get()));
    filter.setTags({ "other" });
    EXPECT_FALSE(filter.accept(app.get()));
    // The tags are lifted first, so that the refusal that follows can come only from the owner.
    filter.setTags({});
    filter.setOwners({ "bob" });
    EXPECT_FALSE(filter.accept(app.get()));
}

TEST(AppFilterTest, StatusCriteria)
{
    QTemporaryDir dir;
    const QVariantMap appInfo;
    const QVariantMap itemInfo { { "id", "abc" } };
    AppInfo local(makeAppFolder(QDir(dir.path()), "l", &appInfo, &itemInfo), nullptr);
    AppInfo unpublishedLocal(makeAppFolder(QDir(dir.path()), "u", &appInfo, nullptr), nullptr);
    const auto online = portalApp(itemInfo);

    AppFilter filter;
    filter.setLocal(true);
    EXPECT_TRUE(filter.accept(&local));
    EXPECT_FALSE(filter.accept(online.get()));
    // Local and online-only together leave nothing, since no app is both.
    filter.setOnlineOnly(true);
    EXPECT_FALSE(filter.accept(&local));
    EXPECT_FALSE(filter.accept(online.get()));
    filter.clear();

    filter.setOnlineOnly(true);
    EXPECT_TRUE(filter.accept(online.get()));
    EXPECT_FALSE(filter.accept(&local));
    filter.clear();

    // An app counts as published when its item information has an id; the second folder was made
    // without any.
    filter.setPublished(true);
    EXPECT_TRUE(filter.accept(&local));
    EXPECT_FALSE(filter.accept(&unpublishedLocal));
    filter.clear();

    // The portal's date is set 100 000 ms, or 100 seconds, ahead of now, so it is later than the
    // files just written and an update is available.
    local.statusUpdate({ { "modified", QDateTime::currentMSecsSinceEpoch() + 100000 } });
    filter.setUpdateAvailable(true);
    EXPECT_TRUE(filter.accept(&local));
    // The same app cannot also be newer locally, so adding this criterion refuses it.
    filter.setUpdatedLocally(true);
    EXPECT_FALSE(filter.accept(&local));
}

TEST(AppFilterTest, ChangeSignals)
{
    AppFilter filter;
    QSignalSpy tags(&filter, &AppFilter::tagsChanged);
    QSignalSpy changed(&filter, &AppFilter::filterChanged);
    filter.setTags({ "a", "b" });
    // Setting an equal list again is silent. Order counts in the comparison, so "b", "a" after
    // "a", "b" is a change.
    filter.setTags({ "a", "b" });
    EXPECT_EQ(tags.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    filter.setTags({ "b", "a" });
    EXPECT_EQ(tags.count(), 2);
    EXPECT_EQ(changed.count(), 2);

    AppFilter textOnly;
    textOnly.setText("x");
    // The spies start after the text is set, so they count only what clear() emits: one signal for
    // the text, one for the filter, and none for values that already had their default.
    QSignalSpy text(&textOnly, &AppFilter::textChanged);
    QSignalSpy filterChanged(&textOnly, &AppFilter::filterChanged);
    QSignalSpy hidden(&textOnly, &AppFilter::hiddenChanged);
    textOnly.clear();
    EXPECT_EQ(text.count(), 1);
    EXPECT_EQ(filterChanged.count(), 1);
    EXPECT_EQ(hidden.count(), 0);
    EXPECT_TRUE(textOnly.hidden());
    EXPECT_EQ(textOnly.types(), 1);
}

} // namespace
