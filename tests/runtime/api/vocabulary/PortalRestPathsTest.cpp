/*
 * Checks the builders of the portal's REST paths and the function that joins such a path to a
 * portal URL. A parameterized suite runs one row per endpoint with plain arguments; the separate
 * tests then cover percent-encoding, refused segments and joining. A builder signals a refused
 * argument with an empty path, and the joining function passes that on as an invalid URL.
 */
#include "vocabulary/portal_rest_paths.h"

#include <gtest/gtest.h>

#include <functional>

using namespace VexaRuntimeQt;

namespace {

// One row of the endpoint table: a test name, the call to make and the path it must give.
struct Endpoint
{
    const char* name;
    // Wrapping the call defers it until the test body runs. A plain string would be built while
    // the suite is being registered, outside any test.
    std::function<QString()> build;
    const char* path;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Endpoint. It makes a parameter print as its name instead of a dump of bytes.
void PrintTo(const Endpoint& endpoint, std::ostream* out)
{
    *out << endpoint.name;
}

// Empty because it only ties the parameter type to the suite name that TEST_P and the
// instantiation share.
class PortalEndpoint : public testing::TestWithParam<Endpoint>
{
};

// These are namespace-scope objects, so the table's lambdas can use them without a capture.
const QString id = QStringLiteral("abc123");
const QString user = QStringLiteral("u");
const QString folder = QStringLiteral("f");
// A null string, passed where an optional part is absent.
const QString none;

} // namespace

// Runs once for each row of the table below.
TEST_P(PortalEndpoint, JoinsTheSegmentsInTableOrder)
{
    EXPECT_EQ(GetParam().build(), QLatin1String(GetParam().path));
}

// Rows that differ only in an optional argument show its effect. A missing portal id becomes self,
// and a missing folder drops its segment without leaving a double slash: users/u/addItem against
// users/u/f/addItem. The closing lambda names each test after its row, so the names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryEndpoint, PortalEndpoint,
    testing::Values(Endpoint { "portal_self", [] { return portal_info_path(none); }, "/sharing/rest/portals/self" },
        Endpoint { "portal_by_id", [] { return portal_info_path(id); }, "/sharing/rest/portals/abc123" },
        Endpoint { "resources", [] { return portal_resources_path(); }, "/sharing/rest/portals/self/resources" },
        Endpoint { "resource", [] { return portal_resource_path("logo.png"); },
            "/sharing/rest/portals/self/resources/logo.png" },
        Endpoint {
            "add_resource", [] { return portal_add_resource_path(); }, "/sharing/rest/portals/self/addResource" },
        Endpoint { "remove_resource", [] { return portal_remove_resource_path(); },
            "/sharing/rest/portals/self/removeResource" },
        Endpoint { "signed_in_user", [] { return portal_signed_in_user_path(); }, "/sharing/rest/community/self" },
        Endpoint { "user", [] { return portal_user_path(user); }, "/sharing/rest/community/users/u" },
        Endpoint { "user_thumbnail", [] { return portal_user_thumbnail_path(user, "me.jpg"); },
            "/sharing/rest/community/users/u/info/me.jpg" },
        Endpoint { "group", [] { return portal_group_path(id); }, "/sharing/rest/community/groups/abc123" },
        Endpoint { "group_thumbnail", [] { return portal_group_thumbnail_path(id, "g.png"); },
            "/sharing/rest/community/groups/abc123/info/g.png" },
        Endpoint { "group_search", [] { return portal_group_search_path(); }, "/sharing/rest/community/groups" },
        Endpoint { "user_search", [] { return portal_user_search_path(); }, "/sharing/rest/community/users" },
        Endpoint { "item_search", [] { return portal_item_search_path(); }, "/sharing/rest/search" },
        Endpoint { "item", [] { return portal_item_path(id); }, "/sharing/rest/content/items/abc123" },
        Endpoint { "item_data", [] { return portal_item_data_path(id); }, "/sharing/rest/content/items/abc123/data" },
        Endpoint { "item_thumbnail", [] { return portal_item_thumbnail_path(id, "t.png"); },
            "/sharing/rest/content/items/abc123/info/t.png" },
        Endpoint {
            "user_content", [] { return portal_user_content_path(user, none); }, "/sharing/rest/content/users/u" },
        Endpoint { "user_content_folder", [] { return portal_user_content_path(user, folder); },
            "/sharing/rest/content/users/u/f" },
        Endpoint {
            "add_item", [] { return portal_add_item_path(user, none); }, "/sharing/rest/content/users/u/addItem" },
        Endpoint { "add_item_folder", [] { return portal_add_item_path(user, folder); },
            "/sharing/rest/content/users/u/f/addItem" },
        Endpoint { "update_item", [] { return portal_update_item_path(user, folder, id); },
            "/sharing/rest/content/users/u/f/items/abc123/update" },
        Endpoint { "delete_item", [] { return portal_delete_item_path(user, none, id); },
            "/sharing/rest/content/users/u/items/abc123/delete" },
        Endpoint { "delete_item_folder", [] { return portal_delete_item_path(user, folder, id); },
            "/sharing/rest/content/users/u/f/items/abc123/delete" },
        Endpoint { "share_item", [] { return portal_share_item_path(user, none, id); },
            "/sharing/rest/content/users/u/items/abc123/share" },
        Endpoint { "item_status", [] { return portal_item_status_path(user, folder, id); },
            "/sharing/rest/content/users/u/f/items/abc123/status" },
        Endpoint { "publish", [] { return portal_publish_path(user); }, "/sharing/rest/content/users/u/publish" },
        Endpoint { "analyze", [] { return portal_analyze_path(); }, "/sharing/rest/content/features/analyze" },
        Endpoint { "auth_info", [] { return portal_auth_info_path(); }, "/sharing/rest/info" },
        Endpoint { "oauth_authorize", [] { return portal_oauth_authorize_path(); }, "/sharing/oauth2/authorize" },
        Endpoint { "oauth_token", [] { return portal_oauth_token_path(); }, "/sharing/oauth2/token" }),
    [](const testing::TestParamInfo<Endpoint>& info) { return std::string(info.param.name); });

