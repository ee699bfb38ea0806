// The WKT and WKB operators beside GEOS (libgeos-dev, linked into this test
// only) on random points, multipoints, polylines and polygons with holes,
// with and without Z, with empty parts, both ring orientations and both byte
// orders. Each way round: GEOS's WKT and ISO WKB read by the engine give the
// engine's reading of the same text, and the engine's WKT and WKB read by
// GEOS give GEOS's reading back (normalized, equal at tolerance 0, Z
// included). GEOS 3.11 has no M: the engine's own round trips cover it.

#include "geometry/formats/Geos_formats.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/formats/wkb/Operator_export_to_WKB.h"
#include "geometry/formats/wkb/Operator_import_from_WKB.h"
#include "geometry/formats/wkt/Operator_export_to_WKT.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/Byte_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace formats_geos_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using geometry_text::describe;

// A random geometry as text, twice: as given to both readers (with EMPTY
// parts), and without its empty parts, which the engine drops and GEOS keeps.
struct Sample
{
    std::string text;
    std::string without_empty_parts;
    int single_form; // the export flag that writes the text's own keyword
};

class Samples
{
public:
    explicit Samples(unsigned seed)
        : random_(seed)
    { }

    Sample next(int i)
    {
        z_ = chance(2);
        switch (i % 7) {
        case 0:
            return single("POINT", chance(8) ? "" : point_body(), as_point);
        case 1:
            return multi(
                "MULTIPOINT", [this] { return "(" + vertex() + ")"; }, false, 0);
        case 2:
            return single("LINESTRING", chance(8) ? "" : path(), as_line_string);
        case 3:
            return multi(
                "MULTILINESTRING", [this] { return path(); }, true, 0);
        case 4:
            return single("POLYGON", chance(8) ? "" : polygon(), as_polygon);
        default:
            return multi(
                "MULTIPOLYGON", [this] { return polygon(); }, true, 0);
        }
    }

private:
    bool chance(int one_in) { return std::uniform_int_distribution<int>(0, one_in - 1)(random_) == 0; }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

    std::string tag() const { return z_ ? " Z " : " "; }

    Sample single(const char* keyword, const std::string& body, int form)
    {
        const std::string text = keyword + tag() + (body.empty() ? "EMPTY" : body);
        return { text, text, form };
    }

    template <typename Part>
    Sample multi(const char* keyword, Part part, bool empty_parts, int form)
    {
        const int parts = between(0, 3);
        std::string all;
        std::string kept;
        for (int p = 0; p < parts; ++p) {
            const bool empty = empty_parts && chance(4);
            const std::string text = empty ? "EMPTY" : part();
            all += (p > 0 ? ", " : "") + text;
            if (!empty)
                kept += (kept.empty() ? "" : ", ") + text;
        }
        const std::string head = keyword + tag();
        return { head + (all.empty() ? "EMPTY" : "(" + all + ")"), head + (kept.empty() ? "EMPTY" : "(" + kept + ")"),
            form };
    }

    static std::string number(double value)
    {
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    }

    // Coordinates of at most 10 significant digits: GEOS writes WKT with 16,
    // which gives back only such numbers exactly.
    static double rounded(double value) { return std::round(value * 1e6) / 1e6; }

    std::string vertex(double x, double y)
    {
        return number(rounded(x)) + " " + number(rounded(y)) + (z_ ? " " + number(rounded(real(-50, 50))) : "");
    }

    std::string vertex()
    {
        // One draw per statement, so every compiler makes the same shapes.
        const double y = real(-1000, 1000);
        const double x = real(-1000, 1000);
        return vertex(x, y);
    }
    std::string point_body() { return "(" + vertex() + ")"; }

    std::string path()
    {
        std::string text = "(";
        const int count = between(2, 8);
        for (int v = 0; v < count; ++v)
            text += (v > 0 ? ", " : "") + vertex();
        return text + ")";
    }

