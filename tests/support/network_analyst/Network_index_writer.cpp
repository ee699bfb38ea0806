/*
 * Turns a Network_description into the binary schema and section files of a network index, for
 * tests. write_network_index starts from a copy of the caller's sections and replaces or extends
 * them from the edges, chains and traffic given. For weights, choose picks a storage kind, lay_out
 * gives it a place in the record, and records relies on both, so that order is fixed. Section
 * contents must be finished before their sizes go into the schema, and the files are written last.
 */
#include "network_analyst/Network_index_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <stdexcept>

namespace Tallyform_test {

namespace {

// Little-endian byte buffer. Values are split by shifts, so the output does not depend on the
// host's byte order: int32(258) appends 2, 1, 0, 0.
class Bytes
{
public:
    std::vector<std::uint8_t> data;

    void byte(std::uint8_t value) { data.push_back(value); }
    void u16(std::uint16_t value)
    {
        byte(value & 0xFF);
        byte(value >> 8);
    }
    void int32(std::int32_t value)
    {
        // Copied to an unsigned word first, so that shifting the pattern of a negative value
        // brings in zeros.
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        for (int i = 0; i < 4; ++i)
            byte((bits >> (8 * i)) & 0xFF);
    }
    void float32(float value)
    {
        std::int32_t bits;
        std::memcpy(&bits, &value, 4);
        int32(bits);
    }
    void float64(double value)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        for (int i = 0; i < 8; ++i)
            byte((bits >> (8 * i)) & 0xFF);
    }
};

// The writer's own reading of the codec table.
struct Choice
{
    // Kinds 0 to 4 take no room in the record, 5 takes one bit, 6 to 9 hold the plain value, 10 to
    // 12 an index into listed, and 13 and 14 a 16-bit code.
    std::int32_t kind = 0;
    std::int32_t hint = 0;
    bool a = false;
    bool b = false;
    // The values written into the definition: the whole sorted set for the kinds chosen by set,
    // otherwise the minimum and maximum, or nothing.
    std::vector<double> listed;
    std::int32_t width = 0; // index bits of the table kinds
    // Byte offset in the record, set by lay_out for the kinds that have bytes of their own.
    std::int32_t position = 0;
    std::int32_t bit = 0; // first bit in the bit area
};

// Bits needed for the indexes 0 to count - 1: 1 value needs 0 bits, 5 values need 3 and 512 need
// 9. The count must be at least 1, as count - 1 would wrap around at 0.
std::int32_t bits_for(std::size_t count)
{
    std::int32_t width = 0;
    for (std::size_t largest = count - 1; largest > 0; largest >>= 1)
        ++width;
    return width;
}

// Picks the storage from the weight's type and its distinct values. A hint of 0 or more in the
// description overrides the automatic one; a negative hint leaves the choice to the values.
Choice choose(const Weight_values& weight)
{
    Choice choice;
    // Sorted and without duplicates, so front and back are the minimum and maximum, and a table
    // index is a rank among the values.
    std::set<double> distinct(weight.values.begin(), weight.values.end());
    if (distinct.empty())
        distinct.insert(0);
    const std::vector<double> set(distinct.begin(), distinct.end());
    const double minimum = set.front();
    const double maximum = set.back();
    // At most 512 distinct values are put in a table, which keeps an index within 9 bits.
    const bool many = set.size() > 512;
    // Takes the kinds for one distinct value, for a table and for too many values. The whole set
    // is listed in each case, but the width stays 0 unless the table is used.
    auto by_set = [&](std::int32_t constant, std::int32_t table, std::int32_t plain) {
        choice.listed = set;
        choice.kind = set.size() == 1 ? constant : many ? plain : table;
        if (choice.kind == table)
            choice.width = bits_for(set.size());
    };
    switch (weight.type) {
    case 0:
        break;
    case 1:
        // The first element decides a, and b is its opposite unless the weight is constant. A
        // constant needs no bit in the record.
        choice.a = !weight.values.empty() && weight.values[0] != 0;
        choice.b = set.size() == 1 ? choice.a : !choice.a;
        choice.kind = set.size() == 1 ? 1 : 5;
        break;
    case 2: {
        const bool in_a_byte = minimum >= 0 && maximum <= 255;
        // Values 0 to 255 get a plain byte. The values 300, 500 and 700 do not fit one, so without
        // a given hint they become kind 10 with a 2-bit index.
        choice.hint = weight.hint >= 0 ? weight.hint : in_a_byte || many ? 0 : 1;
        if (choice.hint == 0) {
            choice.listed = { minimum, maximum };
            choice.kind = in_a_byte ? 6 : 7;
        } else {
            by_set(2, 10, 7);
        }
        break;
    }
    case 3:
        choice.hint = weight.hint >= 0 ? weight.hint : many ? 0 : 1;
        if (choice.hint == 0) {
            choice.listed = { minimum, maximum };
            choice.kind = 8;
        } else {
            by_set(3, 11, 8);
        }
        break;
    default:
        choice.hint = weight.hint >= 0 ? weight.hint : many ? 0 : 1;
        if (choice.hint == 0) {
            // Nothing is listed here, so the definition of this kind carries a count of 0.
            choice.kind = 9;
        } else if (choice.hint == 1) {
            by_set(4, 12, 9);
        } else {
            // Both 16-bit codes are scaled by the range: kind 13 uses the maximum alone, kind 14
            // both ends.
            choice.listed = { minimum, maximum };
            choice.kind = choice.hint == 2 ? 13 : 14;
        }
        break;
    }
    return choice;
}

// Writes one header byte and, for types 2 and up, a count and the listed values in the width of
// the type. Three int32 values make 1 + 4 + 12 = 17 bytes.
std::vector<std::uint8_t> definition_bytes(const Weight_values& weight, const Choice& choice)
{
    Bytes bytes;
    // The type sits in bits 0 to 2, the hint in bits 3 and 4, then a and b. Type 2 with hint 1
    // gives 2 + 8 = 10.
    bytes.byte(static_cast<std::uint8_t>(weight.type | choice.hint << 3 | choice.a << 5 | choice.b << 6));
    if (weight.type < 2)
        return bytes.data;
    bytes.int32(static_cast<std::int32_t>(choice.listed.size()));
    for (double value : choice.listed) {
        if (weight.type == 2)
            bytes.int32(static_cast<std::int32_t>(value));
        else if (weight.type == 3)
            bytes.float32(static_cast<float>(value));
        else
            bytes.float64(value);
    }
    return bytes.data;
}

// Places every weight in the record and returns the record size.
std::int32_t lay_out(std::vector<Choice>& choices)
{
    // The bit area comes first in the record, so its size must be known before a byte position can
    // be given out. Width is 0 for kinds outside the table group.
    std::int32_t bits = 0;
    for (const Choice& choice : choices)
        bits += choice.kind == 5 ? 1 : choice.width;
    std::int32_t at = (bits + 7) / 8;
    // Fields follow in the order of this kind list, and within a kind in the order of the weights.
    // Kinds 5, 10 with 3 bits and 7 share 4 bits in byte 0, then the int32 is at 1, and the record
    // has 5 bytes.
    for (const auto& [kind, size] : { std::pair { 6, 1 }, { 7, 4 }, { 8, 4 }, { 9, 8 }, { 13, 2 }, { 14, 2 } })
        for (Choice& choice : choices)
            if (choice.kind == kind) {
                choice.position = at;
                at += size;
            }
    // Single bits go before the table indexes, whatever the order of the weights. In the example
    // above, the flag has bit 0 and the index bits 1 to 3.
    std::int32_t next_bit = 0;
    for (Choice& choice : choices)
        if (choice.kind == 5)
            choice.bit = next_bit++;
    for (Choice& choice : choices)
        if (choice.width > 0) {
            choice.bit = next_bit;
            next_bit += choice.width;
        }
    return at;
}

// Stores the value lowest bit first and may cross a byte border: 5 in 3 bits from bit 6 sets bit 6
// of byte 0 and bit 0 of byte 1. Bits are only set, not cleared, so the record must start zeroed.
void put_bits(std::vector<std::uint8_t>& record, std::int32_t first_bit, std::int32_t width, std::uint32_t value)
{
    for (std::int32_t i = 0; i < width; ++i)
        if (value >> i & 1)
            record[(first_bit + i) / 8] |= static_cast<std::uint8_t>(1 << ((first_bit + i) % 8));
}

void put(std::vector<std::uint8_t>& record, std::int32_t position, const Bytes& bytes)
{
    std::copy(bytes.data.begin(), bytes.data.end(), record.begin() + position);
}

// Builds the section element by element. The weights and choices run in parallel, and the choices
// must have been through lay_out with this record size.
std::vector<std::uint8_t> records(const std::vector<Weight_values>& weights, const std::vector<Choice>& choices,
    std::int32_t record_size, std::int32_t element_count)
{
    std::vector<std::uint8_t> section(static_cast<std::size_t>(record_size) * element_count);
    for (std::int32_t e = 0; e < element_count; ++e) {
        // A fresh zeroed record for each element, because put_bits would otherwise mix in the bits
        // of the one before.
        std::vector<std::uint8_t> record(static_cast<std::size_t>(record_size));
        for (std::size_t w = 0; w < weights.size(); ++w) {
            const Choice& choice = choices[w];
            if (choice.kind <= 4) // nothing stored
                continue;
            // Throws std::out_of_range when a stored weight has fewer values than there are
            // elements. A constant weight has been skipped by now and may have a shorter list.
            const double value = weights[w].values.at(static_cast<std::size_t>(e));
            Bytes bytes;
            switch (choice.kind) {
            case 5:
                put_bits(record, choice.bit, 1, value != 0);
                break;
            case 6:
                record[choice.position] = static_cast<std::uint8_t>(value);
                break;
            case 7:
                bytes.int32(static_cast<std::int32_t>(value));
                break;
            case 8:
                bytes.float32(static_cast<float>(value));
                break;
            case 9:
                bytes.float64(value);
                break;
            case 10:
            case 11:
            case 12: {
                // An exact comparison will do, as the list was made from these same values.
                const auto found = std::find(choice.listed.begin(), choice.listed.end(), value);
                put_bits(record, choice.bit, choice.width, static_cast<std::uint32_t>(found - choice.listed.begin()));
                break;
            }
            case 13:
                bytes.u16(encode_scaled_half(value, choice.listed[1]));
                break;
            case 14:
                bytes.u16(encode_linear(value, choice.listed[0], choice.listed[1]));
                break;
            default:
                break;
            }
            // Still empty for the bit kinds and for kind 6, which have written to the record
            // directly.
            if (!bytes.data.empty())
                put(record, choice.position, bytes);
        }
        std::copy(record.begin(), record.end(), section.begin() + static_cast<std::ptrdiff_t>(e) * record_size);
    }
    return section;
}

// Sets bits in a flag field from an arbitrary bit on, lowest first. The count may be at most 32,
// since shifting the 32-bit word further is undefined.
void put_flag_bits(std::vector<std::uint8_t>& flags, std::int32_t first_bit, std::uint32_t bits, std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k)
        if (bits >> k & 1)
            flags[(first_bit + k) / 8] |= static_cast<std::uint8_t>(1u << ((first_bit + k) % 8));
}

