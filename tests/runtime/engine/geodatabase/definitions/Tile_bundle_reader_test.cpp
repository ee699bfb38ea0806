#include "geodatabase/definitions/Tile_bundle_reader.h"

#include <gtest/gtest.h>

namespace Tile_bundle_reader_test {

using namespace Vexa_runtimecore::Geodatabase;

TEST(Tile_bundle_reader, a_new_reader_owns_its_provider_and_has_no_bundle_open)
{
    auto* provider = new Tile_cache_stream_provider;
    const Tile_bundle_reader reader(provider, 128);
    EXPECT_EQ(reader.provider.get(), provider);
    EXPECT_EQ(reader.provider.use_count(), 1);
    // The provider's reference to itself is set by its first owner.
    EXPECT_EQ(provider->shared_from_this(), reader.provider);
    EXPECT_EQ(reader.packet_size, 128);
    EXPECT_EQ(reader.bundle, nullptr);
    EXPECT_EQ(reader.level, -1);
    EXPECT_EQ(reader.row_origin, -1);
    EXPECT_EQ(reader.column_origin, -1);
    EXPECT_EQ(reader.first_row, 0);
    EXPECT_EQ(reader.last_row, 0);
    EXPECT_EQ(reader.first_column, 0);
    EXPECT_EQ(reader.last_column, 0);
    // Tile 0/0/0 is outside every bundle it could have open.
    EXPECT_NE(reader.level, 0);
}

} // namespace Tile_bundle_reader_test
