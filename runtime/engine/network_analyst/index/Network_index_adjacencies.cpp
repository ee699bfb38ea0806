// The adjacency queries of the network index reader: a junction's records
// under the hierarchy limit, the tested restrictions, the U-turn policy and
// its turn records.

#include "network_analyst/index/Network_index.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* decode_operation = "Network_index::decode_adjacencies";

// Decides whether the whole group holding the arriving edge is dropped. Policy 1 keeps it when it
// is the only group, so a dead end still has a way out; policy 3 drops it only when there are
// exactly two. An unknown policy drops nothing.
bool removes_arriving_group(std::int32_t policy, std::int32_t groups)
{
    switch (policy) {
    case 0:
        return true;
    case 1:
        return groups > 1;
    case 2:
        return groups <= 2;
    case 3:
        return groups == 2;
    default:
        return false;
    }
}

} // namespace

// Finds the junction's bytes and hands them to decode_adjacencies. The results stay in entries_,
// records_ and closed_records_ until the next query overwrites them; the return value is the
// number of entries. A value of a or b that is not positive means there is no arriving edge or no
// pending turn.
std::int32_t Network_index::query_adjacencies(std::int32_t junction, std::int32_t a, bool pa, std::int32_t b, bool pb,
    bool forward, std::int32_t hierarchy_limit, bool& turn_restricted)
{
    // Cleared ahead of the checks, so that a throw or an empty junction leaves nothing from the
    // previous query behind.
    turn_restricted = false;
    entries_.clear();
    records_.clear();
    junction_has_turn_records_ = false;
    closed_records_ = 0;
    if (junction < 1 || junction > schema_->junction_count)
        throw Common::Invalid_argument_exception("Network_index::query_adjacencies", Common::facility_geodatabase);
    // Junctions count from 1 and the offsets from 0: junction 1 lies between values 0 and 1, so
    // the section holds one value more than there are junctions.
    const File_section& offsets = (*sections_)[1];
    const std::int64_t first = offsets.get_value(junction - 1);
    const std::int64_t end = offsets.get_value(junction);
    if (end <= first)
        return 0;
    const File_section& lists = (*sections_)[0];
    if (first < 0 || end > lists.size())
        throw Transportation_network_corrupt_exception("Network_index::query_adjacencies");
    const std::uint8_t* bytes = lists.get_data(first, end - first, adjacency_scratch_);
    // The second pointer is the last byte itself, not one past it; decode_adjacencies adds the one
    // back.
    return decode_adjacencies(
        bytes, bytes + (end - first - 1), a, pa, b, pb, forward, hierarchy_limit, turn_restricted);
}