// Each argument is percent-encoded before it is joined, so a slash inside it cannot start a new
// segment: "../x" becomes ..%2Fx. A literal percent sign becomes %25, and a non-ASCII letter is
// encoded as its UTF-8 bytes, so ü gives %C3%BC.
TEST(PortalRestPaths, VariablePartsStayOneSegment)
{
    EXPECT_EQ(portal_item_path("a/b?c#d"), "/sharing/rest/content/items/a%2Fb%3Fc%23d");
    EXPECT_EQ(portal_user_path("first last@org"), "/sharing/rest/community/users/first%20last%40org");
    EXPECT_EQ(portal_delete_item_path("u", "../x", "i"), "/sharing/rest/content/users/u/..%2Fx/items/i/delete");
    EXPECT_EQ(portal_resource_path("100%"), "/sharing/rest/portals/self/resources/100%25");
    EXPECT_EQ(portal_user_path(QString::fromUtf8("j\u00fcrgen")), "/sharing/rest/community/users/j%C3%BCrgen");
}

// Encoding cannot neutralize a segment that is just one or two dots, since dots are unreserved and
// URL resolution removes such segments. The builders therefore return an empty path, as they do
// when a required part is missing.
TEST(PortalRestPaths, DotSegmentsAndMissingPartsGiveNoPath)
{
    // The last entry is a null string, standing for the missing part.
    for (const QString& bad : { QStringLiteral("."), QStringLiteral(".."), QString() }) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(portal_item_path(bad).isEmpty());
        EXPECT_TRUE(portal_user_path(bad).isEmpty());
        EXPECT_TRUE(portal_group_thumbnail_path("g", bad).isEmpty());
        // The bad value moves between user, item and file name, so the check does not depend on
        // the argument's position.
        EXPECT_TRUE(portal_update_item_path(bad, "f", "i").isEmpty());
        EXPECT_TRUE(portal_share_item_path("u", "f", bad).isEmpty());
    }
    // An empty folder is absent, but "." and ".." are refused there too.
    EXPECT_TRUE(portal_user_content_path("u", ".").isEmpty());
    EXPECT_TRUE(portal_delete_item_path("u", "..", "i").isEmpty());
    // Dots inside a name are ordinary characters.
    EXPECT_EQ(portal_item_path("..."), "/sharing/rest/content/items/...");
}

// The portal may live below a path of its own, here /portal, which must survive the join.
TEST(PortalRestPaths, EndpointUrlAppendsToThePortalsOwnPath)
{
    // The path is already encoded when it reaches the join. Decoding %2F there would split the id
    // into two segments, and encoding it again would give %252F.
    const QString item = portal_item_path("a/b");
    EXPECT_EQ(portal_endpoint_url(QUrl("https://host.example/portal"), item).toString(QUrl::FullyEncoded),
        "https://host.example/portal/sharing/rest/content/items/a%2Fb");
    // A trailing slash on the portal URL must not produce a double slash.
    EXPECT_EQ(portal_endpoint_url(QUrl("https://host.example/portal/"), item).toEncoded(),
        "https://host.example/portal/sharing/rest/content/items/a%2Fb");
    EXPECT_EQ(portal_endpoint_url(QUrl("https://host.example"), portal_auth_info_path()).toString(),
        "https://host.example/sharing/rest/info");
    // The refused id gives an empty path. The result is an invalid URL, not the portal's own
    // address, so a caller can detect the refusal with isValid.
    EXPECT_FALSE(portal_endpoint_url(QUrl("https://host.example"), portal_item_path("..")).isValid());
}
