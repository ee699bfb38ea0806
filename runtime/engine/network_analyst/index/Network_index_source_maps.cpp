// The network index reader's maps between elements and source objects, and
// the edge chains of line source objects.

#include "network_analyst/index/Network_index.h"
#include "network_analyst/index/invalid_index_argument.h"

#include "network_analyst/index/little_endian.h"

#include "common/errors/Common_exceptions.h"

namespace Vexa_runtimecore::Geodatabase {

// Common to the junction and turn look-ups: the given section holds one slot per element at index
// eid - 1, and get_source_oid turns that slot into (source index, OID). A slot that is negative or
// beyond the sources of the kind gives (-1, -1), while an EID outside 1..count throws.
std::pair<std::int32_t, std::int32_t> Network_index::source_object_of_slot_section(
    int section, std::int32_t eid, std::int32_t count, Source_defs::Kind kind, const char* operation)
{
    if (eid < 1 || eid > count)
        throw_invalid_index_argument(operation);
    return schema_->source_defs.get_source_oid(kind, (*sections_)[section].get_value(eid - 1));
}

std::pair<std::int32_t, std::int32_t> Network_index::get_source_object_for_junction(std::int32_t eid)
{
    return source_object_of_slot_section(
        10, eid, schema_->junction_count, Source_defs::junction, "Network_index::get_source_object_for_junction");
}

std::pair<std::int32_t, std::int32_t> Network_index::get_source_object_for_turn(std::int32_t eid)
{
    return source_object_of_slot_section(
        13, eid, schema_->turn_count, Source_defs::turn, "Network_index::get_source_object_for_turn");
}

// An edge takes one step more than a junction or turn: section 9 gives the byte offset of its
// chain record in section 8, and the first four bytes of that record hold the slot of the source
// object.
std::pair<std::int32_t, std::int32_t> Network_index::get_source_object_for_edge(std::int32_t eid)
{
    if (eid < 1 || eid > schema_->edge_count)
        throw_invalid_index_argument("Network_index::get_source_object_for_edge");
    const std::int32_t record = (*sections_)[9].get_value(eid - 1);
    const File_section& chains = (*sections_)[8];
    // The sum is taken in 64 bits, so an offset near the top of the 32-bit range cannot wrap round
    // and pass the test.
    if (record < 0 || std::int64_t(record) + 4 > chains.size())
        throw Common::Internal_error_exception("Edge_chain_decoder::decode", Common::facility_geodatabase);
    const std::int32_t slot = little_endian::read_int32(chains.get_data(record, 4, slot_scratch_));
    return schema_->source_defs.get_source_oid(Source_defs::edge, slot);
}

std::int32_t Network_index::get_eid_for_junction_source_oid(std::int32_t source, std::int32_t oid)
{
    const Source_defs& defs = schema_->source_defs;
    const std::int32_t slot = defs.get_slot(source, oid);
    // The slot test must stand first: get_slot answers -1 for a source index out of range, which
    // keeps sources()[source] from reading past the list.
    if (slot < 0 || defs.sources()[source].kind != Source_defs::junction)
        throw_invalid_index_argument("Network_index::get_eid_for_junction_source_oid");
    const File_section& map = (*sections_)[11];
    // A sparse map holds its keys first and the matching values after them, so with 100 keys a hit
    // at index 7 has its EID at index 107. A slot that is not among the keys has no junction and
    // gives -1.
    if (schema_->junction_map_sparse) {
        const std::int32_t keys = schema_->sparse_junction_map_length;
        const std::int64_t found = map.find_value(keys, slot);
        return found < 0 ? -1 : map.get_value(found + keys);
    }
    // A dense map is indexed by the slot itself; an entry of zero or less means that the OID has
    // no junction.
    const std::int32_t eid = map.get_value(slot);
    return eid > 0 ? eid : -1;
}

// Loads the chain that holds the edge into the chain members, which next_chain_element and
// chain_fraction then read. There is one such state per reader, so loading another chain ends a
// walk in progress.
void Network_index::read_chain_of_edge(std::int32_t edge, const char* operation)
{
    if (edge < 1 || edge > schema_->edge_count)
        throw_invalid_index_argument(operation);
    const File_section& chains = (*sections_)[8];
    const std::int64_t offset = (*sections_)[9].get_value(edge - 1);
    if (offset < 0 || offset >= chains.size())
        throw Common::Internal_error_exception("Edge_chain_decoder::decode", Common::facility_geodatabase);
    // The length of this chain is not known before decoding, so the read takes the schema's
    // longest chain or what is left of the section. With a maximum of 200 and 50 bytes left, it
    // reads 50.
    const std::int64_t length = std::min<std::int64_t>(schema_->max_chain_bytes, chains.size() - offset);
    const std::uint8_t* bytes = chains.get_data(offset, length, chain_scratch_);
    chain_fractions_ = chain_decoder_.decode(bytes, bytes + length, chain_slots_, chain_junctions_);
    // Callers may leave a walk before its end, so the cursor and the marks of the last walk must
    // be dropped here.
    chain_cursor_ = 0;
    span_queue_.clear();
}

// Gives the next element of the loaded chain with its junction positions; result is 0 for a
// regular edge, 1 for a hyperedge and 2 at the end. Slots with a negative EID are passed over, but
// still count as positions.
Network_index::Chain_element Network_index::next_chain_element()
{
    const std::int32_t slots = static_cast<std::int32_t>(chain_slots_.size());
    while (chain_cursor_ < slots && chain_slots_[chain_cursor_].eid < 0)
        ++chain_cursor_;
    if (chain_cursor_ >= slots)
        return { -1, -1, -1, 2 };
    const std::int32_t i = chain_cursor_++;
    const Edge_chain_decoder::Slot& slot = chain_slots_[i];
    Chain_element element { slot.eid, i, i + 1, 0 };
    // Junctions bound the regular edges, so four junctions mean that slots 0 to 2 are regular and
    // slot i runs from position i to i + 1. Slots from 3 on are hyperedges, whose span comes from
    // the marks.
    const std::int32_t regular = static_cast<std::int32_t>(chain_junctions_.size()) - 1;
    if (i >= regular) {
        // A hyperedge spans from the first open mark that a close mark
        // follows; marks before it wait at the end of the queue.
        std::size_t turns = 0;
        // With marks open 0, open 1, close 3, one turn brings open 1 and close 3 to the front and
        // leaves open 0 for a later, wider hyperedge. The turn count ends the loop when no such
        // pair exists, and the test below then throws.
        while (span_queue_.size() >= 2 && !(span_queue_[0].second && !span_queue_[1].second)) {
            if (++turns > span_queue_.size())
                break;
            span_queue_.push_back(span_queue_.front());
            span_queue_.pop_front();
        }
        if (span_queue_.size() < 2 || !(span_queue_[0].second && !span_queue_[1].second))
            throw Common::Internal_error_exception("Edge_chain_decoder::decode", Common::facility_geodatabase);
        element.from = span_queue_[0].first;
        element.to = span_queue_[1].first;
        span_queue_.pop_front();
        span_queue_.pop_front();
        element.result = 1;
    }
    // The marks are queued only after the element has its span, so a hyperedge can itself open or
    // close a wider one with the positions just found.
    if (slot.opens)
        span_queue_.emplace_back(element.from, true);
    else if (slot.closes)
        span_queue_.emplace_back(element.to, false);
    return element;
}

// Only inner positions have a stored fraction, four bytes each: position 1 is at byte 0, position
// 2 at byte 4. The two ends are 0 and 1 by definition.
double Network_index::chain_fraction(std::int32_t position) const
{
    const std::int32_t last = static_cast<std::int32_t>(chain_junctions_.size()) - 1;
    if (position <= 0)
        return 0.0;
    if (position >= last)
        return 1.0;
    return little_endian::read_float(chain_fractions_ + 4 * (position - 1));
}

// The map gives one edge of the source object, and its chain supplies the rest. An object without
// an edge leaves infos empty and does not throw.
void Network_index::get_edge_infos_for_source_oid(
    std::int32_t source, std::int32_t oid, bool with_hyperedges, std::vector<Edge_info>& infos)
{
    constexpr const char* operation = "Network_index::get_edge_infos_for_source_oid";
    infos.clear();
    const Source_defs& defs = schema_->source_defs;
    const std::int32_t slot = defs.get_slot(source, oid);
    if (slot < 0 || defs.sources()[source].kind != Source_defs::edge)
        throw_invalid_index_argument(operation);
    const File_section& map = (*sections_)[12];
    std::int32_t edge;
    if (schema_->edge_map_sparse) {
        const std::int32_t keys = schema_->sparse_edge_map_length;
        const std::int64_t found = map.find_value(keys, slot);
        if (found < 0)
            return;
        edge = map.get_value(found + keys);
    } else {
        edge = map.get_value(slot);
        if (edge <= 0)
            return;
    }
    read_chain_of_edge(edge, operation);
    for (Chain_element element = next_chain_element(); element.result != 2; element = next_chain_element()) {
        // Regular slots come before all hyperedges in a chain, so the first hyperedge can end the
        // walk.
        if (element.result == 1 && !with_hyperedges)
            break;
        infos.push_back({ element.eid, chain_junctions_[element.from], chain_junctions_[element.to],
            chain_fraction(element.from), chain_fraction(element.to) });
    }
}

void Network_index::get_hyperedge_children(
    std::int32_t hyperedge, std::vector<std::int32_t>& edges, std::vector<double>& fractions)
{
    constexpr const char* operation = "Network_index::get_hyperedge_children";
    edges.clear();
    fractions.clear();
    read_chain_of_edge(hyperedge, operation);
    for (Chain_element element = next_chain_element(); element.result != 2; element = next_chain_element()) {
        if (element.eid != hyperedge)
            continue;
        // A span of n edges gives n EIDs and n + 1 fractions: from 1 to 3 yields the edges of
        // slots 1 and 2 and the fractions at 1, 2 and 3. The EID of a regular edge is accepted too
        // and yields itself with two fractions.
        for (std::int32_t p = element.from; p <= element.to; ++p) {
            if (p < element.to)
                edges.push_back(chain_slots_[p].eid);
            fractions.push_back(chain_fraction(p));
        }
        return;
    }
    throw_invalid_index_argument(operation);
}

} // namespace Vexa_runtimecore::Geodatabase
