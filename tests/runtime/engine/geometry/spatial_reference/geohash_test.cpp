#include "geometry/spatial_reference/geohash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace geohash_test {

using namespace Vexa_runtimecore::Geometry;

// The hash as defined: the world halved bit by bit, longitude first, each
// bit set when the value is at least the midpoint; the cell is what the
// halving leaves. The encoder and decoder take shortcuts, and must land on
// these exact bits and edges, on cell edges too.
struct Halved
{
    std::string hash;
    Envelope_2D cell;
};

Halved halve(double lon, double lat, int length)
{
    const char* alphabet = "0123456789bcdefghjkmnpqrstuvwxyz";
    double lon_low = -180, lon_high = 180, lat_low = -90, lat_high = 90;
    Halved out;
    int digit = 0;
    for (int position = 0; position < 5 * length; ++position) {
        bool set;
        if (position % 2 == 0) {
            double mid = (lon_low + lon_high) / 2;
            set = lon >= mid;
            (set ? lon_low : lon_high) = mid;
        } else {
            double mid = (lat_low + lat_high) / 2;
            set = lat >= mid;
            (set ? lat_low : lat_high) = mid;
        }
        digit = (digit << 1) | (set ? 1 : 0);
        if (position % 5 == 4) {
            out.hash += alphabet[digit];
            digit = 0;
        }
    }
    out.cell = Envelope_2D(lon_low, lat_low, lon_high, lat_high);
    return out;
}

void expect_halving(double lon, double lat, int length)
{
    Halved expected = halve(lon, lat, length);
    std::string hash = geohash_encode({ lon, lat }, length);
    ASSERT_EQ(hash, expected.hash) << lon << ' ' << lat << " length " << length;
    Envelope_2D cell = geohash_decode(hash);
    ASSERT_EQ(cell.xmin, expected.cell.xmin) << hash;
    ASSERT_EQ(cell.ymin, expected.cell.ymin) << hash;
    ASSERT_EQ(cell.xmax, expected.cell.xmax) << hash;
    ASSERT_EQ(cell.ymax, expected.cell.ymax) << hash;
}

TEST(Geohash, every_length_gives_the_bits_and_cells_of_the_halving)
{
    std::mt19937_64 random(88);
    std::uniform_real_distribution<double> lon(-180, 180);
    std::uniform_real_distribution<double> lat(-90, 90);
    for (int length = 1; length <= 20; ++length) {
        for (int i = 0; i < 2000; ++i)
            expect_halving(lon(random), lat(random), length);
        // The world's own edges and the values next to them.
        for (double x : { -180.0, std::nextafter(-180.0, 0.0), 0.0, -0.0, std::nextafter(180.0, 0.0), 180.0 })
            for (double y : { -90.0, std::nextafter(-90.0, 0.0), 0.0, std::nextafter(90.0, 0.0), 90.0 })
                expect_halving(x, y, length);
    }
}

TEST(Geohash, points_on_and_beside_cell_edges_fall_as_in_the_halving)
{
    // The corners of random cells at every length are exact cell edges,
    // where an estimate by multiplication alone is off by one cell.
    std::mt19937_64 random(86);
    std::uniform_real_distribution<double> lon(-180, 180);
    std::uniform_real_distribution<double> lat(-90, 90);
    for (int length = 1; length <= 20; ++length) {
        for (int i = 0; i < 500; ++i) {
            Envelope_2D cell = geohash_decode(geohash_encode({ lon(random), lat(random) }, length));
            for (double x : { cell.xmin, cell.xmax })
                for (double y : { cell.ymin, cell.ymax })
                    for (int finer : { length, 20 }) {
                        expect_halving(x, y, finer);
                        // West of -180 the longitude wraps, which the halving does not.
                        double west = x > -180 ? std::nextafter(x, -200.0) : x;
                        expect_halving(west, std::nextafter(y, -100.0), finer);
                    }
        }
    }
}

TEST(Geohash, values_that_are_no_number_fall_in_the_first_cell)
{
    double nan = std::nan("");
    EXPECT_EQ(geohash_encode({ nan, nan }, 12), halve(nan, nan, 12).hash);
    EXPECT_EQ(geohash_encode({ nan, 10 }, 20), halve(nan, 10, 20).hash);
    EXPECT_EQ(geohash_encode({ INFINITY, -INFINITY }, 7), halve(nan, -90, 7).hash);
}

} // namespace geohash_test
