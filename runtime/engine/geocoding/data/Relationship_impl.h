#pragma once

#include "geocoding/common/Memory_consumer_proxy.h"
#include "geocoding/data/field_map.h"
#include "geocoding/search/Relationship.h"
#include "geocoding/storage/Compressed_storage_uint32.h"

#include <memory>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// A forward relationship part (".REL", ".WDR", ".STR"): for each key the
// list of ids that have it, in one compressed storage whose value 0 is the
// key count K, value 1 + k the position of key k's list, and at that
// position the list's length followed by its coded ids (Comp_id_enum).
class Relationship_impl : public Relationship, public Memory_consumer_proxy
{
public:
    static constexpr std::uint32_t max_cached_blocks = 1000;

    // From the part's stream at its start: a skipped value, the field
    // count, the stored field numbers, then the id-list storage from the
    // next byte. A field number outside `map`, a field count or key count
    // beyond the part throw Unsupported_file_format_exception; a failed load
    // leaves the relationship as it was.
    void load(std::shared_ptr<Bit_stream> bits, const Field_map& map);

    std::uint32_t key_count() override { return key_count_; }
    // A key at or past key_count() gives an empty list. A list whose
    // position or length reaches past the storage throws
    // Unsupported_file_format_exception.
    std::shared_ptr<Search_browser> ids(std::uint32_t key) override;
    std::uint32_t field_count() override { return static_cast<std::uint32_t>(fields_.size()); }
    std::uint32_t field_position(std::uint32_t i) override;

    Memory_consumer* get_inner_consumer() override { return &lists_; }
    std::uint64_t get_own_size() override { return 152 + 4 * std::uint64_t(fields_.size()); }

private:
    std::shared_ptr<Bit_stream> bits_;
    Compressed_storage_uint32 lists_;
    std::uint32_t key_count_ = 0;
    std::vector<std::uint32_t> fields_;
};

} // namespace Vexa_runtimecore::Geocoding
