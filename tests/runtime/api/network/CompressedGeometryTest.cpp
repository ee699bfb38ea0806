#include "network/decode_compressed_geometry.h"

#include "geometry/Point.h"

#include "Compressed_geometry_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace VexaRuntimeQt;

namespace CompressedGeometryTest {

struct Expected_point
{
    double x;
    double y;
    double z; // NaN: no z
    double m; // NaN: no m
};

const double none = std::nan("");

// The polyline the points make, built as the directions reader's callers
// would: startPath for the first, lineTo for every other; equality compares
// the paths, exact coordinates, attributes and spatial references.
void expect_points(
    const Polyline& line, const std::vector<Expected_point>& expected, const SpatialReference& sr, const char* text)
{
    ASSERT_EQ(line.pointCount(), int(expected.size())) << text;
    if (expected.empty())
        return;
    Polyline built;
    bool first = true;
    for (const Expected_point& e : expected) {
        Point p = std::isnan(e.z) ? Point(e.x, e.y, sr) : Point(e.x, e.y, e.z, sr);
        if (!std::isnan(e.m))
            p.setM(e.m);
        if (first)
            built.startPath(p);
        else
            built.lineTo(p);
        first = false;
    }
    EXPECT_TRUE(line.equals(built)) << text;
    EXPECT_EQ(line.pathCount(), 1) << text;
}

TEST(CompressedGeometry, DecodesBothLayouts)
{
    const struct
    {
        const char* text;
        std::vector<Expected_point> points;
    } cases[] = {
        { "+2+2+4+2-2", { { 1, 2, none, none }, { 2, 1, none, none } } },
        { "+2", {} },
        { "-4+8+4+4+4", { { -2, -1, none, none }, { -3, -2, none, none } } },
        { "+1+a+v+1+1", { { 10, 31, none, none }, { 11, 32, none, none } } },
        { "+0+1+0+2+2+4+2+2", { { 1, 2, none, none }, { 2, 3, none, none } } },
        { "+0+1+1+1+1+2+1+1|+a+5+5", { { 1, 2, 0.5, none }, { 2, 3, 1, none } } },
        { "+0+1+2+1+1+2+1+1|+34+1i+1i", { { 1, 2, none, 0.5 }, { 2, 3, none, 1 } } },
        { "+0+1+3+1+1+2+1+1|+a+5+5|+34+1i+1i", { { 1, 2, 0.5, 0.5 }, { 2, 3, 1, 1 } } },
        // The largest magnitudes of 32 bits.
        { "+1+1vvvvvv-2000000+0+0",
            { { 2147483647.0, -2147483648.0, none, none }, { 2147483647.0, -2147483648.0, none, none } } },
    };
    const SpatialReference wgs84(4326);
    for (const auto& c : cases) {
        const Polyline line = decode_compressed_geometry(QString::fromLatin1(c.text), wgs84);
        expect_points(line, c.points, wgs84, c.text);
    }
}

TEST(CompressedGeometry, GivesAnEmptyPolylineForWhatDoesNotDecode)
{
    const char* const cases[] = {
        "",
        "2+2+4",
        "+2+A+4",
        "+2+2+4+2",
        "+2+2+4+",
        "+2+2 +4",
        "+2++4",
        "+2+2+4|",
        "+0+2+0+1+1+1",
        "+0+1+4+1+1+1",
        "+0+1-1+1+1+1",
        "+0+1",
        "+0+1+1",
        "+0+1+1+1+1+1",
        "+0+1+1+1+2+2|",
        "+0+1+1+1+2+2+3|+a+5",
        "+0+1+3+1+2+2|+a+5",
        // Zero multipliers.
        "+0+1+0+0+2+2",
        "+0+1+1+1+2+2|+0+5",
        "+0+1+2+1+2+2|+0+5",
        "+0+1+3+1+2+2|+1+5|+0+5",
        // Beyond 32 bits.
        "+2000000",
        "+1+10000000+1",
        "+1+1-2000001",
    };
    for (const char* text : cases) {
        const Polyline line = decode_compressed_geometry(QString::fromLatin1(text), SpatialReference(4326));
        EXPECT_TRUE(line.isEmpty()) << text;
        EXPECT_LE(line.pointCount(), 0) << text;
    }
    EXPECT_TRUE(decode_compressed_geometry(QString(), SpatialReference()).isEmpty());
}

// Hostile sizes end at once, in one pass over the text.
TEST(CompressedGeometry, RefusesHugeInputsInOnePass)
{
    const int million = 1000000;
    const QString cases[] = {
        QStringLiteral("+1+") + QString(million, QLatin1Char('v')) + QStringLiteral("+1"),
        QStringLiteral("+") + QString(million, QLatin1Char('1')),
        QString(million, QLatin1Char('|')),
        QStringLiteral("+0+1+3+1+1+1") + QString(million, QLatin1Char('|')),
        QStringLiteral("+0+1+2+1") + QStringLiteral("+1+1").repeated(million / 4) + QStringLiteral("|"),
        QStringLiteral("+1") + QStringLiteral("+1+1").repeated(million / 4) + QStringLiteral("+1"),
        QStringLiteral("+") + QString(million, QLatin1Char('0')) + QStringLiteral("+5+0"),
    };
    for (const QString& text : cases)
        EXPECT_TRUE(decode_compressed_geometry(text, SpatialReference()).isEmpty()) << text.left(40).toStdString();

    // Leading zeros do not count against the 32 bits.
    const Polyline zeros = decode_compressed_geometry(
        QStringLiteral("+") + QString(million, QLatin1Char('0')) + QStringLiteral("1+5+3+1+1"), SpatialReference());
    expect_points(zeros, { { 5, 3, none, none }, { 6, 4, none, none } }, SpatialReference(), "leading zeros");
}

// The test-side encoder writes random polylines; decoding gives every
// vertex back to the multiplier's precision.
TEST(CompressedGeometry, DecodesWhatTheEncoderWrites)
{
    std::mt19937 random(20261231);
    const int multipliers[] = { 1, 2, 10, 100, 1000, 55555, 1000000 };
    std::uniform_int_distribution<int> pick(0, 6);
    std::uniform_int_distribution<int> count(2, 60);
    std::uniform_real_distribution<double> coordinate(-180.0, 180.0);
    int checked = 0;
    for (int round = 0; round < 400; ++round) {
        const int xy = multipliers[pick(random)];
        const bool with_z = round % 4 == 1 || round % 4 == 3;
        const bool with_m = round % 4 >= 2;
        const int z_multiplier = with_z ? multipliers[pick(random)] : 0;
        const int m_multiplier = with_m ? multipliers[pick(random)] : 0;
        const bool versioned = round % 8 == 4;
        std::vector<Encoded_vertex> vertices(count(random));
        for (Encoded_vertex& v : vertices)
            v = { coordinate(random), coordinate(random), coordinate(random), coordinate(random) };
        const QString text = encode_compressed_geometry(vertices, xy, versioned, z_multiplier, m_multiplier);
        const Polyline line = decode_compressed_geometry(text, SpatialReference(3857));
        ASSERT_EQ(line.pointCount(), int(vertices.size())) << text.toStdString();
        for (int i = 0; i < line.pointCount(); ++i) {
            const Point p = line.point(i);
            const double xy_precision = 0.5 / xy + 1e-9;
            EXPECT_NEAR(p.x(), vertices[i].x, xy_precision);
            EXPECT_NEAR(p.y(), vertices[i].y, xy_precision);
            // Absent attributes read their defaults: z 0, m NaN.
            if (with_z)
                EXPECT_NEAR(p.z(), vertices[i].z, 0.5 / z_multiplier + 1e-9);
            else
                EXPECT_EQ(p.z(), 0.0);
            if (with_m)
                EXPECT_NEAR(p.m(), vertices[i].m, 0.5 / m_multiplier + 1e-9);
            else
                EXPECT_TRUE(std::isnan(p.m()));
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
}

} // namespace CompressedGeometryTest
