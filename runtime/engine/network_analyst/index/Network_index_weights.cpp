// The weight accessors of the network index reader.

#include "network_analyst/index/Network_index.h"
#include "network_analyst/index/invalid_index_argument.h"

#include "geodatabase/errors/Geodatabase_exception.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Kept out of line, so that the throw does not swell weight_codec, which is inlined into the
// readers below.
[[noreturn, gnu::noinline, gnu::cold]] void record_cut()
{
    throw Transportation_network_corrupt_exception("Network_index::File_section::get_data");
}

// The constant kind of the family that decodes each kind (none: -1), so that
// a read checks its family with one look-up.
constexpr std::int32_t family_of_kind[] = { -1, Weight_codec::constant_bool, Weight_codec::constant_int,
    Weight_codec::constant_float, Weight_codec::constant_double, Weight_codec::constant_bool,
    Weight_codec::constant_int, Weight_codec::constant_int, Weight_codec::constant_float, Weight_codec::constant_double,
    Weight_codec::constant_int, Weight_codec::constant_float, Weight_codec::constant_double,
    Weight_codec::constant_double, Weight_codec::constant_double };

// The range test comes first because it guards the table look-up, and it also shuts out the
// constant kinds, which have no record to read. The table must follow the order of
// Weight_codec::Kind entry by entry.
bool stored_in_family(std::int32_t kind, std::int32_t constant_kind)
{
    return kind > Weight_codec::constant_double && kind <= Weight_codec::linear
        && family_of_kind[kind] == constant_kind;
}

} // namespace

// The common front of the four typed readers: it checks the arguments, finds the codec and points
// record at the element's bytes, or leaves it null when the weight is a constant. Families are not
// converted into each other, so asking for an int from a float weight throws.
inline const Weight_codec& Network_index::weight_codec(Weight_set& set, std::int32_t eid, std::int32_t weight,
    std::int32_t constant_kind, const std::uint8_t*& record, const char* operation)
{
    if (eid < 1 || eid > set.element_count || weight < 0 || weight >= static_cast<std::int32_t>(set.codecs->size()))
        throw_invalid_index_argument(operation);
    const Weight_codec& codec = (*set.codecs)[weight];
    record = nullptr;
    // A constant of the wanted family is answered before any section is touched.
    if (codec.kind == constant_kind)
        return codec;
    if (!stored_in_family(codec.kind, constant_kind))
        throw_invalid_index_argument(operation);
    const File_section& section = (*sections_)[set.section];
    // Records have a fixed size and EIDs start at 1: with 6 bytes per record, EID 3 starts at byte
    // 12. The product is formed in 64 bits, since size times count can exceed 32.
    const std::int64_t offset = std::int64_t(set.record_size) * (eid - 1);
    // A record cut by the section end is corrupt data, not a short read.
    if (offset + set.record_size > section.size())
        record_cut();
    // The offset is checked: a mapped record needs no further test.
    record = offset + set.record_size <= section.mapped_length()
        ? section.mapped_data() + offset
        : section.get_data(offset, set.record_size, set.scratch);
    return codec;
}

// A null record is the sign for a constant, so the codec's own value is returned. The record is
// decoded before returning and its pointer is not kept, which matters because set.scratch serves
// the next read of the same set as well.
bool Network_index::get_bool(Weight_set& set, std::int32_t eid, std::int32_t weight, const char* operation)
{
    const std::uint8_t* record;
    const Weight_codec& codec = weight_codec(set, eid, weight, Weight_codec::constant_bool, record, operation);
    return record ? codec.decode_bool(record) : codec.constant_bool_value;
}

// Serves constants, single bytes, full 32-bit values and table indexes alike; decode_int gets the
// bytes of the whole record, not of the weight alone.
std::int32_t Network_index::get_int(Weight_set& set, std::int32_t eid, std::int32_t weight, const char* operation)
{
    const std::uint8_t* record;
    const Weight_codec& codec = weight_codec(set, eid, weight, Weight_codec::constant_int, record, operation);
    return record ? codec.decode_int(record) : codec.constant_int_value;
}

// Takes weights of the float family only; a double weight is refused, not narrowed.
float Network_index::get_float(Weight_set& set, std::int32_t eid, std::int32_t weight, const char* operation)
{
    const std::uint8_t* record;
    const Weight_codec& codec = weight_codec(set, eid, weight, Weight_codec::constant_float, record, operation);
    return record ? codec.decode_float(record) : codec.constant_float_value;
}

// The widest family: besides plain doubles and table indexes it takes the two 16-bit kinds,
// scaled_half and linear.
double Network_index::get_double(Weight_set& set, std::int32_t eid, std::int32_t weight, const char* operation)
{
    const std::uint8_t* record;
    const Weight_codec& codec = weight_codec(set, eid, weight, Weight_codec::constant_double, record, operation);
    return record ? codec.decode_double(record) : codec.constant_double_value;
}

// Defines the bool, int, float and double accessors of one element kind. The argument is pasted
// into both the method name and the Weight_set member, so it must match a member such as
// junction_weights_; it also forms the operation name given to the exception.
#define VEXA_WEIGHT_ACCESSORS(element)                                                                                 \
    bool Network_index::get_##element##_bool(std::int32_t eid, std::int32_t weight)                                    \
    {                                                                                                                  \
        return get_bool(element##_weights_, eid, weight, "Network_index::get_" #element "_bool");                      \
    }                                                                                                                  \
    std::int32_t Network_index::get_##element##_int(std::int32_t eid, std::int32_t weight)                             \
    {                                                                                                                  \
        return get_int(element##_weights_, eid, weight, "Network_index::get_" #element "_int");                        \
    }                                                                                                                  \
    float Network_index::get_##element##_float(std::int32_t eid, std::int32_t weight)                                  \
    {                                                                                                                  \
        return get_float(element##_weights_, eid, weight, "Network_index::get_" #element "_float");                    \
    }                                                                                                                  \
    double Network_index::get_##element##_double(std::int32_t eid, std::int32_t weight)                                \
    {                                                                                                                  \
        return get_double(element##_weights_, eid, weight, "Network_index::get_" #element "_double");                  \
    }
// Each use defines four methods, which must be declared under the same names in Network_index.
VEXA_WEIGHT_ACCESSORS(junction)
VEXA_WEIGHT_ACCESSORS(edge)
VEXA_WEIGHT_ACCESSORS(turn)
#undef VEXA_WEIGHT_ACCESSORS

} // namespace Vexa_runtimecore::Geodatabase