std::int32_t Network_index::decode_adjacencies(const std::uint8_t* first, const std::uint8_t* last, std::int32_t a,
    bool pa, std::int32_t b, bool pb, bool forward, std::int32_t hierarchy_limit, bool& turn_restricted)
{
    turn_restricted = false;
    entries_.clear();
    junction_has_turn_records_ = false;
    closed_records_ = 0;
    const std::uint8_t* const end = last + 1;
    // The decoder stops after the adjacency list, so bytes left before end are the junction's turn
    // records.
    const std::uint8_t* at = adjacency_decoder_.decode(first, end, forward, records_);
    const std::int32_t count = static_cast<std::int32_t>(records_.size());
    junction_has_turn_records_ = at < end;
    const std::vector<Network_index_schema::Hierarchy_range>& ranges = schema_->edge_hierarchy_ranges;
    const auto append_entry = [&](const Jtopo_rec_list_decoder::Record& record, std::int32_t turn, std::int32_t level) {
        Adjacency_entry& entry = entries_.emplace_back();
        // The index comes from the record's address, so callers must pass a reference into
        // records_, never a copy.
        entry.record = static_cast<std::int32_t>(&record - records_.data());
        entry.edge = record.edge;
        entry.other_junction = record.other_junction;
        entry.turn = turn;
        entry.level = level;
        entry.along = record.direction == forward;
        entry.junction_restricted = record.junction_restricted;
    };

    // Without an arriving edge or a pending turn nothing but the level and
    // the edge's restrictions leaves a record out: one pass.
    if (a <= 0 && b <= 0) {
        // Bit i of closed_records_ marks record i as left out, so record 3 sets the value 8.
        // Records from 31 on get no bit, though they are filtered all the same.
        for (std::int32_t i = 0; i < count; ++i) {
            const Jtopo_rec_list_decoder::Record& record = records_[static_cast<std::size_t>(i)];
            const std::int32_t level = Network_index_schema::hierarchy_level(ranges, record.edge);
            if (level <= hierarchy_limit && !record.edge_restricted)
                append_entry(record, -1, level);
            else if (i < 31)
                closed_records_ |= std::uint32_t { 1 } << i;
        }
        return static_cast<std::int32_t>(entries_.size());
    }

    // Every slot is written by the loop below; the buffers were reserved for
    // the schema's maximum, so this neither allocates nor fills.
    // The loops work through local pointers: a store through a byte pointer
    // may alias any member, which would reload every vector per record.
    excluded_.resize(records_.size());
    levels_.resize(records_.size());
    turns_.resize(records_.size());
    const Jtopo_rec_list_decoder::Record* const records = records_.data();
    std::uint8_t* const excluded = excluded_.data();
    std::int32_t* const levels = levels_.data();
    std::int32_t* const turns = turns_.data();
    std::uint32_t closed = 0;
    std::int32_t arriving = -1;
    std::int32_t turn_edge = -1;
    std::int32_t groups = 0;
    std::int32_t group_first = 0;
    std::int32_t arriving_group_first = -1;
    std::int32_t arriving_group_last = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        const Jtopo_rec_list_decoder::Record& record = records[i];
        levels[i] = Network_index_schema::hierarchy_level(ranges, record.edge);
        excluded[i] = levels[i] > hierarchy_limit || record.edge_restricted;
        if (excluded[i] && i < 31)
            closed |= std::uint32_t { 1 } << i;
        turns[i] = -1;
        // Arriving forward over an edge whose along direction leaves this
        // junction means it was travelled against, and the other way round.
        const auto matches = [&](std::int32_t edge, bool flag) {
            return record.edge == edge && (forward ? record.direction != flag : record.direction == flag);
        };
        // An arriving edge may match one record only; a second match would leave its group
        // ambiguous.
        if (a > 0 && matches(a, pa)) {
            if (arriving >= 0)
                throw Transportation_network_corrupt_exception(decode_operation);
            arriving = i;
        }
        if (b > 0 && matches(b, pb)) {
            if (turn_edge >= 0)
                throw Transportation_network_corrupt_exception(decode_operation);
            turn_edge = i;
        }
        if (record.group_end) {
            ++groups;
            // Holds just once, at the end of the group that contains the arriving record. With
            // groups ending at records 1 and 4 and the arrival at 3, the group is 2 to 4. While
            // nothing has matched, arriving is -1 and below every group_first.
            if (arriving >= group_first && arriving_group_first < 0) {
                arriving_group_first = group_first;
                arriving_group_last = i;
            }
            group_first = i + 1;
        }
    }

    // Stored before the U-turn policy and the turn records add to excluded, so the bits tell only
    // of level and edge restrictions.
    closed_records_ = closed;

    if (a > 0) {
        if (arriving < 0)
            throw Common::Invalid_argument_exception(decode_operation, Common::facility_geodatabase);
        // Records after the last group end form a group of their own.
        if (arriving_group_first < 0) {
            arriving_group_first = group_first;
            arriving_group_last = count - 1;
            ++groups;
        }
        if (removes_arriving_group(u_turn_policy_, groups))
            for (std::int32_t i = arriving_group_first; i <= arriving_group_last; ++i)
                excluded[i] = true;
    }

    // An indexed turn names both its edges by record position, with p and q swapping roles when
    // searching backward. The other kind compares p with the edge number b and takes only q as a
    // position. If b has no record here, indexed turns are simply skipped, whereas a missing
    // arriving edge is an error.
    if (b > 0) {
        Turn_rec_decoder::Record turn {};
        while (at < end) {
            at = turn_decoder_.decode(at, end, turn);
            std::int32_t target = -1;
            if (turn.indexed) {
                if (turn_edge >= 0 && (forward ? turn.p : turn.q) == turn_edge)
                    target = forward ? turn.q : turn.p;
            } else if (turn.direction_selector != forward && turn.p == b && turn.edge_direction == pb) {
                target = turn.q;
            }
            if (target < 0)
                continue;
            // Checked before the writes below, because excluded and turns have just count slots.
            if (target >= count)
                throw Transportation_network_corrupt_exception(decode_operation);
            // A restriction wins whatever the order of the turn records: a later unrestricted one
            // sets the turn but does not clear excluded.
            if (turn.restricted) {
                turn_restricted = true;
                excluded[target] = true;
            } else {
                turns[target] = turn.turn;
            }
        }
    }

    // Entries keep the order of the records, and each carries its turn, or -1 if none applied.
    for (std::int32_t i = 0; i < count; ++i)
        if (!excluded[i])
            append_entry(records[i], turns[i], levels[i]);
    return static_cast<std::int32_t>(entries_.size());
}

} // namespace Vexa_runtimecore::Geodatabase