    // A star-shaped ring around (cx, cy), closed, in either orientation; its
    // closing vertex repeats the first in every ordinate.
    std::string ring(double cx, double cy, double radius)
    {
        const int count = between(3, 12);
        std::vector<double> angles(static_cast<std::size_t>(count));
        for (double& a : angles)
            a = real(0, 2 * std::acos(-1.0));
        std::sort(angles.begin(), angles.end());
        if (chance(2))
            std::reverse(angles.begin(), angles.end());
        std::string first;
        std::string text = "(";
        for (int v = 0; v < count; ++v) {
            const double r = radius * real(0.5, 1.0);
            const std::string vx
                = vertex(cx + r * std::cos(angles[std::size_t(v)]), cy + r * std::sin(angles[std::size_t(v)]));
            if (v == 0)
                first = vx;
            text += (v > 0 ? ", " : "") + vx;
        }
        return text + ", " + first + ")";
    }

    std::string polygon()
    {
        const double cx = real(-1000, 1000);
        const double cy = real(-1000, 1000);
        std::string text = "(" + ring(cx, cy, 100);
        const int holes = between(0, 2);
        for (int h = 0; h < holes; ++h) {
            const double a = real(0, 2 * std::acos(-1.0));
            text += ", " + ring(cx + 20 * std::cos(a), cy + 20 * std::sin(a), 10);
        }
        return text + ")";
    }

    std::mt19937_64 random_;
    bool z_ = false;
};

std::shared_ptr<Geometry> engine_wkt(const std::string& text)
{
    return Operator_import_from_WKT::local()->execute(0, 0, text, nullptr);
}

std::vector<std::uint8_t> engine_wkb(const Geometry& g, int flags, bool little_endian)
{
    const auto writer = Operator_export_to_WKB::local();
    std::vector<std::uint8_t> data(std::size_t(writer->execute(flags, g, nullptr, nullptr)));
    Byte_buffer buffer(std::int32_t(data.size()), data.data());
    buffer.little_endian = little_endian;
    writer->execute(flags, g, &buffer, nullptr);
    return data;
}

std::shared_ptr<Geometry> engine_from_wkb(std::vector<std::uint8_t> data)
{
    Byte_buffer buffer(std::int32_t(data.size()), data.data());
    return Operator_import_from_WKB::local()->execute(0, 0, buffer, nullptr);
}

TEST(Formats_geos_oracle, wkt_and_wkb_agree_with_geos_both_ways)
{
    const Geos_formats geos;
    Samples samples(70);
    int failures = 0;
    for (int i = 0; i < 700 && failures < 5; ++i) {
        const Sample sample = samples.next(i);
        SCOPED_TRACE(sample.text);
        const auto engine = engine_wkt(sample.text);
        const auto geos_reading = geos.read_wkt(sample.without_empty_parts);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(geos_reading);
        // GEOS keeps no Z on an empty geometry: there only the class counts.
        const auto form = [](const std::shared_ptr<Geometry>& g) {
            const std::string text = describe(g);
            return g && g->is_empty() ? text.substr(0, text.find(' ')) + " empty" : text;
        };
        const std::string engine_form = form(engine);

        // GEOS's text and ISO WKB, both byte orders, read by the engine.
        const auto geos_own = geos.read_wkt(sample.text);
        ASSERT_TRUE(geos_own);
        const std::string geos_text = geos.write_wkt(geos_own.get());
        EXPECT_EQ(form(engine_wkt(geos_text)), engine_form) << geos_text;
        for (bool le : { true, false })
            EXPECT_EQ(form(engine_from_wkb(geos.write_wkb(geos_own.get(), le))), engine_form);

        // The engine's text and WKB, both byte orders, read by GEOS.
        const std::string text = Operator_export_to_WKT::local()->execute(sample.single_form, *engine, nullptr);
        const auto from_text = geos.read_wkt(text);
        ASSERT_TRUE(from_text) << text;
        EXPECT_TRUE(geos.same(from_text.get(), geos_reading.get())) << text;
        for (bool le : { true, false }) {
            const auto from_wkb = geos.read_wkb(engine_wkb(*engine, sample.single_form, le));
            ASSERT_TRUE(from_wkb);
            EXPECT_TRUE(geos.same(from_wkb.get(), geos_reading.get())) << geos.write_wkt(from_wkb.get());
        }
        failures += ::testing::Test::HasFailure() ? 1 : 0;
    }
}

} // namespace formats_geos_oracle_test
