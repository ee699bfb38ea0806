#include "portal/Portal.h"
#include "portal/PortalFolderInfo.h"
#include "portal/PortalGroupInfo.h"
#include "portal/PortalInfo.h"
#include "portal/PortalItemInfo.h"
#include "portal/PortalResourceInfo.h"
#include "portal/PortalServiceInfo.h"
#include "portal/PortalUserInfo.h"

#include "network/UserCredentials.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace VexaRuntimeQt;

namespace PortalInfoValuesTest {

template <typename Info>
Info info_of(const char* json)
{
    PortalRestValue value;
    value.setJson(QString::fromUtf8(json));
    return Info(value);
}

TEST(Portal_information_values, defaults_of_absent_keys)
{
    const PortalInfo portal;
    EXPECT_TRUE(portal.canSearchPublic());
    EXPECT_TRUE(portal.canSharePublic());
    EXPECT_TRUE(portal.commentsEnabled());
    EXPECT_TRUE(portal.showHomePageDescription());
    EXPECT_TRUE(portal.supportsOAuth());
    EXPECT_FALSE(portal.allSSL());
    EXPECT_FALSE(portal.isPortal());
    EXPECT_EQ(portal.maxTokenExpirationMinutes(), -1);
    EXPECT_EQ(portal.storageQuota(), -1);
    EXPECT_EQ(portal.storageUsage(), -1);
    EXPECT_EQ(portal.homePageFeaturedContentCount(), 0);
    EXPECT_EQ(portal.availableCredits(), 0);
    EXPECT_EQ(portal.portalMode(), PortalModeUnknown);
    EXPECT_EQ(portal.access(), PortalAccessPublic);
    EXPECT_EQ(portal.created().toMSecsSinceEpoch(), 0);
    EXPECT_TRUE(portal.created().isValid());
    EXPECT_TRUE(portal.user().isEmpty());

    const PortalUserInfo user;
    EXPECT_EQ(user.storageQuota(), -1);
    EXPECT_EQ(user.storageUsage(), -1);
    EXPECT_EQ(user.access(), PortalAccessPublic);
    EXPECT_TRUE(user.tags().isEmpty());

    const PortalGroupInfo group;
    EXPECT_TRUE(group.isInvitationOnly());
    EXPECT_FALSE(group.userMembership().isValid());

    const PortalItemInfo item;
    EXPECT_EQ(item.size(), -1);
    EXPECT_EQ(item.numViews(), 0);
    EXPECT_EQ(item.avgRating(), 0);
    EXPECT_TRUE(item.commentsEnabled());
    EXPECT_EQ(item.itemType(), PortalItemTypeUnknown);
    EXPECT_TRUE(item.extent().isEmpty());
    EXPECT_TRUE(item.spatialReference().isEmpty());

    EXPECT_EQ(PortalResourceInfo().size(), 0);
    EXPECT_EQ(PortalServiceInfo().size(), -1);
    EXPECT_TRUE(PortalFolderInfo().folderId().isEmpty());
}

TEST(Portal_information_values, renamed_keys)
{
    const auto portal = info_of<PortalInfo>("{\"id\":\"org1\"}");
    EXPECT_EQ(portal.organizationId(), QStringLiteral("org1"));
    const auto group = info_of<PortalGroupInfo>("{\"id\":\"g1\"}");
    EXPECT_EQ(group.groupId(), QStringLiteral("g1"));
    const auto folder = info_of<PortalFolderInfo>("{\"id\":\"f1\"}");
    EXPECT_EQ(folder.folderId(), QStringLiteral("f1"));

    PortalItemInfo item;
    item.setItemId(QStringLiteral("i1"));
    item.setItemType(PortalItemTypeWebMap);
    EXPECT_EQ(item.toJson(), QStringLiteral("{\"id\":\"i1\",\"type\":\"Web Map\"}"));

    PortalServiceInfo service;
    service.setServiceUrl(QUrl(QStringLiteral("https://h/s/FeatureServer")));
    service.setEncodedServiceUrl(QUrl(QStringLiteral("https://h/s%20x/FeatureServer")));
    service.setServiceType(QStringLiteral("Feature Service"));
    EXPECT_EQ(service.toJson(),
        QStringLiteral("{\"encodedServiceURL\":\"https://h/s%20x/FeatureServer\","
                       "\"serviceurl\":\"https://h/s/FeatureServer\",\"type\":\"Feature Service\"}"));
    EXPECT_EQ(PortalServiceInfo(PortalRestValue(service.toMap())).serviceUrl(),
        QUrl(QStringLiteral("https://h/s/FeatureServer")));
}

// Every property of a class, read from an object whose every key holds a
// value of the wrong kind, answers what it answers for an absent key.
template <typename T>
bool same(const T& a, const T& b)
{
    return a == b;
}
bool same(const Envelope& a, const Envelope& b)
{
    return a.isEmpty() && b.isEmpty();
}

#define TF_KEY_OF(Type, name, setter, key, reader, writer) keys.insert(QString(portal_key::key), wrong);
#define TF_SAME_AS_ABSENT(Type, name, setter, key, reader, writer)                                                     \
    EXPECT_TRUE(same(odd.name(), absent.name())) << #name;

TEST(Portal_information_values, wrong_kinds_and_huge_numbers_read_the_defaults)
{
    for (const QVariant& wrong : { QVariant(QVariantMap { { QStringLiteral("x"), 1 } }) }) {
        QVariantMap keys;
        {
            TF_PORTAL_INFO_PROPERTIES(TF_KEY_OF)
            const PortalInfo absent;
            const PortalInfo odd { PortalRestValue(keys) };
            TF_PORTAL_INFO_PROPERTIES(TF_SAME_AS_ABSENT)
        }
        keys.clear();
        {
            TF_PORTAL_USER_INFO_PROPERTIES(TF_KEY_OF)
            const PortalUserInfo absent;
            const PortalUserInfo odd { PortalRestValue(keys) };
            TF_PORTAL_USER_INFO_PROPERTIES(TF_SAME_AS_ABSENT)
        }
        keys.clear();
        {
            TF_PORTAL_GROUP_INFO_PROPERTIES(TF_KEY_OF)
            const PortalGroupInfo absent;
            const PortalGroupInfo odd { PortalRestValue(keys) };
            // userMembership is kept raw, whatever it holds.
            EXPECT_EQ(odd.userMembership(), wrong);
            EXPECT_TRUE(odd.isInvitationOnly());
            EXPECT_EQ(odd.access(), PortalAccessPublic);
            EXPECT_TRUE(odd.tags().isEmpty());
        }
        keys.clear();
        {
            TF_PORTAL_ITEM_INFO_PROPERTIES(TF_KEY_OF)
            const PortalItemInfo absent;
            const PortalItemInfo odd { PortalRestValue(keys) };
            EXPECT_EQ(odd.size(), -1);
            EXPECT_EQ(odd.numViews(), 0);
            EXPECT_EQ(odd.itemType(), PortalItemTypeUnknown);
            EXPECT_TRUE(odd.extent().isEmpty());
            EXPECT_TRUE(odd.title().isEmpty());
            EXPECT_TRUE(odd.typeKeywords().isEmpty());
            EXPECT_TRUE(odd.spatialReference().isEmpty());
        }
    }

    const auto huge = info_of<PortalItemInfo>(
        "{\"size\":1e308,\"numViews\":99999999999999999999,\"avgRating\":-5000000000,\"numComments\":\"7\"}");
    EXPECT_EQ(huge.size(), -1);
    EXPECT_EQ(huge.numViews(), 0);
    EXPECT_EQ(huge.avgRating(), 0);
    EXPECT_EQ(huge.numComments(), 0);
    const auto quota = info_of<PortalUserInfo>("{\"storageQuota\":1e300,\"storageUsage\":123456789012}");
    EXPECT_EQ(quota.storageQuota(), -1);
    EXPECT_EQ(quota.storageUsage(), 123456789012LL);
    const auto created = info_of<PortalInfo>("{\"created\":1e300,\"maxTokenExpirationMinutes\":20160}");
    EXPECT_EQ(created.created().toMSecsSinceEpoch(), 0);
    EXPECT_EQ(created.maxTokenExpirationMinutes(), 20160);
}

TEST(Portal_information_values, unknown_keys_travel_with_copies)
{
    auto item = info_of<PortalItemInfo>("{\"id\":\"i\",\"vendorExtra\":{\"a\":[1,2]}}");
    item.setTitle(QStringLiteral("T"));
    const PortalGroupInfo as_group { item };
    const PortalItemInfo back { as_group };
    EXPECT_EQ(back.toJson(), QStringLiteral("{\"id\":\"i\",\"title\":\"T\",\"vendorExtra\":{\"a\":[1,2]}}"));
}

TEST(Portal_information_values, item_spatial_reference_falls_back_to_the_extent)
{
    const auto item = info_of<PortalItemInfo>(
        "{\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":1,\"ymax\":1,\"spatialReference\":{\"wkid\":3857}}}");
    EXPECT_EQ(item.spatialReference().wkid(), 3857);
    const auto own = info_of<PortalItemInfo>("{\"spatialReference\":{\"wkid\":4326},"
                                             "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":1,\"ymax\":1,"
                                             "\"spatialReference\":{\"wkid\":3857}}}");
    EXPECT_EQ(own.spatialReference().wkid(), 4326);
    const auto broken = info_of<PortalItemInfo>("{\"spatialReference\":\"4326\",\"extent\":[[0,0],[1,1]]}");
    EXPECT_TRUE(broken.spatialReference().isEmpty());

    PortalItemInfo written;
    written.setSpatialReference(SpatialReference(4326));
    EXPECT_EQ(written.spatialReference().wkid(), 4326);
    EXPECT_TRUE(written.toJson().startsWith(QStringLiteral("{\"spatialReference\":{\"wkid\":4326")));
}

TEST(Portal_information_values, item_contents_are_upload_parts_under_file_and_thumbnail)
{
    PortalItemInfo item;
    item.setFile(QStringLiteral("data.csv"));
    item.setFileContentText(QStringLiteral("a,b\n1,2\n"));
    item.setThumbnailContentPath(QStringLiteral("/tmp/t.png"));
    EXPECT_EQ(item.toJson(), QStringLiteral("{\"file\":\"data.csv\"}"));
    EXPECT_EQ(item.uploadParts().value(QStringLiteral("file")).toByteArray(), QByteArrayLiteral("a,b\n1,2\n"));
    EXPECT_EQ(item.thumbnailContentPath(), QStringLiteral("/tmp/t.png"));
    EXPECT_TRUE(item.fileContentPath().isEmpty());
    item.setFileContentText(QString());
    EXPECT_FALSE(item.uploadParts().contains(QStringLiteral("file")));
}

class Thumbnail_urls : public ::testing::Test
{
protected:
    Portal portal { QUrl(QStringLiteral("http://portal.test/gis")) };
};

TEST_F(Thumbnail_urls, user_and_group_need_a_token_and_never_carry_it)
{
    auto user = info_of<PortalUserInfo>("{\"username\":\"surveyor\",\"thumbnail\":\"me.png\"}");
    auto group = info_of<PortalGroupInfo>("{\"id\":\"g1\",\"thumbnail\":\"g.png\"}");
    auto item = info_of<PortalItemInfo>("{\"id\":\"i1\",\"thumbnail\":\"thumbnail/t.png\"}");
    user.setPortal(&portal);
    group.setPortal(&portal);
    item.setPortal(&portal);
    EXPECT_TRUE(user.thumbnailUrl().isEmpty());
    EXPECT_TRUE(group.thumbnailUrl().isEmpty());
    EXPECT_EQ(item.thumbnailUrl(),
        QUrl(QStringLiteral("http://portal.test/gis/sharing/rest/content/items/i1/info/thumbnail%2Ft.png")));

    portal.setToken(QStringLiteral("secret-token"));
    user.setPortal(&portal);
    group.setPortal(&portal);
    item.setPortal(&portal);
    EXPECT_EQ(user.thumbnailUrl(),
        QUrl(QStringLiteral("http://portal.test/gis/sharing/rest/community/users/surveyor/info/me.png")));
    EXPECT_EQ(group.thumbnailUrl(),
        QUrl(QStringLiteral("http://portal.test/gis/sharing/rest/community/groups/g1/info/g.png")));
    for (const QUrl& url : { user.thumbnailUrl(), group.thumbnailUrl(), item.thumbnailUrl() })
        EXPECT_FALSE(url.toString().contains(QStringLiteral("secret-token"))) << url.toString().toStdString();

    user.setPortal(nullptr);
    EXPECT_TRUE(user.thumbnailUrl().isEmpty());
}

TEST_F(Thumbnail_urls, portal_info_gets_its_resources_and_the_user_his_own)
{
    auto info = info_of<PortalInfo>("{\"thumbnail\":\"logo.png\",\"portalThumbnail\":\"banner.jpg\","
                                    "\"user\":{\"username\":\"surveyor\",\"thumbnail\":\"me.png\"}}");
    info.setPortal(&portal);
    EXPECT_TRUE(info.thumbnailUrl().isEmpty());
    EXPECT_TRUE(info.user().thumbnailUrl().isEmpty());

    portal.setToken(QStringLiteral("secret-token"));
    portal.credentials()->set_ssl_required(true);
    info.setPortal(&portal);
    EXPECT_EQ(info.thumbnailUrl(),
        QUrl(QStringLiteral("https://portal.test/gis/sharing/rest/portals/self/resources/logo.png")));
    EXPECT_EQ(info.portalThumbnailUrl(),
        QUrl(QStringLiteral("https://portal.test/gis/sharing/rest/portals/self/resources/banner.jpg")));
    EXPECT_EQ(info.user().thumbnailUrl(),
        QUrl(QStringLiteral("https://portal.test/gis/sharing/rest/community/users/surveyor/info/me.png")));
    EXPECT_EQ(info.user().username(), QStringLiteral("surveyor"));
}

TEST(Portal_information_values, typed_lists)
{
    PortalRestValue reply;
    reply.setJson(QStringLiteral("{\"results\":[{\"id\":\"a\"},7,{\"id\":\"b\",\"size\":12}],\"one\":{\"id\":\"x\"}}"));
    const QList<PortalItemInfo> items = reply.item(QStringLiteral("results")).toItemInfoList();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0).itemId(), QStringLiteral("a"));
    EXPECT_TRUE(items.at(1).isEmpty());
    EXPECT_EQ(items.at(2).size(), 12);
    EXPECT_TRUE(reply.item(QStringLiteral("one")).toUserInfoList().isEmpty());
    EXPECT_EQ(reply.item(QStringLiteral("results")).toResourceInfoList().size(), 3);
}

} // namespace PortalInfoValuesTest