// Gives the zero-based place of an edge among a junction's records. An edge that starts and ends
// there has two records, and the first is returned.
std::int32_t record_position(const std::vector<Written_record>& records, std::int32_t edge)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].edge == edge)
            return static_cast<std::int32_t>(i);
    throw std::invalid_argument("no record of the edge at the junction");
}

// Sections 0 and 1 from the graph; returns the largest list (records, bytes).
std::pair<std::int32_t, std::int32_t> write_adjacencies(
    const Network_description& network, std::array<std::vector<std::uint8_t>, 16>& sections)
{
    const std::size_t nj = network.junction_restriction_attributes.size();
    const std::size_t ne = network.edge_restriction_attributes.size();
    const std::size_t nt = network.turn_restriction_attributes.size();
    Bytes offsets;
    std::vector<std::uint8_t>& lists = sections[0];
    lists.clear();
    std::pair<std::int32_t, std::int32_t> largest { 0, 0 };
    // Records and turns of every junction in one pass over the graph.
    std::vector<std::vector<Written_record>> records_of(static_cast<std::size_t>(network.junction_count) + 1);
    for (std::size_t e = 0; e < network.edges.size(); ++e) {
        const std::int32_t eid = static_cast<std::int32_t>(e + 1);
        records_of.at(network.edges[e].from).push_back({ eid, network.edges[e].to, true });
        records_of.at(network.edges[e].to).push_back({ eid, network.edges[e].from, false });
    }
    std::vector<std::vector<std::size_t>> turns_of(records_of.size());
    for (std::size_t t = 0; t < network.turns.size(); ++t)
        turns_of.at(network.turns[t].junction).push_back(t);
    for (std::int32_t j = 1; j <= network.junction_count; ++j) {
        // Written before the empty check, so a junction without records still has an offset, equal
        // to that of the next one.
        offsets.int32(static_cast<std::int32_t>(lists.size()));
        const std::size_t start = lists.size();
        const std::vector<Written_record>& records = records_of[j];
        // This skips the junction's turns too, which could not name a record here anyway.
        if (records.empty())
            continue;
        // Without group sizes every record ends its own group. Sizes 2 and 1 instead mark the
        // records with index 1 and 2.
        std::vector<bool> group_end(records.size(), true);
        if (static_cast<std::size_t>(j - 1) < network.junction_group_sizes.size()
            && !network.junction_group_sizes[j - 1].empty()) {
            std::fill(group_end.begin(), group_end.end(), false);
            std::size_t at = 0;
            for (std::int32_t size : network.junction_group_sizes[j - 1]) {
                at += static_cast<std::size_t>(size);
                // at() throws if the sizes add up to more than the number of records, or if the
                // first size is 0.
                group_end.at(at - 1) = true;
            }
        }
        // Closes the last group even when the sizes cover fewer records than there are.
        group_end.back() = true;
        std::int32_t largest_edge = 0;
        std::int32_t largest_junction = 0;
        for (const Written_record& record : records) {
            largest_edge = std::max(largest_edge, record.edge);
            largest_junction = std::max(largest_junction, record.other_junction);
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Written_record& record = records[i];
            // Edges 3, 7 and 9 are written as 6, 2 and 9. Edge ids start at 1, so a distance stays
            // below the largest id and cannot be taken for it.
            append_packed_int(lists, record.edge == largest_edge ? largest_edge : largest_edge - record.edge);
            append_packed_int(lists,
                record.other_junction == largest_junction ? largest_junction
                                                          : largest_junction - record.other_junction);
            const Network_description::Edge& edge = network.edges[record.edge - 1];
            // The edge's restrictions are seen from this junction: a record against the edge's
            // direction swaps the two sets.
            const std::uint32_t leaving = record.direction ? edge.along_restrictions : edge.against_restrictions;
            const std::uint32_t arriving = record.direction ? edge.against_restrictions : edge.along_restrictions;
            // The short form drops the edge bits when there are none to tell, and the single form
            // stores one set when both directions agree.
            const bool short_form = ne == 0 || (leaving == 0 && arriving == 0);
            const bool single_form = !short_form && leaving == arriving;
            // Five flag bits, then the restriction bits, rounded up to whole bytes. With nj = 3
            // and ne = 6 the forms need 8, 14 and 20 bits, so 1, 2 or 3 bytes.
            const std::size_t length = short_form ? (nj + 5 + 7) / 8
                : single_form                     ? (nj + ne + 5 + 7) / 8
                                                  : (nj + 2 * ne + 5 + 7) / 8;
            std::vector<std::uint8_t> flags(length);
            // From bit 0 up: along the edge, end of group, last record of the junction, short
            // form, single form.
            flags[0] = static_cast<std::uint8_t>(record.direction | group_end[i] << 1 | (i + 1 == records.size()) << 2
                | short_form << 3 | single_form << 4);
            // The junction bits are those of the far end. They stay 0 when the description has no
            // entry for it.
            const std::size_t other = static_cast<std::size_t>(record.other_junction - 1);
            if (other < network.junction_restrictions.size())
                put_flag_bits(flags, 5, network.junction_restrictions[other], nj);
            if (!short_form)
                put_flag_bits(flags, static_cast<std::int32_t>(5 + nj), leaving, ne);
            if (!short_form && !single_form)
                put_flag_bits(flags, static_cast<std::int32_t>(5 + nj + ne), arriving, ne);
            lists.insert(lists.end(), flags.begin(), flags.end());
        }
        for (std::size_t t : turns_of[j]) {
            const Network_description::Turn& turn = network.turns[t];
            append_packed_int(lists, static_cast<std::uint32_t>(t + 1));
            // An indexed turn names its first edge by place among the records, any other by edge
            // id. The second edge is given by place in both cases.
            append_packed_int(lists,
                static_cast<std::uint32_t>(turn.indexed ? record_position(records, turn.from_edge) : turn.from_edge));
            append_packed_int(lists, static_cast<std::uint32_t>(record_position(records, turn.to_edge)));
            // Three flag bits come before the nt restriction bits, so 5 attributes fit in one byte
            // and 6 need two.
            std::vector<std::uint8_t> flags((nt + 10) / 8);
            flags[0] = static_cast<std::uint8_t>(turn.indexed | turn.backward << 1 | turn.edge_direction << 2);
            put_flag_bits(flags, 3, turn.restrictions, nt);
            lists.insert(lists.end(), flags.begin(), flags.end());
        }
        largest.first = std::max(largest.first, static_cast<std::int32_t>(records.size()));
        // The byte count covers the turns as well as the records.
        largest.second = std::max(largest.second, static_cast<std::int32_t>(lists.size() - start));
    }
    // One offset more than there are junctions, so that the last list's length is also the
    // difference of two offsets.
    offsets.int32(static_cast<std::int32_t>(lists.size()));
    sections[1] = offsets.data;
    return largest;
}

