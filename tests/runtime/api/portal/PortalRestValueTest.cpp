#include "portal/PortalRestValue.h"
#include "portal/PortalProgressInfo.h"
#include "portal/PortalSearchParameters.h"

#include "core/json_to_variant.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QVariantList>

#include <limits>

using namespace VexaRuntimeQt;

namespace PortalRestValueTest {

PortalRestValue from_json(const char* json)
{
    PortalRestValue value;
    value.setJson(QString::fromUtf8(json));
    return value;
}

TEST(Portal_rest_value, bound_writes_build_nested_objects_and_reach_the_top)
{
    PortalRestValue value;
    value.item(QStringLiteral("a")).item(QStringLiteral("b")).setInt(5);
    EXPECT_EQ(value.toJson(), QStringLiteral("{\"a\":{\"b\":5}}"));

    // A level that holds no object becomes one; siblings stay.
    value.item(QStringLiteral("s")).setString(QStringLiteral("text"));
    value.item(QStringLiteral("s")).item(QStringLiteral("c")).setBool(true);
    value.item(QStringLiteral("a")).item(QStringLiteral("d")).setString(QStringLiteral("x"));
    EXPECT_EQ(value.toJson(), QStringLiteral("{\"a\":{\"b\":5,\"d\":\"x\"},\"s\":{\"c\":true}}"));

    // A copy keeps its own object when the original changes through a
    // bound value.
    const PortalRestValue copy = value;
    value.item(QStringLiteral("a")).item(QStringLiteral("b")).setInt(6);
    EXPECT_EQ(copy.item(QStringLiteral("a")).item(QStringLiteral("b")).toInt(0), 5);
    EXPECT_EQ(value.item(QStringLiteral("a")).item(QStringLiteral("b")).toInt(0), 6);

    // A copy of a bound value is bound to the same parent and key.
    PortalRestValue bound = value.item(QStringLiteral("a"));
    PortalRestValue bound_copy = bound;
    bound_copy.item(QStringLiteral("e")).setInt(1);
    EXPECT_EQ(value.item(QStringLiteral("a")).item(QStringLiteral("e")).toInt(0), 1);
}

TEST(Portal_rest_value, top_level_values_hold_only_objects)
{
    PortalRestValue value(QVariantMap { { QStringLiteral("k"), 1 } });
    value.setValue(QStringLiteral("text"));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_EQ(value.toJson(), QStringLiteral("{}"));

    value.setJson(QStringLiteral("not json"));
    EXPECT_TRUE(value.isEmpty());
    // A broken document stores nothing of what came before its fault.
    value.setJson(QStringLiteral("{\"a\":1,\"b\":"));
    EXPECT_TRUE(value.isEmpty());
    value.setJson(QStringLiteral("[1,2]"));
    EXPECT_TRUE(value.isEmpty());

    value.setJson(QStringLiteral("{\"a\":1,\"b\":2}"));
    value.remove(QStringLiteral("a"));
    EXPECT_EQ(value.toJson(), QStringLiteral("{\"b\":2}"));
    EXPECT_TRUE(value.contains(QStringLiteral("b")));
    value.clear();
    EXPECT_TRUE(value.isEmpty());

    const PortalRestValue with_null = from_json("{\"n\":null}");
    EXPECT_TRUE(with_null.item(QStringLiteral("n")).isEmpty());
    EXPECT_TRUE(with_null.contains(QStringLiteral("n")));
}

struct Reader_case
{
    const char* json; // the value under "v"
    int to_int_7;
    qint64 to_int64_0;
    double to_double_minus1;
    bool to_bool_false;
    const char* to_string;
};

TEST(Portal_rest_value, typed_readers_convert_as_documented)
{
    const Reader_case cases[] = {
        { "\"5\"", 7, 5, -1, true, "5" },
        { "2.9", 2, 2, 2.9, true, "2.9" },
        { "-2.9", -2, -2, -2.9, true, "-2.9" },
        { "5000000000", 7, 5000000000LL, 5e9, true, "5000000000" },
        { "\"TRUE\"", 7, 0, -1, true, "TRUE" },
        { "0", 0, 0, 0, false, "0" },
        { "true", 7, 1, -1, true, "true" },
        { "\"false\"", 7, 0, -1, false, "false" },
        { "[1,2]", 7, 0, -1, false, "" },
        { "{\"x\":1}", 7, 0, -1, false, "" },
        { "1e300", 7, 0, 1e300, true, "1e+300" },
        { "123456789012345678901234567890", 7, 0, 1.2345678901234568e29, true, "1.23457e+29" },
        { "\"abc\"", 7, 0, -1, true, "abc" },
        { "3.14159265", 3, 3, 3.14159265, true, "3.14159" },
    };
    for (const Reader_case& c : cases) {
        SCOPED_TRACE(c.json);
        const PortalRestValue value = from_json((std::string("{\"v\":") + c.json + "}").c_str());
        const PortalRestValue v = value.item(QStringLiteral("v"));
        EXPECT_EQ(v.toInt(7), c.to_int_7);
        EXPECT_EQ(v.toInt64(0), c.to_int64_0);
        EXPECT_DOUBLE_EQ(v.toDouble(-1), c.to_double_minus1);
        EXPECT_EQ(v.toBool(false), c.to_bool_false);
        EXPECT_EQ(v.toString(), QString::fromUtf8(c.to_string));
    }

    const PortalRestValue empty;
    const PortalRestValue absent = empty.item(QStringLiteral("none"));
    EXPECT_EQ(absent.toInt(7), 7);
    EXPECT_EQ(absent.toInt64(-1), -1);
    EXPECT_TRUE(absent.toBool(true));
    EXPECT_FALSE(absent.toBool(false));
    EXPECT_EQ(absent.toDateTime().toMSecsSinceEpoch(), 0);
    EXPECT_TRUE(absent.toDateTime().isValid());
    EXPECT_TRUE(absent.toUrl().isEmpty());
    EXPECT_TRUE(absent.toStringList().isEmpty());
}

TEST(Portal_rest_value, lists_dates_and_urls)
{
    PortalRestValue value = from_json("{\"l\":[1,\"a\",2.5],\"t\":\"plain\",\"u\":\"http://h/p?q=1\"}");
    EXPECT_EQ(value.item(QStringLiteral("l")).toStringList(),
        (QStringList { QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("2.5") }));
    EXPECT_TRUE(value.item(QStringLiteral("t")).toStringList().isEmpty());
    EXPECT_EQ(value.item(QStringLiteral("u")).toUrl(), QUrl(QStringLiteral("http://h/p?q=1")));

    value.item(QStringLiteral("d")).setDateTime(QDateTime());
    EXPECT_TRUE(value.toJson().contains(QStringLiteral("\"d\":null")));
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123LL);
    value.item(QStringLiteral("d")).setDateTime(when);
    EXPECT_TRUE(value.toJson().contains(QStringLiteral("\"d\":1700000000123")));
    EXPECT_EQ(value.item(QStringLiteral("d")).toDateTime(), when);

