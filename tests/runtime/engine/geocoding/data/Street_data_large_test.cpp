// Generated street locators of 10^5 and 10^6 records: written, opened and
// read back at records spread over the whole file.

#include "data/street_data_fixture.h"

#include "geocoding/data/Geometry_storage.h"
#include "geometry/model/Point.h"
#include "support/Locator_data_writer.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace Street_data_large_test {

namespace Geometry = Vexa_runtimecore::Geometry;

class Street_data_large : public testing::TestWithParam<std::uint32_t>
{
};

TEST_P(Street_data_large, a_generated_locator_reads_back_records_all_over_the_file)
{
    const std::uint32_t count = GetParam();
    // Two reference records, one per side, to each street segment.
    const auto table = street_reference_table(Street_data_generator(count).generate(count / 2));
    const std::string path = write_temporary_file(
        "streets_large_" + std::to_string(count) + ".lox", write_reference_locator(table, street_locator_options()));
    const auto manager = geocoding_test::open_street_locator(path);
    std::vector<std::uint32_t> ids;
    // The product is taken in 64 bits because i * 62710561 no longer fits in 32 bits from i = 69
    // on. 7919 is prime and does not divide either count, so the 2000 ids are all different. With
    // 100000 records, i = 1 gives 10561 and i = 2 gives 21122.
    for (std::uint32_t i = 0; i < 2000; ++i)
        ids.push_back(static_cast<std::uint32_t>((std::uint64_t(i) * 7919 * 7919) % count));
    geocoding_test::expect_records_read_back(*manager, table, ids);

    const auto storage = manager->get_geometry_storage(0);
    // Both counts are even, so count / 2 segments with two records each give exactly count shapes.
    ASSERT_EQ(storage->geometry_count(), count);
    const auto options = street_locator_options();
    const auto geometry_ids = reference_geometry_ids(table);
    // Every tenth id is searched, 200 searches in all.
    for (std::size_t i = 0; i < ids.size(); i += 10) {
        const auto& bend = table.shapes[ids[i]].parts[0][1];
        // Table shapes hold grid units. Scaling and adding the origin gives the map coordinates
        // that find_near takes, and the radius is one grid unit.
        const auto near = storage->find_near(Geometry::Point(bend.x * options.shapes.xy_scale + options.shapes.x_origin,
                                                 bend.y * options.shapes.xy_scale + options.shapes.y_origin),
            options.shapes.xy_scale);
        // Stored shapes are numbered differently from records, so the record id goes through
        // geometry_ids before the lookup.
        EXPECT_NE(std::find(near.begin(), near.end(), geometry_ids[ids[i]]), near.end()) << ids[i];
    }
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Records, Street_data_large, testing::Values(100000u, 1000000u));


} // namespace Street_data_large_test