// A largest-value delta list: the largest member literally, the others as
// their distance from it.
void append_delta_list(std::vector<std::uint8_t>& bytes, const std::vector<std::int32_t>& values)
{
    // The values 12, 20 and 15 become 8, 20 and 5. A largest value that occurs twice is written
    // literally both times, and an empty list adds nothing.
    const std::int32_t largest = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    for (std::int32_t value : values)
        append_packed_int(bytes, static_cast<std::uint32_t>(value == largest ? largest : largest - value));
}

// Appends the chain records to section 8 and writes into section 9 the record offset of each edge.
// What the caller put in section 8 stays in front, and the offsets count it.
void write_chains(const Network_description& network, std::array<std::vector<std::uint8_t>, 16>& sections)
{
    std::vector<std::uint8_t>& records = sections[8];
    // Edges in no chain keep offset 0. If two chains hold the same edge, the later one's offset
    // remains.
    std::vector<std::int32_t> offsets(static_cast<std::size_t>(network.edge_count), 0);
    for (const Network_description::Chain& chain : network.chains) {
        const std::int32_t offset = static_cast<std::int32_t>(records.size());
        Bytes head;
        head.int32(chain.edge_slot);
        records.insert(records.end(), head.data.begin(), head.data.end());
        std::vector<std::int32_t> codes;
        std::vector<std::int32_t> eids;
        bool gaps = false;
        for (const auto& slot : chain.slots) {
            // A negative eid marks a gap: it gets no code and no edge entry, just a bit in the
            // bitmap below.
            if (slot.eid < 0) {
                gaps = true;
                continue;
            }
            codes.push_back(slot.code);
            eids.push_back(slot.eid);
            offsets.at(static_cast<std::size_t>(slot.eid - 1)) = offset;
        }
        // Code 3 ends the code list, whatever the description gave for the last edge. The chain
        // must therefore have at least one slot with an edge.
        codes.back() = 3;
        const std::size_t k = chain.junctions.size();
        std::uint8_t byte = 0;
        int shift = 0;
        for (std::size_t c = 0; c < codes.size(); ++c) {
            byte |= static_cast<std::uint8_t>(codes[c] << shift);
            shift += 2;
            // Four 2-bit codes fill a byte. The last byte is held back even when full, as its free
            // bits may still take K.
            if (shift == 8 && c + 1 < codes.size()) {
                records.push_back(byte);
                byte = 0;
                shift = 0;
            }
        }
        // K in the spare bits when it fits: K = bit length of r + 1.
        const std::uint32_t r = k >= 2 ? 1u << (k - 2) : 0;
        // r needs k - 1 bits. Three codes leave 2 bits free, so with k = 3, r = 2 fits; with k = 4
        // it would need 3 bits, and the count is written separately.
        const bool spare = shift < 8 && !chain.packed_position_count && k - 1 <= std::size_t(8 - shift);
        if (spare)
            byte |= static_cast<std::uint8_t>(r << shift);
        records.push_back(byte);
        // The spare bits of the code byte stay 0 here, and the packed number is k - 2: 4 junctions
        // give 2.
        if (!spare)
            append_packed_int(records, static_cast<std::uint32_t>(k - 2));
        // One bit per slot, set for a gap, and present only in a chain that has gaps.
        if (gaps) {
            std::vector<std::uint8_t> bitmap((chain.slots.size() + 7) / 8);
            for (std::size_t i = 0; i < chain.slots.size(); ++i)
                if (chain.slots[i].eid < 0)
                    bitmap[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
            records.insert(records.end(), bitmap.begin(), bitmap.end());
        }
        append_delta_list(records, eids);
        append_delta_list(records, chain.junctions);
        Bytes fractions;
        for (float fraction : chain.fractions)
            fractions.float32(fraction);
        records.insert(records.end(), fractions.data.begin(), fractions.data.end());
    }
    sections[9] = int32_section(offsets);
}

// Fills section 5 with the records, 6 with one base per eight edges and 7 with two offset bytes
// per edge. A record is found at the base plus the offset byte.
void write_traffic(const Network_description& network, std::array<std::vector<std::uint8_t>, 16>& sections)
{
    const std::int32_t groups = (network.edge_count + 7) / 8;
    Bytes records;
    records.byte(0); // so that the first group's base is 0 and its first offset 1
    std::vector<std::int32_t> bases(static_cast<std::size_t>(groups), 0);
    std::vector<std::uint8_t> directions(2 * static_cast<std::size_t>(network.edge_count), 0);
    // The records of each group of eight edges, in the order given.
    std::vector<std::vector<const Network_description::Traffic_record*>> grouped(static_cast<std::size_t>(groups));
    for (const Network_description::Traffic_record& record : network.traffic)
        grouped.at(static_cast<std::size_t>((record.edge - 1) / 8)).push_back(&record);
    for (std::int32_t g = 0; g < groups; ++g) {
        // One byte before the group's first record, so that its offset is 1 and an offset of 0 is
        // left to mean no record. If the first group fills bytes 1 to 4, the second has base 4 and
        // its first record is at 4 + 1 = 5.
        bases[g] = static_cast<std::int32_t>(records.data.size()) - 1;
        for (const Network_description::Traffic_record* in_group : grouped[static_cast<std::size_t>(g)]) {
            const Network_description::Traffic_record& record = *in_group;
            const std::size_t r = records.data.size() - static_cast<std::size_t>(bases[g]);
            // The offset has to fit in one byte. The limit is on where a record starts, not on
            // where it ends.
            if (r > 255)
                throw std::invalid_argument("traffic records of a group beyond 255 bytes");
            // Edge 3 uses byte 4 for along and byte 5 for against. A second record for the same
            // edge and direction replaces the first one's offset.
            directions[2 * static_cast<std::size_t>(record.edge - 1) + (record.along ? 0 : 1)]
                = static_cast<std::uint8_t>(r);
            records.u16(encode_scaled_half(record.base, network.profile_scale_maximum));
            if (record.profiles.size() == 1) {
                // The top bit tells a single profile number from the first of several.
                records.u16(static_cast<std::uint16_t>(0x8000 | record.profiles[0]));
            } else {
                for (std::uint16_t profile : record.profiles)
                    records.u16(profile);
            }
        }
    }
    sections[5] = records.data;
    sections[6] = int32_section(bases);
    sections[7] = directions;
}

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one check covers opening and
    // writing.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

// Gives the records in the order write_adjacencies uses for the junction: by edge id, and for an
// edge with both ends here the along record first. It scans the whole edge list on each call.
std::vector<Written_record> junction_records(const Network_description& network, std::int32_t junction)
{
    std::vector<Written_record> records;
    for (std::size_t e = 0; e < network.edges.size(); ++e) {
        const std::int32_t eid = static_cast<std::int32_t>(e + 1);
        if (network.edges[e].from == junction)
            records.push_back({ eid, network.edges[e].to, true });
        if (network.edges[e].to == junction)
            records.push_back({ eid, network.edges[e].from, false });
    }
    return records;
}

// Writes 1 to 4 bytes, high part first, with the length in the top bits of the first byte. 127 is
// 7F, 128 is 80 80, and 300 is 81 2C. The longest form has 29 bits for the value, so it must be
// below 0x20000000.
void append_packed_int(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    if (value < 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    } else if (value < 0x4000) {
        bytes.push_back(static_cast<std::uint8_t>(0x80 | value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    } else if (value < 0x200000) {
        bytes.push_back(static_cast<std::uint8_t>(0xC0 | value >> 16));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    } else {
        bytes.push_back(static_cast<std::uint8_t>(0xE0 | value >> 24));
        bytes.push_back(static_cast<std::uint8_t>(value >> 16));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
}

std::vector<std::uint8_t> int32_section(const std::vector<std::int32_t>& values)
{
    Bytes bytes;
    for (std::int32_t value : values)
        bytes.int32(value);
    return bytes.data;
}

// Encodes a value as a 4-bit exponent and a 12-bit mantissa, scaled so that the maximum gets
// exponent 15. With maximum 100, 50 becomes E900 and 100 becomes F900. A negative value gives
// FFFF.
std::uint16_t encode_scaled_half(double value, double maximum)
{
    if (value < 0)
        return 0xFFFF;
    int bias = 0;
    if (maximum > 0) {
        // frexp gives 100 as 0.78125 times 2 to the 7th, so the bias becomes 7 - 15 = -8.
        std::frexp(maximum, &bias);
        bias -= 15;
    }
    long exponent = 0;
    // Tries exponent 0 first, where values below 2 to the power of bias are stored linearly. This
    // also keeps 0 out of the frexp branch.
    long mantissa = std::lround(std::ldexp(value, 12 - bias));
    if (mantissa >= 4096) {
        int x = 0;
        const double fraction = std::frexp(value, &x);
        exponent = x - bias;
        // The fraction is at least 0.5, and that leading half is implied. For 50 it is 0.78125, so
        // the mantissa is 0.28125 * 8192 = 2304.
        mantissa = std::lround((fraction - 0.5) * 8192);
        // Rounding can carry a fraction just below 1 up to the next power of two.
        if (mantissa >= 4096) {
            mantissa = 0;
            ++exponent;
        }
        // Too large a value is held at FFFE, which keeps it apart from the code for negatives.
        if (exponent > 15) {
            exponent = 15;
            mantissa = 4094;
        }
    }
    return static_cast<std::uint16_t>(exponent << 12 | mantissa);
}

// Divides the range into 65536 equal cells and returns the cell's number, with the offset at the
// middle of the first cell. From 0 to 65536 the step is 1, and 10.2 gives round(9.7) = 10. An
// empty range gives code 0 for its one value.
std::uint16_t encode_linear(double value, double minimum, double maximum)
{
    const double step = maximum > minimum ? (maximum - minimum) * std::ldexp(1.0, -16) : 1.0;
    const double offset = maximum > minimum ? minimum + step / 2 : minimum;
    // The clamp is needed at both ends of the range: the minimum rounds to -1 and the maximum to
    // 65536.
    return static_cast<std::uint16_t>(std::clamp(std::lround((value - offset) / step), 0L, 65535L));
}

// Encodes the network, writes the schema and five data files under the base path, and returns the
// schema bytes, item ends, sizes and kinds. Exceptions from the encoding steps come before a file
// is opened.
Written_index write_network_index(const Network_description& network, const std::string& base_path)
{
    Written_index written;
    // A copy, so the description stays unchanged. Sections not built below go out with the bytes
    // the caller gave.
    std::array<std::vector<std::uint8_t>, 16> sections = network.sections;
    std::int32_t max_adjacency_records = network.max_adjacency_records;
    std::int32_t max_adjacency_bytes = network.max_adjacency_bytes;
    if (!network.edges.empty()) {
        const auto [records, bytes] = write_adjacencies(network, sections);
        // The caller's maximum can raise the written one, but not bring it below what the lists
        // really need.
        max_adjacency_records = std::max(max_adjacency_records, records);
        max_adjacency_bytes = std::max(max_adjacency_bytes, bytes);
    }
    if (!network.chains.empty())
        write_chains(network, sections);
    if (!network.traffic.empty())
        write_traffic(network, sections);
    Bytes schema;
    // Notes the schema length after an item. The version and the four counts, for example, end at
    // 4, 8, 12, 16 and 20.
    auto item_end = [&] { written.item_ends.push_back(schema.data.size()); };

    schema.int32(network.version);
    item_end();
    for (std::int32_t count :
        { network.junction_count, network.edge_count, network.turn_count, max_adjacency_records }) {
        schema.int32(count);
        item_end();
    }
    for (const auto* ranges : { &network.junction_hierarchy_ranges, &network.edge_hierarchy_ranges }) {
        schema.int32(static_cast<std::int32_t>(ranges->size()));
        for (const auto& [key, level] : *ranges) {
            schema.int32(key);
            schema.int32(level);
        }
        item_end();
    }

    const std::vector<Weight_values>* weight_sets[3]
        = { &network.junction_weights, &network.edge_weights, &network.turn_weights };
    const std::int32_t element_counts[3] = { network.junction_count, network.edge_count, network.turn_count };
    // The one weight count in the schema is that of the junction list; the edge and turn
    // definitions follow without a count of their own.
    schema.int32(static_cast<std::int32_t>(network.junction_weights.size()));
    item_end();
    for (int set = 0; set < 3; ++set) {
        std::vector<Choice> choices;
        for (const Weight_values& weight : *weight_sets[set])
            choices.push_back(choose(weight));
        // This must come before records(), which uses the positions and bits it fills in.
        written.record_sizes[set] = lay_out(choices);
        for (std::size_t w = 0; w < choices.size(); ++w) {
            const std::vector<std::uint8_t> def = definition_bytes((*weight_sets[set])[w], choices[w]);
            schema.int32(static_cast<std::int32_t>(def.size()));
            schema.data.insert(schema.data.end(), def.begin(), def.end());
            written.kinds[set].push_back(choices[w].kind);
        }
        item_end();
        // Sections 2, 3 and 4 are replaced even when a set has no weights, in which case the
        // record size is 0 and the section empty.
        sections[2 + set] = records(*weight_sets[set], choices, written.record_sizes[set], element_counts[set]);
    }

    for (const auto* list : { &network.junction_restriction_attributes, &network.edge_restriction_attributes,
             &network.turn_restriction_attributes }) {
        schema.int32(static_cast<std::int32_t>(list->size()));
        for (std::int32_t attribute : *list)
            schema.int32(attribute);
        item_end();
    }
    if (network.version == 3) {
        // The third length and the third sparse flag have no field in the description and are
        // fixed at 0 and false.
        for (std::int32_t length : { network.sparse_junction_map_length, network.sparse_edge_map_length, 0 }) {
            schema.int32(length);
            item_end();
        }
        for (bool sparse : { network.junction_map_sparse, network.edge_map_sparse, false }) {
            schema.byte(sparse);
            item_end();
        }
    }
    schema.int32(static_cast<std::int32_t>(network.sources.size()));
    item_end();
    for (const Network_description::Source& source : network.sources) {
        // A source takes 9 bytes in version 3, with a one-byte kind and a first oid, and 8 bytes
        // otherwise.
        if (network.version == 3) {
            schema.byte(static_cast<std::uint8_t>(source.kind));
            schema.int32(source.first_oid);
        } else {
            schema.int32(source.kind);
        }
        schema.int32(source.last_oid);
    }
    // The whole list of sources is one item, unlike the counts around it.
    item_end();
    schema.int32(network.profile_count);
    item_end();
    schema.float64(network.profile_scale_maximum);
    item_end();

    if (network.version < 2) {
        // Fifteen sizes, each a multiple of 8 once read: sections are padded
        // to them, and 6 and 7 travel as one size whose first part is one
        // int32 per group of 8 edges.
        const std::int64_t groups = 4 * ((std::int64_t(network.edge_count) + 7) / 8);
        // Section 6 is left out, as padding after it would shift section 7 within the size they
        // share.
        for (int k = 0; k < 16; ++k)
            if (k != 6)
                sections[k].resize((sections[k].size() + 7) / 8 * 8);
        // With 20 edges, section 6 has 3 groups of 4 bytes. Adding 40 direction bytes makes 52, so
        // section 7 grows to 44 for a joint size of 56.
        if (!sections[6].empty() || !sections[7].empty()) {
            sections[6].resize(static_cast<std::size_t>(groups));
            sections[7].resize((groups + sections[7].size() + 7) / 8 * 8 - groups);
        }
        // Sections 10 to 12 are listed ahead of 8 and 9 here, although the files below still hold
        // the sections by number.
        const std::size_t u[15] = { sections[0].size(), sections[1].size(), sections[2].size(), sections[3].size(),
            sections[4].size(), sections[5].size(), sections[6].size() + sections[7].size(), sections[10].size(),
            sections[11].size(), sections[12].size(), sections[8].size(), sections[9].size(), sections[13].size(),
            sections[14].size(), sections[15].size() };
        schema.int32(15);
        item_end();
        for (std::size_t size : u) {
            schema.int32(static_cast<std::int32_t>(size));
            item_end();
        }
    } else {
        schema.int32(16);
        item_end();
        for (const auto& section : sections) {
            schema.int32(static_cast<std::int32_t>(section.size()));
            item_end();
        }
        // These five numbers follow the sizes from version 2 on; older schemas end with the sizes.
        for (std::int32_t value : { max_adjacency_bytes, network.max_chain_bytes, network.section0_mapped_prefix,
                 network.section5_mapped_prefix, network.section8_mapped_prefix }) {
            schema.int32(value);
            item_end();
        }
    }
    // Taken after the padding, so the sizes match what the files hold.
    for (int k = 0; k < 16; ++k)
        written.section_sizes[k] = static_cast<std::int64_t>(sections[k].size());

    written.schema = schema.data;
    write_file(base_path + "_schema", schema.data);
    const std::pair<const char*, std::pair<int, int>> files[]
        = { { "_adjacencies", { 0, 2 } }, { "_weight_values", { 2, 5 } }, { "_historical_traffic", { 5, 8 } },
              { "_edge_chains", { 8, 10 } }, { "_source_data", { 10, 16 } } };
    // The upper end of each range is excluded, so the five files together hold sections 0 to 15
    // once. A file is written even if its sections are empty.
    for (const auto& [suffix, range] : files) {
        std::vector<std::uint8_t> bytes;
        for (int k = range.first; k < range.second; ++k)
            bytes.insert(bytes.end(), sections[k].begin(), sections[k].end());
        write_file(base_path + suffix, bytes);
    }
    return written;
}

} // namespace Tallyform_test