    value.item(QStringLiteral("s")).setStringList({ QStringLiteral("x"), QStringLiteral("y") });
    EXPECT_TRUE(value.toJson().contains(QStringLiteral("\"s\":[\"x\",\"y\"]")));
}

TEST(Portal_rest_value, extents_in_both_forms)
{
    const PortalRestValue value = from_json("{\"pairs\":[[-10,-5],[10,5]],\"short\":[[1,2]],"
                                            "\"three\":[[1,2,3],[4,5,6]],\"texts\":[[\"1\",2],[3,4]],"
                                            "\"object\":{\"xmin\":1,\"ymin\":2,\"xmax\":3,\"ymax\":4,"
                                            "\"spatialReference\":{\"wkid\":4326}}}");
    const Envelope pairs = value.item(QStringLiteral("pairs")).toEnvelope();
    ASSERT_FALSE(pairs.isEmpty());
    EXPECT_EQ(pairs.xMin(), -10);
    EXPECT_EQ(pairs.yMin(), -5);
    EXPECT_EQ(pairs.xMax(), 10);
    EXPECT_EQ(pairs.yMax(), 5);
    EXPECT_TRUE(pairs.spatialReference().isEmpty());
    for (const char* key : { "short", "three", "texts", "absent" })
        EXPECT_TRUE(value.item(QString::fromLatin1(key)).toEnvelope().isEmpty()) << key;

    const Envelope object = value.item(QStringLiteral("object")).toEnvelope();
    ASSERT_FALSE(object.isEmpty());
    EXPECT_EQ(object.xMax(), 3);
    EXPECT_EQ(object.spatialReference().wkid(), 4326);

    PortalRestValue written;
    written.item(QStringLiteral("e")).setEnvelope(object);
    const Envelope back = written.item(QStringLiteral("e")).toEnvelope();
    EXPECT_EQ(back.yMax(), 4);
    EXPECT_EQ(back.spatialReference().wkid(), 4326);
    written.item(QStringLiteral("e")).setEnvelope(Envelope());
    EXPECT_TRUE(written.toJson().contains(QStringLiteral("\"e\":null")));
}

