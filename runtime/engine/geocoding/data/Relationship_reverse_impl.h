#pragma once

#include "geocoding/common/Memory_consumer.h"
#include "geocoding/data/Relationship_reverse.h"
#include "geocoding/data/field_map.h"
#include "geocoding/storage/Compressed_storage_string.h"
#include "geocoding/storage/Compressed_storage_uint32.h"
#include "geocoding/storage/Compressed_storage_uint64.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// The reverse relationship part (".REV"): a column store with one
// compressed storage per column, 32-bit numbers, 64-bit numbers or texts.
// Its memory is its columns'; a cache size is shared equally among them.
class Relationship_reverse_impl : public Relationship_reverse, public Memory_consumer
{
public:
    enum Column_type : std::uint8_t { uint32_column = 0, uint64_column = 1, text_column = 2 };
    static constexpr std::uint32_t max_cached_blocks = 2000;

    // From the part's stream: a skipped value, the column count N, the
    // stored field numbers, the row count, N again (else std::runtime_error
    // "Invalid file"), the column types (a low byte other than 0, 1 or 2:
    // std::runtime_error "Invalid file format") and the columns' byte
    // offsets. A field number outside `map`, counts beyond the part or a
    // column holding fewer values than the row count throw
    // Unsupported_file_format_exception. A failed load leaves the
    // relationship as it was.
    void load(std::shared_ptr<Bit_stream> bits, const Field_map& map);

    bool get_text(std::uint32_t row, std::uint32_t column, std::u16string& text) override;
    bool get_uint64(std::uint32_t row, std::uint32_t column, std::uint64_t& value) override;
    bool get_uint32(std::uint32_t row, std::uint32_t column, std::uint32_t& value) override;
    std::uint32_t column_count() override { return static_cast<std::uint32_t>(columns_.size()); }
    std::uint32_t row_count() override { return row_count_; }
    std::uint32_t field_position(std::uint32_t column) override;

    std::uint64_t get_fixed_size() override;
    std::uint64_t get_max_cache_size() override;
    std::uint64_t get_cache_size() override;
    std::uint64_t get_min_cache_size() override;
    // bytes / N to each column; returns the sum of what the columns set (0
    // without columns).
    std::uint64_t set_cache_size(std::uint64_t bytes) override;
    void attach(std::uint32_t index, Memory_manager* manager) override;

private:
    struct Column
    {
        std::uint32_t field = 0;
        Column_type type = uint32_column;
        // Only the storage of the column's type is loaded.
        std::unique_ptr<Compressed_storage_uint32> numbers32;
        std::unique_ptr<Compressed_storage_uint64> numbers64;
        std::unique_ptr<Compressed_storage_string> texts;
        Memory_consumer& consumer() const;
    };
    const Column* column_at(std::uint32_t row, std::uint32_t column) const;
    template <typename Figure>
    std::uint64_t sum_over_columns(Figure figure) const;

    std::shared_ptr<Bit_stream> bits_;
    std::uint32_t row_count_ = 0;
    std::vector<Column> columns_;
};

} // namespace Vexa_runtimecore::Geocoding
