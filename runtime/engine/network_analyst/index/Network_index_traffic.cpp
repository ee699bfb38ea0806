// The historical traffic record of an edge direction.

#include "network_analyst/index/Network_index.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <algorithm>
#include <limits>

namespace Vexa_runtimecore::Geodatabase {

// Returns the decoded base value and a profile number for the day, 0 to 6; the lowest double with
// -1 means that the direction has no traffic.
std::pair<double, std::int32_t> Network_index::get_historical_traffic(std::int32_t edge, bool along, std::int32_t day)
{
    constexpr const char* operation = "Network_index::get_historical_traffic";
    if (edge < 1 || edge > schema_->edge_count || day < 0 || day > 6)
        throw Common::Invalid_argument_exception(operation, Common::facility_geodatabase);
    const std::pair<double, std::int32_t> none { std::numeric_limits<double>::lowest(), -1 };
    const File_section& directions = (*sections_)[7];
    if (!directions.is_open())
        return none;
    // Two bytes per edge, along first: edge 5 has bytes 8 and 9.
    const std::uint8_t r = directions.get_byte_value(2 * (std::int64_t(edge) - 1) + (along ? 0 : 1));
    if (r == 0)
        return none;
    // Eight edges share one start offset, to which the direction's byte is added: edge 10 uses
    // entry 1, and 400 with a byte of 20 gives 420.
    const std::int64_t offset = std::int64_t((*sections_)[6].get_value((edge - 1) / 8)) + r;
    const File_section& records = (*sections_)[5];
    if (offset < 0 || offset + 4 > records.size())
        throw Transportation_network_corrupt_exception(operation);
    const std::int64_t length = std::min<std::int64_t>(16, records.size() - offset);
    const std::uint8_t* record = records.get_data(offset, length, traffic_scratch_);
    const double base = schema_->profile_codec.decode(record[0], record[1]);
    // The top bit marks a four-byte record with one profile for all days: bytes 0x05, 0x81 give
    // 261.
    if (record[3] & 0x80)
        return { base, (record[3] & 0x7F) * 256 + record[2] };
    if (length < 16)
        throw Transportation_network_corrupt_exception(operation);
    // Otherwise seven 16-bit profiles follow the base; day 6 is in bytes 14 and 15.
    return { base, record[2 + 2 * day] | record[3 + 2 * day] << 8 };
}

} // namespace Vexa_runtimecore::Geodatabase