TEST(Portal_rest_value, enumerations_through_the_vocabulary)
{
    PortalRestValue value;
    PortalRestValue access = value.item(QStringLiteral("access"));
    const struct
    {
        const char* text;
        PortalAccess read;
    } accesses[] = { { "org", PortalAccessOrganization }, { "private", PortalAccessPrivate },
        { "shared", PortalAccessShared }, { "public", PortalAccessPublic }, { "ORG", PortalAccessPublic },
        { "Private", PortalAccessPublic }, { "other", PortalAccessPublic } };
    for (const auto& c : accesses) {
        access.setString(QString::fromLatin1(c.text));
        EXPECT_EQ(access.toAccess(PortalAccessPublic), c.read) << c.text;
    }
    const struct
    {
        int value;
        const char* written;
    } access_writes[]
        = { { 0, "org" }, { 1, "private" }, { 3, "shared" }, { 2, "public" }, { 7, "public" }, { -1, "public" } };
    for (const auto& c : access_writes) {
        access.setAccess(PortalAccess(c.value));
        EXPECT_EQ(access.toString(), QString::fromLatin1(c.written)) << c.value;
    }

    PortalRestValue type = value.item(QStringLiteral("type"));
    const struct
    {
        const char* text;
        int read;
    } types[] = { { "Feature Collection Template", 15 }, { "Desktop Add In", 7 }, { "LayerPackage", 29 },
        { "Layer Package", -1 }, { "feature service", -1 }, { "Code Attachment", 5 }, { "Microsoft Word", 37 },
        { "Microsoft World", 37 }, { "Taskweave Service", 59 } };
    for (const auto& c : types) {
        type.setString(QString::fromLatin1(c.text));
        EXPECT_EQ(type.toItemType(), c.read) << c.text;
    }
    type.setItemType(PortalItemTypeMicrosoftWord);
    EXPECT_EQ(type.toString(), QStringLiteral("Microsoft Word"));
    type.setItemType(PortalItemTypeUnknown);
    EXPECT_EQ(type.toString(), QString());

    PortalRestValue mode = value.item(QStringLiteral("portalMode"));
    mode.setPortalMode(PortalModeSingleTenant);
    EXPECT_EQ(mode.toString(), QStringLiteral("singletenant"));
    EXPECT_EQ(mode.toPortalMode(), PortalModeSingleTenant);
    mode.setPortalMode(PortalModeUnknown);
    EXPECT_EQ(mode.toString(), QString());
    mode.setString(QStringLiteral("MultiTenant"));
    EXPECT_EQ(mode.toPortalMode(), PortalModeUnknown);

    PortalRestValue file_type = value.item(QStringLiteral("filetype"));
    const struct
    {
        int value;
        const char* written;
    } file_types[] = { { 0, "csv" }, { 1, "shapefile" }, { 2, "" }, { 5, "" }, { -1, "" } };
    for (const auto& c : file_types) {
        file_type.setFileType(PortalFileType(c.value));
        EXPECT_EQ(file_type.toString(), QString::fromLatin1(c.written)) << c.value;
    }
    file_type.setString(QStringLiteral("CSV"));
    EXPECT_EQ(file_type.toFileType(), PortalFileTypeUnknown);

    PortalRestValue status = value.item(QStringLiteral("status"));
    const struct
    {
        const char* text;
        PortalStatus read;
    } statuses[] = { { "partial", PortalStatusPartial }, { "processing", PortalStatusProcessing },
        { "failed", PortalStatusFailed }, { "completed", PortalStatusCompleted },
        { "Completed", PortalStatusUnknown } };
    for (const auto& c : statuses) {
        status.setString(QString::fromLatin1(c.text));
        EXPECT_EQ(status.toStatus(), c.read) << c.text;
    }
}

