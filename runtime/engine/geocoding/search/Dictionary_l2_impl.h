#pragma once

#include "geocoding/common/Memory_consumer_proxy.h"
#include "geocoding/search/Dictionary_l2.h"
#include "geocoding/storage/Sparse_array.h"

#include <functional>
#include <memory>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// A level-2 dictionary over a sparse array of the locator data.
class Dictionary_l2_impl : public Dictionary_l2, public Memory_consumer_proxy
{
public:
    // Maps a dictionary number of the file to the locator's numbering.
    using Number_map = std::function<std::uint32_t(std::uint32_t)>;

    // From a ".L2D" part's stream at its start: a skipped value, the header
    // value, the column count and the columns' dictionary numbers, then the
    // sparse array. A column count beyond what the stream holds, or one the
    // sparse array's tuples cannot have, throws
    // Unsupported_file_format_exception.
    void load(std::shared_ptr<Bit_stream> bits, const Number_map& map_number, bool in_memory);

    bool collect_rows(const std::vector<std::uint32_t>& tuple, std::vector<std::uint32_t>& rows) override;
    bool find_tuple(const std::vector<std::uint32_t>& key_ids, std::uint32_t& position) override;
    std::uint32_t column_count() const override { return static_cast<std::uint32_t>(columns_.size()); }
    std::uint32_t column_dictionary(std::uint32_t column) const override;
    std::uint32_t header_value() const override { return header_value_; }

    Memory_consumer* get_inner_consumer() override { return &combinations_; }
    std::uint64_t get_own_size() override { return 104 + 4 * std::uint64_t(columns_.size()); }

private:
    Sparse_array combinations_;
    std::vector<std::uint32_t> columns_;
    std::uint32_t header_value_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
