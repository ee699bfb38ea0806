#include "geometry/formats/se_shape/Se_shape_part_walker.h"

#include "geometry/formats/se_shape/packed_integer.h"
#include "geometry/formats/se_shape/recover_se_shape_rings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Se_shape_part_walker_test {

using namespace Vexa_runtimecore::Geometry;

// The slots walked: "|" a separator, "F3" a ring's first slot on vertex 3,
// the vertex index of a vertex slot.
std::string slots(int vertex_count, const std::vector<std::int32_t>& starts, bool area)
{
    Se_shape_part_walker walker(vertex_count, starts, area);
    std::string out;
    while (walker.next()) {
        if (!out.empty())
            out += ' ';
        if (walker.state() == Se_shape_part_walker::separator)
            out += '|';
        else if (walker.state() == Se_shape_part_walker::ring_first)
            out += 'F' + std::to_string(walker.target());
        else
            out += std::to_string(walker.target());
    }
    return out;
}

TEST(Se_shape_part_walker, walks_lines_forward_and_rings_back_from_their_first_slot)
{
    EXPECT_EQ(slots(5, { 0, 3 }, false), "0 1 2 | 3 4");
    EXPECT_EQ(slots(5, { 0, 3 }, true), "F0 2 1 0 | F3 4 3");
    EXPECT_EQ(slots(1, { 0 }, true), "F0 0");
    // Parts without vertices give no slot; the separators stay.
    EXPECT_EQ(slots(4, { 0, 0, 2 }, false), "| 0 1 | 2 3");
    EXPECT_EQ(slots(2, { 0, 2 }, true), "F0 1 0 |");
    EXPECT_EQ(slots(0, { 0 }, false), "");
}

// The packed xy slots of stored points (separators included).
std::vector<std::uint8_t> xy_stream(const std::vector<std::pair<std::int64_t, std::int64_t>>& points)
{
    std::vector<std::uint8_t> out;
    std::int64_t x = 0;
    std::int64_t y = 0;
    for (const auto& p : points) {
        std::uint8_t bytes[2 * max_packed_integer_size];
        int size = write_packed_integer(p.first - x, bytes);
        size += write_packed_integer(p.second - y, bytes + size);
        out.insert(out.end(), bytes, bytes + size);
        x = p.first;
        y = p.second;
    }
    return out;
}

TEST(Recover_se_shape_rings, gives_each_ring_closed_within_a_part_its_own_part)
{
    // Part 0: the ring (a, b, c, d); part 1: the rings (e, f, g) and
    // (h, i, j) back to back, as the part list's two parts claim them.
    const std::vector<std::pair<std::int64_t, std::int64_t>> stored
        = { { 0, 0 }, { 3, 0 }, { 3, 3 }, { 0, 3 }, { 0, 0 }, { -1, 0 }, { 10, 10 }, { 12, 10 }, { 10, 12 }, { 10, 10 },
              { 20, 20 }, { 22, 20 }, { 20, 22 }, { 20, 20 } };
    const std::vector<std::uint8_t> stream = xy_stream(stored);
    const std::int64_t count = std::int64_t(stored.size());
    std::vector<std::int64_t> starts = { 0, 4 };
    std::int64_t vertices = count - 2 + 1 - 2;
    recover_se_shape_rings({ stream.data(), std::int64_t(stream.size()), 0 }, count, starts, vertices);
    EXPECT_EQ(vertices, 10);
    EXPECT_EQ(starts, (std::vector<std::int64_t> { 0, 4, 7 }));
    // A ring that closes on the start of an inner ring folds the rings
    // started after that one back into it.
    const std::vector<std::pair<std::int64_t, std::int64_t>> folded
        = { { 0, 0 }, { 5, 0 }, { 0, 0 }, { 1, 1 }, { 2, 1 }, { 1, 1 }, { 3, 3 }, { 4, 3 }, { 1, 1 } };
    const std::vector<std::uint8_t> folded_stream = xy_stream(folded);
    starts = { 0 };
    vertices = std::int64_t(folded.size()) - 1 + 1 - 1;
    recover_se_shape_rings(
        { folded_stream.data(), std::int64_t(folded_stream.size()), 0 }, std::int64_t(folded.size()), starts, vertices);
    EXPECT_EQ(vertices, 7);
    EXPECT_EQ(starts, (std::vector<std::int64_t> { 0, 2 }));
}

} // namespace Se_shape_part_walker_test