TEST(Portal_rest_value, upload_parts_live_in_the_parent_and_reading_adds_none)
{
    PortalRestValue value;
    EXPECT_TRUE(value.item(QStringLiteral("file")).uploadPartPath().isEmpty());
    EXPECT_TRUE(value.item(QStringLiteral("file")).uploadPartData().isEmpty());
    EXPECT_TRUE(value.uploadParts().isEmpty());

    value.item(QStringLiteral("file")).setUploadPartPath(QStringLiteral("/tmp/a.csv"));
    value.item(QStringLiteral("thumbnail")).setUploadPartText(QStringLiteral("bytes"));
    EXPECT_EQ(value.uploadParts().size(), 2);
    EXPECT_EQ(value.item(QStringLiteral("file")).uploadPartPath(), QStringLiteral("/tmp/a.csv"));
    // A part of the other kind reads empty.
    EXPECT_TRUE(value.item(QStringLiteral("file")).uploadPartData().isEmpty());
    EXPECT_EQ(value.item(QStringLiteral("thumbnail")).uploadPartText(), QStringLiteral("bytes"));
    // The object itself has no entry for either.
    EXPECT_TRUE(value.isEmpty());

    // A top-level value has no part of its own.
    value.setUploadPartPath(QStringLiteral("/tmp/ignored"));
    EXPECT_TRUE(value.uploadPartPath().isEmpty());
    EXPECT_EQ(value.uploadParts().size(), 2);

    value.item(QStringLiteral("file")).setUploadPartPath(QString());
    value.item(QStringLiteral("thumbnail")).setUploadPartText(QString());
    EXPECT_TRUE(value.uploadParts().isEmpty());

    // Copies and assign carry the parts.
    value.item(QStringLiteral("file")).setUploadPartData(QByteArrayLiteral("x"));
    PortalRestValue other;
    other.assign(value);
    EXPECT_EQ(other.item(QStringLiteral("file")).uploadPartData(), QByteArrayLiteral("x"));
    EXPECT_EQ(PortalRestValue(value).uploadParts().size(), 1);
    value.remove(QStringLiteral("file"));
    EXPECT_TRUE(value.uploadParts().isEmpty());
}

TEST(Portal_search_parameters, defaults_and_keys)
{
    PortalSearchParameters parameters;
    EXPECT_EQ(parameters.limit(), 10);
    EXPECT_EQ(parameters.start(), 1);
    parameters.setLimit(25);
    parameters.setQuery(QStringLiteral("tags:survey"));
    parameters.setSortField(QStringLiteral("title"));
    parameters.setStart(11);
    EXPECT_EQ(
        parameters.toJson(), QStringLiteral("{\"num\":25,\"q\":\"tags:survey\",\"sortField\":\"title\",\"start\":11}"));
    const PortalSearchParameters copy(PortalRestValue(parameters.toMap()));
    EXPECT_EQ(copy.limit(), 25);
}

TEST(Portal_progress_info, keys_and_wide_counts)
{
    PortalProgressInfo progress;
    EXPECT_FALSE(progress.hasStartTime());
    EXPECT_EQ(progress.bytesReceived(), 0);
    const QDateTime finish = QDateTime::fromMSecsSinceEpoch(1000);
    progress.setEstimatedFinishTime(finish);
    progress.setTotalBytesToReceive(5000000000LL);
    EXPECT_TRUE(progress.contains(QStringLiteral("estimatedFinishedTime")));
    EXPECT_FALSE(progress.contains(QStringLiteral("estimatedFinishTime")));
    EXPECT_EQ(progress.estimatedFinishTime(), finish);
    EXPECT_EQ(progress.totalBytesToReceive(), 5000000000LL);
}

TEST(Portal_rest_value, hostile_documents_read_defaults_in_bounded_time)
{
    // Nested far beyond the reader's depth limit: no object at all.
    const int depth = 100000;
    QString deep;
    deep.reserve(depth * 6 + 2);
    for (int i = 0; i < depth; ++i)
        deep += QStringLiteral("{\"a\":");
    deep += QStringLiteral("1");
    for (int i = 0; i < depth; ++i)
        deep += QLatin1Char('}');
    PortalRestValue value;
    value.setJson(deep);
    EXPECT_TRUE(value.isEmpty());

    // 64 MB of one text member: read whole, every typed reader answers.
    QString big = QStringLiteral("{\"v\":\"");
    big += QString(64 * 1024 * 1024, QLatin1Char('x'));
    big += QStringLiteral("\"}");
    value.setJson(big);
    const PortalRestValue v = value.item(QStringLiteral("v"));
    EXPECT_EQ(v.toString().size(), 64 * 1024 * 1024);
    EXPECT_EQ(v.toInt(3), 3);
    EXPECT_EQ(v.toInt64(-1), -1);
    EXPECT_TRUE(v.toEnvelope().isEmpty());
    EXPECT_EQ(v.toItemType(), PortalItemTypeUnknown);
}

} // namespace PortalRestValueTest
