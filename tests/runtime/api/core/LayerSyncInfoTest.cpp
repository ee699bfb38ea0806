#include "core/LayerSyncInfo.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace LayerSyncInfoTest {

TEST(LayerSyncInfo, DefaultIsEmptyAndBidirectional)
{
    LayerSyncInfo info;
    EXPECT_TRUE(info.isEmpty());
    EXPECT_EQ(info.layerId(), -1);
    EXPECT_EQ(info.syncDirection(), SyncDirectionBidirectional);
    EXPECT_EQ(
        info.toJson(), QStringLiteral(R"({"clientGen":0,"id":-1,"serverGen":0,"syncDirection":"bidirectional"})"));
    info.setLayerId(3);
    EXPECT_FALSE(info.isEmpty());

    LayerSyncInfo generation;
    generation.setServerGen(7);
    EXPECT_FALSE(generation.isEmpty());
    // The direction plays no part.
    LayerSyncInfo direction;
    direction.setSyncDirection(SyncDirectionUpload);
    EXPECT_TRUE(direction.isEmpty());
}

TEST(LayerSyncInfo, ReadsAndWritesItsJson)
{
    LayerSyncInfo info;
    info.setJson(QStringLiteral(R"({"id":2,"serverGen":4294967301,"clientGen":5,"syncDirection":"upload"})"));
    EXPECT_EQ(info.layerId(), 2);
    EXPECT_EQ(info.syncDirection(), SyncDirectionUpload);
    EXPECT_EQ(
        info.toJson(), QStringLiteral(R"({"clientGen":5,"id":2,"serverGen":4294967301,"syncDirection":"upload"})"));

    const struct
    {
        const char* direction;
        SyncDirection read;
    } directions[] = {
        { R"("download")", SyncDirectionDownload }, { R"("Download")", SyncDirectionBidirectional },
        { R"("upload")", SyncDirectionUpload }, { R"("sideways")", SyncDirectionBidirectional },
        { R"("")", SyncDirectionUpload }, // kept
        { "null", SyncDirectionUpload }, // kept
    };
    for (const auto& d : directions) {
        LayerSyncInfo read;
        read.setSyncDirection(SyncDirectionUpload);
        read.setJson(QStringLiteral(R"({"id":1,"syncDirection":%1})").arg(QLatin1String(d.direction)));
        EXPECT_EQ(read.syncDirection(), d.read) << d.direction;
    }

    // Text that is no JSON sets the numbers to 0 and keeps the direction: no
    // longer empty.
    info.setJson(QStringLiteral("not JSON"));
    EXPECT_EQ(info.layerId(), 0);
    EXPECT_EQ(info.syncDirection(), SyncDirectionUpload);
    EXPECT_FALSE(info.isEmpty());
    EXPECT_EQ(info.toJson(), QStringLiteral(R"({"clientGen":0,"id":0,"serverGen":0,"syncDirection":"upload"})"));

    // Numbers that do not fit their field read as 0; text of digits converts.
    info.setJson(QStringLiteral(R"({"id":4294967296,"serverGen":1e300,"clientGen":"12"})"));
    EXPECT_EQ(info.toJson(), QStringLiteral(R"({"clientGen":12,"id":0,"serverGen":0,"syncDirection":"upload"})"));
}

TEST(LayerSyncInfo, CopiesAreIndependent)
{
    LayerSyncInfo original;
    original.setLayerId(1);
    LayerSyncInfo copy(original);
    LayerSyncInfo assigned;
    assigned = original;
    original.setLayerId(9);
    original.setSyncDirection(SyncDirectionDownload);
    EXPECT_EQ(copy.layerId(), 1);
    EXPECT_EQ(assigned.layerId(), 1);
    EXPECT_EQ(copy.syncDirection(), SyncDirectionBidirectional);
}

TEST(SyncDirection, Texts)
{
    EXPECT_EQ(sync_direction_to_string(SyncDirectionDownload), QStringLiteral("download"));
    EXPECT_EQ(sync_direction_to_string(SyncDirectionUpload), QStringLiteral("upload"));
    EXPECT_EQ(sync_direction_to_string(SyncDirectionBidirectional), QStringLiteral("bidirectional"));
    EXPECT_TRUE(sync_direction_to_string(SyncDirection(3)).isEmpty());
    EXPECT_EQ(sync_direction_from_string(QStringLiteral("download")), SyncDirectionDownload);
    EXPECT_EQ(sync_direction_from_string(QStringLiteral("UPLOAD")), SyncDirectionBidirectional);
    EXPECT_EQ(sync_direction_from_string(QString()), SyncDirectionBidirectional);
}

} // namespace LayerSyncInfoTest
