/*
 * Reads turn records of three packed integers and a run of flag bits. initialize fixes the
 * attribute order and with it the flag length, set_restrictions then picks the bits to test, and
 * decode applies both to each record.
 */
#include "network_analyst/index/Turn_rec_decoder.h"

#include "network_analyst/index/packed_int.h"

#include "geodatabase/errors/Geodatabase_exception.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

void Turn_rec_decoder::initialize(const std::vector<std::int32_t>& turn_attributes)
{
    turn_attributes_ = turn_attributes;
    // Three fixed flags precede the attribute bits, rounded up to bytes: 5 attributes take 1 byte,
    // 6 take 2.
    flag_length_ = (static_cast<std::int32_t>(turn_attributes.size()) + 10) / 8;
    tested_bits_.clear();
}

std::vector<std::int32_t> Turn_rec_decoder::set_restrictions(const std::vector<std::int32_t>& turn_attributes)
{
    std::vector<std::int32_t> unindexed;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(flag_length_));
    for (std::int32_t attribute : turn_attributes) {
        const auto found = std::find(turn_attributes_.begin(), turn_attributes_.end(), attribute);
        if (found == turn_attributes_.end()) {
            unindexed.push_back(attribute);
            continue;
        }
        // The attribute at index 6 has bit 9, which is mask 0x02 in byte 1.
        const std::int32_t bit = 3 + std::int32_t(found - turn_attributes_.begin());
        mask[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
    }
    tested_bits_ = tested_bits_of(mask);
    return unindexed;
}

const std::uint8_t* Turn_rec_decoder::decode(const std::uint8_t* at, const std::uint8_t* end, Record& record) const
{
    at = read_packed_int(at, end, record.turn);
    // A null position means that the integer before it could not be read; it is carried on to the
    // one test below.
    at = at ? read_packed_int(at, end, record.p) : nullptr;
    at = at ? read_packed_int(at, end, record.q) : nullptr;
    if (!at || end - at < flag_length_)
        throw Transportation_network_corrupt_exception("Turn_rec_decoder::decode");
    record.indexed = at[0] & 0x01;
    record.direction_selector = at[0] & 0x02;
    record.edge_direction = at[0] & 0x04;
    record.restricted = any_tested_bit(tested_bits_, at);
    return at + flag_length_;
}

} // namespace Vexa_runtimecore::Geodatabase
