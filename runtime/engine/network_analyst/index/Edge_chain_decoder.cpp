/*
 * Turns one packed edge chain record into slots and junctions in a single forward pass over its
 * bytes. The element codes come first and fix how many slots, positions and gaps to expect. Those
 * counts are checked before the gap bitmap, the edge numbers and the junction numbers are read, in
 * that order, since where each part ends follows from the counts. A mismatch throws, and the
 * caller's vectors may then be partly filled.
 */
#include "network_analyst/index/Edge_chain_decoder.h"

#include "network_analyst/index/packed_int.h"

#include "common/errors/Common_exceptions.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

[[noreturn]] void inconsistent()
{
    throw Common::Internal_error_exception("Edge_chain_decoder::decode", Common::facility_geodatabase);
}

const std::uint8_t* read_checked(const std::uint8_t* at, const std::uint8_t* end, std::int32_t& value)
{
    // A null from read_packed_int ends the decoding here, so decode never carries a null position
    // on.
    at = read_packed_int(at, end, value);
    if (!at)
        inconsistent();
    return at;
}

std::int32_t bit_length(std::uint32_t value)
{
    std::int32_t length = 0;
    for (; value; value >>= 1)
        ++length;
    return length;
}

// Stored numbers below the largest of their list are its deltas.
void undo_largest_value_delta(std::vector<std::int32_t*>& values)
{
    // Stored 9, 4, 0 become 9, 5, 9: the largest stands for itself and a 0 repeats it. It has to
    // be known before the first number is rewritten.
    std::int32_t largest = 0;
    for (const std::int32_t* value : values)
        largest = std::max(largest, *value);
    for (std::int32_t* value : values)
        if (*value < largest)
            *value = largest - *value;
}

} // namespace

const std::uint8_t* Edge_chain_decoder::decode(const std::uint8_t* at, const std::uint8_t* end,
    std::vector<Slot>& slots, std::vector<std::int32_t>& junctions) const
{
    slots.clear();
    junctions.clear();
    if (end - at < 4)
        inconsistent();
    at += 4; // the edge slot

    // Element codes, four per byte, until code 3. The high bits left in the
    // last code's byte give K when they are not 0.
    std::int64_t opens = 0;
    std::int64_t closes = 0;
    std::int32_t spare = 0;
    for (bool last = false; !last;) {
        if (at >= end)
            inconsistent();
        const std::uint8_t byte = *at++;
        for (int shift = 0; shift < 8; shift += 2) {
            // Codes are taken from the low bits up, and code 3 is an element too: byte 0x2C holds
            // codes 0 and 3, so two slots, and leaves spare 2.
            const int code = byte >> shift & 0x03;
            slots.push_back({ 0, code == 1, code == 2 });
            opens += code == 1;
            closes += code == 2;
            if (code == 3) {
                last = true;
                spare = byte >> (shift + 2);
                break;
            }
        }
    }
    std::int64_t positions;
    if (spare != 0) {
        // Only the highest set bit counts: spare 2 has length 2, so K is 3.
        positions = bit_length(static_cast<std::uint32_t>(spare)) + 1;
    } else {
        std::int32_t extra;
        at = read_checked(at, end, extra);
        positions = 2 + std::int64_t(extra);
    }
    const std::int64_t elements = static_cast<std::int64_t>(slots.size());
    if (opens != closes)
        inconsistent();
    // K positions give K - 1 slots and each open adds one. With K = 3 and no opens, two elements
    // fill both slots and no bitmap follows.
    const std::int64_t slot_count = positions - 1 + opens;
    const std::int64_t gaps = slot_count - elements;
    // K junctions and C EIDs take a byte each at least.
    if (gaps < 0 || positions + elements > end - at)
        inconsistent();

    if (gaps > 0) {
        const std::int64_t bitmap_bytes = (slot_count + 7) / 8;
        if (bitmap_bytes > end - at)
            inconsistent();
        std::vector<Slot> coded;
        coded.swap(slots);
        std::int64_t placed_gaps = 0;
        std::size_t next = 0;
        for (std::int64_t i = 0; i < slot_count; ++i) {
            // A set bit is a gap, a clear one takes the next coded element. Too few set bits run
            // out of elements; too many fail the count after the loop.
            if (at[i / 8] >> (i % 8) & 1) {
                slots.push_back({ -1, false, false });
                ++placed_gaps;
            } else if (next < coded.size()) {
                slots.push_back(coded[next++]);
            } else {
                inconsistent();
            }
        }
        if (placed_gaps != gaps)
            inconsistent();
        at += bitmap_bytes;
    }

    // The pointers stay valid because slots no longer grows. Gaps keep their -1 and have no stored
    // number.
    std::vector<std::int32_t*> list;
    for (Slot& slot : slots)
        if (slot.eid >= 0) {
            at = read_checked(at, end, slot.eid);
            list.push_back(&slot.eid);
        }
    undo_largest_value_delta(list);
    junctions.resize(static_cast<std::size_t>(positions));
    list.clear();
    for (std::int32_t& junction : junctions) {
        at = read_checked(at, end, junction);
        list.push_back(&junction);
    }
    undo_largest_value_delta(list);
    if ((positions - 2) * 4 > end - at)
        inconsistent();
    return at;
}

} // namespace Vexa_runtimecore::Geodatabase
