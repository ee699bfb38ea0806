// Historical traffic records of edge directions and the profile codec.

#include "network_analyst/index/Historical_profile_codec.h"
#include "network_analyst/index/Network_index.h"

#include "network_analyst/Network_index_writer.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace Historical_traffic_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;

TEST(Network_index_traffic, records_of_one_profile_and_of_seven_days)
{
    Network_description network;
    network.edge_count = 20;
    network.profile_count = 40;
    network.profile_scale_maximum = 600;
    // A traffic entry holds an edge, a direction, a scale and its profiles: one profile that
    // serves the whole week, or seven with one per day. Edge 1 has one of each kind, so mixing up
    // its directions would show.
    network.traffic = {
        { 1, true, 30, { 5 } }, { 1, false, 45.5, { 1, 2, 3, 4, 5, 6, 7 } }, { 9, false, 599, { 32767 } },
        { 12, true, 0, { 11, 12, 13, 14, 15, 16, 17 } },
        { 20, true, 120, { 9 } }, // the last record: 4 bytes at the section end
    };
    const std::string base = (std::filesystem::temp_directory_path() / "traffic").string();
    Tallyform_test::write_network_index(network, base);
    // A budget of -1 sets no limit on mapping and 0 maps nothing, so the same records are read
    // once from memory and once through the stream.
    for (std::int64_t budget : { std::int64_t(-1), std::int64_t(0) }) {
        Gdb::Network_index_schema schema;
        Gdb::Network_index_sections sections;
        Gdb::Network_index::open(base, schema, sections, budget);
        Gdb::Network_index index(schema, sections);
        EXPECT_EQ(schema.profile_codec.profile_count(), 40);

        for (std::int32_t day = 0; day < 7; ++day) {
            EXPECT_EQ(index.get_historical_traffic(1, true, day), std::make_pair(30.0, 5));
            // The second member is the profile of the day: day 0 gives 1 and day 6 gives 7, while
            // the scale stays 45.5 through the week.
            EXPECT_EQ(index.get_historical_traffic(1, false, day), std::make_pair(45.5, day + 1));
            EXPECT_EQ(index.get_historical_traffic(12, true, day).second, 11 + day);
            EXPECT_EQ(index.get_historical_traffic(20, true, day), std::make_pair(120.0, 9));
        }
        // 599 is allowed to differ by 600 / 4096, about 0.146, because the stored scale is not
        // exact here. The scales 30, 45.5 and 120 above are compared for equality.
        EXPECT_NEAR(index.get_historical_traffic(9, false, 3).first, 599, 600.0 / 4096);
        EXPECT_EQ(index.get_historical_traffic(9, false, 3).second, 32767);
        // lowest() is the most negative double; min() would be the smallest positive normal one
        // and would not match.
        const auto none = std::make_pair(std::numeric_limits<double>::lowest(), -1);
        // Edge 9 has a record in the other direction, while edge 2 has none at all. Both answer
        // with the pair for no record and do not throw.
        EXPECT_EQ(index.get_historical_traffic(9, true, 0), none);
        EXPECT_EQ(index.get_historical_traffic(2, true, 0), none);
        // Edge 21 is one past the edge count and day 7 one past the last day. Arguments out of
        // range throw, unlike a missing record.
        EXPECT_THROW(index.get_historical_traffic(21, true, 0), Common::Invalid_argument_exception);
        EXPECT_THROW(index.get_historical_traffic(1, true, 7), Common::Invalid_argument_exception);
    }
}

TEST(Network_index_traffic, without_a_traffic_section_every_direction_has_no_record)
{
    Network_description network;
    network.edge_count = 3;
    const std::string base = (std::filesystem::temp_directory_path() / "no_traffic").string();
    Tallyform_test::write_network_index(network, base);
    Gdb::Network_index_schema schema;
    Gdb::Network_index_sections sections;
    Gdb::Network_index::open(base, schema, sections);
    Gdb::Network_index index(schema, sections);
    // Edge 3 and day 6 are the highest valid arguments, so the -1 comes from the absent section
    // and not from a range check.
    EXPECT_EQ(index.get_historical_traffic(3, false, 6).second, -1);
}

TEST(Historical_profile_codec, refuses_a_maximum_of_zero_or_less_and_too_many_profiles)
{
    // 32768 is one more than the largest accepted count; the 32767 used below still passes.
    for (const auto& [maximum, count] : { std::pair { 0.0, 3 }, { -1.0, 3 }, { 10.0, 32768 } }) {
        Gdb::Historical_profile_codec codec;
        try {
            codec.initialize(maximum, count);
            ADD_FAILURE() << maximum << " " << count;
        } catch (const Common::Invalid_argument_exception& caught) {
            EXPECT_EQ(caught.message(), "Historical_profile_codec::initialize");
            EXPECT_EQ(caught.facility(), 6);
        }
    }
    Gdb::Historical_profile_codec codec;
    codec.initialize(10, 32767);
    // Two bytes with all their bits set decode to -1.0, which cannot be mistaken for a scale
    // between zero and the maximum.
    EXPECT_EQ(codec.decode(0xFF, 0xFF), -1.0);

    // A network whose schema carries such a codec does not open.
    Network_description network;
    network.profile_count = 2;
    network.profile_scale_maximum = 0;
    const std::string base = (std::filesystem::temp_directory_path() / "bad_codec").string();
    Tallyform_test::write_network_index(network, base);
    Gdb::Network_index_schema schema;
    Gdb::Network_index_sections sections;
    // The failure has the type that the codec throws, not that of a corrupt file, so a caller of
    // open has to expect both kinds.
    EXPECT_THROW(Gdb::Network_index::open(base, schema, sections), Common::Invalid_argument_exception);
}

} // namespace Historical_traffic_test
