/*
 * Decodes adjacency lists whose records are two packed numbers followed by a flag area of one of
 * three lengths. initialize derives the bit layout from the attribute lists, set_restrictions
 * turns the chosen attributes into byte masks over that layout, and decode tests the masks against
 * each record's flags. initialize drops earlier masks, so set_restrictions has to come after it;
 * without masks no record counts as restricted.
 */
#include "network_analyst/index/Jtopo_rec_list_decoder.h"

#include "network_analyst/index/packed_int.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* operation = "Jtopo_rec_list_decoder::decode";

void set_bit(std::vector<std::uint8_t>& mask, std::int32_t bit)
{
    mask[bit / 8] |= static_cast<std::uint8_t>(1u << (bit % 8));
}

} // namespace

Tested_bits tested_bits_of(const std::vector<std::uint8_t>& mask)
{
    // Zero bytes are dropped so that the test made per record visits only bytes with a chosen
    // attribute: a mask of 0x00, 0x21 leaves the one pair (1, 0x21).
    Tested_bits tested;
    for (std::size_t byte = 0; byte < mask.size(); ++byte)
        if (mask[byte] != 0)
            tested.emplace_back(static_cast<std::int32_t>(byte), mask[byte]);
    return tested;
}

void Jtopo_rec_list_decoder::initialize(std::int32_t maximum_records,
    const std::vector<std::int32_t>& junction_attributes, const std::vector<std::int32_t>& edge_attributes)
{
    maximum_records_ = maximum_records;
    junction_attributes_ = junction_attributes;
    edge_attributes_ = edge_attributes;
    const std::int32_t nj = static_cast<std::int32_t>(junction_attributes.size());
    const std::int32_t ne = static_cast<std::int32_t>(edge_attributes.size());
    // Bits 0 to 4 are the record's own flags; the junction, along and against bits follow. With 2
    // junction and 3 edge attributes these start at 5, 7 and 10.
    first_junction_bit_ = 5;
    first_along_bit_ = 5 + nj;
    first_against_bit_ = 5 + nj + ne;
    // Adding 7 rounds up to whole bytes: for 2 and 3 attributes the lengths are 14 / 8 = 1, 17 / 8
    // = 2 and 20 / 8 = 2.
    short_length_ = (nj + 5 + 7) / 8;
    single_length_ = (nj + ne + 5 + 7) / 8;
    full_length_ = (nj + 2 * ne + 5 + 7) / 8;
    tested_junction_bits_.clear();
    tested_along_bits_.clear();
    tested_against_bits_.clear();
}

std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>> Jtopo_rec_list_decoder::set_restrictions(
    const std::vector<std::int32_t>& junction_attributes, const std::vector<std::int32_t>& edge_attributes)
{
    std::vector<std::int32_t> unindexed_junction;
    std::vector<std::int32_t> unindexed_edge;
    std::vector<std::uint8_t> junction_mask(static_cast<std::size_t>(full_length_));
    std::vector<std::uint8_t> along_mask(junction_mask.size());
    std::vector<std::uint8_t> against_mask(junction_mask.size());
    // An attribute's place in the list given to initialize is its place among the bits. Naming it
    // twice sets the same bit again, whereas an unindexed one is returned twice.
    for (std::int32_t attribute : junction_attributes) {
        const auto found = std::find(junction_attributes_.begin(), junction_attributes_.end(), attribute);
        if (found == junction_attributes_.end())
            unindexed_junction.push_back(attribute);
        else
            set_bit(junction_mask, first_junction_bit_ + std::int32_t(found - junction_attributes_.begin()));
    }
    for (std::int32_t attribute : edge_attributes) {
        const auto found = std::find(edge_attributes_.begin(), edge_attributes_.end(), attribute);
        if (found == edge_attributes_.end()) {
            unindexed_edge.push_back(attribute);
            continue;
        }
        // Both directions are prepared because decode learns per call which way the search runs.
        // With 2 and 3 attributes, k = 1 gives along bit 8 (byte 1, mask 0x01) and against bit 11
        // (byte 1, mask 0x08).
        const std::int32_t k = std::int32_t(found - edge_attributes_.begin());
        set_bit(along_mask, first_along_bit_ + k);
        set_bit(against_mask, first_against_bit_ + k);
    }
    tested_junction_bits_ = tested_bits_of(junction_mask);
    tested_along_bits_ = tested_bits_of(along_mask);
    tested_against_bits_ = tested_bits_of(against_mask);
    return { std::move(unindexed_junction), std::move(unindexed_edge) };
}

const std::uint8_t* Jtopo_rec_list_decoder::decode(
    const std::uint8_t* at, const std::uint8_t* end, bool forward, std::vector<Record>& records) const
{
    records.clear();
    if (maximum_records_ <= 0)
        throw Common::Internal_error_exception(operation, Common::facility_geodatabase);
    // The edges and other junctions are stored as differences from the
    // list's largest, which is stored as is: the maxima are gathered while
    // decoding so that one pass over the records restores them.
    std::int32_t largest_edge = 0;
    std::int32_t largest_junction = 0;
    // The search direction alone picks the set, whatever the record's own direction flag says.
    const Tested_bits& tested_edge_bits = forward ? tested_along_bits_ : tested_against_bits_;
    if (!at)
        throw Transportation_network_corrupt_exception(operation);
    for (;;) {
        // Written in place: a record assembled on the stack and copied is
        // reloaded wider than its byte fields were stored, which stalls.
        Record& record = records.emplace_back();
        at = read_packed_int(at, end, record.edge);
        at = at ? read_packed_int(at, end, record.other_junction) : nullptr;
        if (!at || at >= end)
            throw Transportation_network_corrupt_exception(operation);
        const std::uint8_t flags = at[0];
        // Flag 0x08 wins over 0x10. The length is checked before any mask is applied, since the
        // masks may reach into the area's last byte.
        const std::int32_t length = flags & 0x08 ? short_length_ : flags & 0x10 ? single_length_ : full_length_;
        if (end - at < length)
            throw Transportation_network_corrupt_exception(operation);
        record.direction = flags & 0x01;
        record.group_end = flags & 0x02;
        record.junction_restricted = any_tested_bit(tested_junction_bits_, at);
        // A short area has no edge bits, so its edge counts as unrestricted. A single one keeps
        // one set at the along positions, which serves both search directions.
        if (flags & 0x08)
            record.edge_restricted = false;
        else
            record.edge_restricted = any_tested_bit(flags & 0x10 ? tested_along_bits_ : tested_edge_bits, at);
        at += length;
        largest_edge = std::max(largest_edge, record.edge);
        largest_junction = std::max(largest_junction, record.other_junction);
        if (flags & 0x04)
            break;
        // A list of exactly the maximum passes if its last record carries 0x04; otherwise decoding
        // stops before another record is added.
        if (static_cast<std::int32_t>(records.size()) >= maximum_records_)
            throw Common::Internal_error_exception(operation, Common::facility_geodatabase);
    }
    // Edges and junctions are restored separately, each from its own maximum: stored edges 20, 3,
    // 0 become 20, 17, 20.
    for (Record& record : records) {
        if (record.edge < largest_edge)
            record.edge = largest_edge - record.edge;
        if (record.other_junction < largest_junction)
            record.other_junction = largest_junction - record.other_junction;
    }
    return at;
}

} // namespace Vexa_runtimecore::Geodatabase
