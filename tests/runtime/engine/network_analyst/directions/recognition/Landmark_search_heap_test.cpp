// A landmark search over a table of 10^5 landmarks, all inside the searched
// area, holds no more heap than one over 10^3: the rows stream through the
// cursor one at a time and each match is handed out as it is found. The
// heap's bytes are counted (Heap_bytes.cpp), so this is a binary of its own.

#include "network_analyst/directions/recognition/Landmark_search.h"

#include "network_analyst/directions/recognition/landmark_table.h"

#include "support/Heap_bytes.h"

#include "geometry/model/Point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Landmark_search_heap_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using namespace landmark_table;

constexpr double lon = 10.0;
constexpr double lat = 50.0;
constexpr double threshold = 40.0;
// Metres of the square the landmarks fill, centred on the candidate: all of
// it lies inside the area grown by 1.5 thresholds, and about half of it
// within the threshold.
constexpr double side = 100.0;

struct Grid
{
    std::vector<Landmark> landmarks;
    // Landmarks within the threshold of the candidate by GeographicLib,
    // less and more a micrometre for the solvers' difference.
    std::size_t surely_within = 0;
    std::size_t maybe_within = 0;
};

// n × n landmarks on a square grid, placed by GeographicLib's direct problem.
Grid grid(int n)
{
    Grid made;
    const double step = side / n;
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column) {
            const double east = -side / 2 + (column + 0.5) * step;
            const double north = -side / 2 + (row + 0.5) * step;
            const auto along = place(lon, lat, 0.0, north);
            const auto at = place(along.first, along.second, 90.0, east);
            made.landmarks.push_back({ "L" + std::to_string(made.landmarks.size()), at, {} });
            double s12 = 0.0;
            oracle().Inverse(lat, lon, at.second, at.first, s12);
            made.surely_within += s12 <= threshold - 1e-6 ? 1 : 0;
            made.maybe_within += s12 <= threshold + 1e-6 ? 1 : 0;
        }
    return made;
}

// The table of Landmarks filled in one transaction: row by row in autocommit
// mode 10^5 rows would take minutes.
void fill(const Landmarks& table, const std::vector<Landmark>& landmarks)
{
    auto transaction = table.database->begin_transaction();
    transaction->begin();
    for (const Landmark& landmark : landmarks)
        table.table->insert_row(
            { { "Shape", Gdb::Row_value(std::make_shared<Geo::Point>(landmark.at.first, landmark.at.second)) },
                { "Name", Gdb::Row_value(landmark.name) } });
    transaction->commit();
}

struct Searched
{
    std::size_t matches = 0;
    // Bytes the search held beyond those held before it started.
    std::size_t peak = 0;
};

// Every match of one point candidate at the square's centre, counted and
// let go.
Searched search(const Landmarks& table)
{
    const Na::Landmark_source source(table.table, "Name", "Level", threshold);
    std::vector<Na::Landmark_candidate> candidates;
    candidates.push_back({ 1, std::make_shared<Geo::Point>(lon, lat), 0, 0.0, 0.0 });
    const std::size_t before = heap_bytes_held();
    reset_heap_bytes_peak();
    Searched searched;
    {
        Na::Landmark_search search;
        search.start(source, std::move(candidates), false);
        Na::Landmark_match match;
        while (search.next(match))
            ++searched.matches;
    }
    searched.peak = heap_bytes_peak() - before;
    return searched;
}

TEST(Landmark_search_heap, a_table_of_ten_to_the_five_landmarks_is_searched_in_bounded_memory)
{
    const Grid small_grid = grid(32);
    const Grid large_grid = grid(317);
    ASSERT_GE(large_grid.landmarks.size(), 100000u);
    const Landmarks small_table("landmark_heap_small", {});
    const Landmarks large_table("landmark_heap_large", {});
    fill(small_table, small_grid.landmarks);
    fill(large_table, large_grid.landmarks);

    const Searched small = search(small_table);
    const Searched large = search(large_table);
    for (const auto& [searched, made] : { std::pair { small, &small_grid }, std::pair { large, &large_grid } }) {
        EXPECT_GE(searched.matches, made->surely_within);
        EXPECT_LE(searched.matches, made->maybe_within);
    }
    EXPECT_GT(large.matches, 40000u);
    // A hundred times the rows and the matches, the same few rows' worth of
    // heap: kept matches alone would take megabytes.
    EXPECT_LE(large.peak, small.peak + 16 * 1024) << small.peak;
    EXPECT_LT(large.peak, 64u * 1024u);
}

} // namespace Landmark_search_heap_test
