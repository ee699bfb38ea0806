// The CRS helpers the reader and the WMS layer share: well-known ids of CRS
// strings, the WMS 1.3.0 axis order (against the range table of the data
// folder), the axis swap and the CRS asked for a map's spatial reference.

#include "layers/wms_crs.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace VexaRuntimeQt;

TEST(WmsCrsTest, WellKnownIdsOfCrsStrings)
{
    // Case and surrounding blanks do not matter. There are two kinds of failure: -1 for a string
    // that is not in a known form, and 0 for one that starts with "EPSG:" but is not followed by a
    // single number that fits an int. Neither is a usable id. EPSG:900913 is folded into 3857.
    const std::vector<std::pair<const char*, int>> cases {
        { "epsg:3857", 3857 },
        { " EPSG:3857 ", 3857 },
        { "EPSG:900913", 3857 },
        { "EPSG:4326", 4326 },
        { "CRS:84", 4326 },
        { "crs:83", 4269 },
        { "CRS:27", 4267 },
        { "CRS:1", -1 },
        { "urn:ogc:def:crs:EPSG::4326", -1 },
        { "EPSG:3857 EPSG:4326", 0 },
        { "EPSG:99999999999999", 0 },
        { "EPSG:", 0 },
        { "", -1 },
        { "AUTO:42001", -1 },
    };
    for (const auto& [crs, wkid] : cases)
        EXPECT_EQ(wms_wkid_from_crs(QString::fromUtf8(crs)), wkid) << crs;
}

TEST(WmsCrsTest, AxisOrderOfWms130)
{
    // The swap needs both the exact version "1.3.0" and a listed code with its "EPSG:" prefix. So
    // "1.3", an empty version, a bare "4326" and the urn form all answer false, and CRS:84 keeps
    // longitude first although it shares its id with EPSG:4326.
    const std::vector<std::tuple<const char*, const char*, bool>> cases {
        { "1.3.0", "EPSG:4326", true },
        { "1.3.0", "EPSG:3857", false },
        { "1.3.0", "CRS:84", false },
        { "1.3.0", "EPSG:31467", true },
        { "1.3.0", "EPSG:3040", true },
        { "1.3.0", " epsg:4326 ", true },
        { "1.3.0", "EPSG:2056", false },
        { "1.3.0", "urn:ogc:def:crs:EPSG::4326", false },
        { "1.3.0", "4326", false },
        { "1.1.1", "EPSG:4326", false },
        { "", "EPSG:4326", false },
        { "1.3", "EPSG:4326", false },
    };
    for (const auto& [version, crs, swapped] : cases)
        EXPECT_EQ(wms_crs_needs_axis_swap(QString::fromUtf8(version), QString::fromUtf8(crs)), swapped)
            << version << " " << crs;
}

TEST(WmsCrsTest, AxisSwapRangesAreTheTableOfTheDataFolder)
{
    // The macro must expand to a string literal, since it is joined to the file name at compile
    // time.
    QFile file(QStringLiteral(TF_WMS_DATA_DIR "/axis_swap_ranges.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<std::pair<int, int>> ranges;
    QTextStream lines(&file);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // A line holds the low and the high code of a range, both included. Blank lines and those
        // starting with # were skipped above.
        const QStringList bounds = line.split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(bounds.size(), 2) << qPrintable(line);
        ranges.emplace_back(bounds.at(0).toInt(), bounds.at(1).toInt());
    }
    // The loop below tests only what was read, so a shortened table would pass unnoticed without
    // this count and the check of the last range.
    ASSERT_EQ(ranges.size(), 52U);
    EXPECT_EQ(ranges.back(), std::make_pair(3038, 3051));
    // The expected answer, worked out from the table alone by a plain search and independent of
    // the function under test.
    const auto listed = [&](int code) {
        for (const auto& range : ranges)
            if (code >= range.first && code <= range.second)
                return true;
        return false;
    };
    const auto swapped = [](int code) {
        return wms_crs_needs_axis_swap(QStringLiteral("1.3.0"), QStringLiteral("EPSG:%1").arg(code));
    };
    // Each range's ends and the codes just outside them, inside another
    // range or not.
    for (const auto& [low, high] : ranges) {
        // Both ends must swap, but a code next to a range may belong to a neighbouring one, so it
        // is compared with the table and not simply expected to be false. For 3038 to 3051 the
        // codes tried are 3037, 3038, 3051 and 3052. Codes further inside are not tried.
        EXPECT_TRUE(swapped(low)) << low;
        EXPECT_TRUE(swapped(high)) << high;
        EXPECT_EQ(swapped(low - 1), listed(low - 1)) << low - 1;
        EXPECT_EQ(swapped(high + 1), listed(high + 1)) << high + 1;
    }
}

TEST(WmsCrsTest, SwapExchangesTheAxesAndKeepsTheSpatialReference)
{
    // Each corner has its x and y exchanged, so minima stay minima and maxima stay maxima. Only
    // the numbers move: the spatial reference stays 4326.
    const Envelope swapped = wms_swap_axes(Envelope(-10, 40, 20, 60, SpatialReference(4326)));
    EXPECT_EQ(swapped.xMin(), 40);
    EXPECT_EQ(swapped.yMin(), -10);
    EXPECT_EQ(swapped.xMax(), 60);
    EXPECT_EQ(swapped.yMax(), 20);
    EXPECT_EQ(swapped.spatialReference().wkid(), 4326);
    // An empty envelope must come back empty and not turn into a real one.
    EXPECT_TRUE(wms_swap_axes(Envelope()).isEmpty());
}

TEST(WmsCrsTest, CrsForTheMapsSpatialReference)
{
    const QStringList mercator_spellings { "EPSG:102100", "EPSG:3785", "EPSG:3857" };
    // In these lists 3857 is taken before 3785 and 3785 before 102100. CRS:84 is taken over
    // EPSG:4326 when both are listed, which also avoids the axis swap of 1.3.0. With no match the
    // map's own id is asked for even though the service does not list it, as with 2056; a list
    // holding just EPSG:900913 gives EPSG:102113.
    const std::vector<std::tuple<int, QStringList, const char*>> cases {
        { 3857, { "EPSG:102100", "EPSG:3785", "EPSG:3857" }, "EPSG:3857" },
        { 3857, { "EPSG:102100", "EPSG:3785" }, "EPSG:3785" },
        { 102100, { "EPSG:102100" }, "EPSG:102100" },
        { 3857, { "EPSG:900913" }, "EPSG:102113" },
        { 3857, {}, "EPSG:3857" },
        { 4326, { "EPSG:4326", "CRS:84" }, "CRS:84" },
        { 4326, { "EPSG:4326" }, "EPSG:4326" },
        { 4269, { "CRS:83" }, "CRS:83" },
        { 4269, { "EPSG:3857" }, "EPSG:4269" },
        { 4267, { "CRS:27" }, "CRS:27" },
        { 2056, { "EPSG:3857" }, "EPSG:2056" },
    };
    for (const auto& [wkid, list, crs] : cases)
        EXPECT_EQ(wms_crs_for_spatial_reference(SpatialReference(wkid), list), QString::fromUtf8(crs))
            << wkid << " " << qPrintable(list.join(' '));
    // Without a spatial reference there is nothing to ask for, whatever the service lists.
    EXPECT_EQ(wms_crs_for_spatial_reference(SpatialReference(), mercator_spellings), QString());
}
