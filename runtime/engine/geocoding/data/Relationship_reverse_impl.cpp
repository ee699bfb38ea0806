/*
 * Reads a table stored by columns, where each column has its own compressed storage for one kind
 * of value. load reads the header, then the types and offsets, then opens the columns, and
 * replaces the members only after all of them have passed. The getters share one range check and
 * pick the storage by which pointer is set. The memory calls go through the same columns, adding
 * up their figures or passing settings on to them.
 */
#include "geocoding/data/Relationship_reverse_impl.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/storage/Bit_stream.h"

#include <charconv>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

namespace {

std::u16string decimal_digits(std::uint64_t value)
{
    // The largest 64-bit value, 18446744073709551615, has 20 digits, so the conversion always
    // fits. to_chars writes no terminator, which is why the string is built from the end pointer.
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::u16string(digits, end);
}

} // namespace

// Relies on load having set exactly one of the three pointers; texts is dereferenced unchecked as
// the last choice.
Memory_consumer& Relationship_reverse_impl::Column::consumer() const
{
    if (numbers32)
        return *numbers32;
    if (numbers64)
        return *numbers64;
    return *texts;
}

void Relationship_reverse_impl::load(std::shared_ptr<Bit_stream> bits, const Field_map& map)
{
    bits->skip_bits(32);
    const std::uint32_t count = bits->read_uint32();
    const std::vector<std::uint32_t> fields = read_field_positions(*bits, count, map);
    const std::uint32_t rows = bits->read_uint32();
    // The repeated count guards against a header read out of step, before the count is used to
    // size anything further.
    if (bits->read_uint32() != count)
        throw std::runtime_error("Invalid file");
    // The types and the offsets.
    if (std::uint64_t(count) * 64 > bits->remaining_bits())
        throw Unsupported_file_format_exception();
    // Each column has a 32-bit type and a 32-bit offset still to come, hence the 64 bits above.
    // Checking that first keeps a damaged count from causing a huge allocation, and the 64-bit
    // product cannot overflow.
    std::vector<Column> columns(count);
    for (std::uint32_t c = 0; c < count; ++c) {
        // The upper three bytes are ignored: 0x00000102 is read as type 2, a text column.
        const std::uint32_t type = bits->read_uint32() & 0xFF;
        if (type > text_column)
            throw std::runtime_error("Invalid file format");
        columns[c].field = fields[c];
        columns[c].type = static_cast<Column_type>(type);
    }
    // The offsets lie one after another behind the types, so all are read before any column's
    // storage is loaded from the same stream.
    std::vector<std::uint32_t> offsets(count);
    for (auto& offset : offsets)
        offset = bits->read_uint32();
    for (std::uint32_t c = 0; c < count; ++c) {
        Column& column = columns[c];
        // Holds the number of values the column's storage reports. Having at least rows of them is
        // what lets the getters check a row against row_count_ alone.
        std::uint32_t size = 0;
        switch (column.type) {
        case uint32_column:
            column.numbers32 = std::make_unique<Compressed_storage_uint32>();
            column.numbers32->load(bits, offsets[c], max_cached_blocks);
            size = column.numbers32->size();
            break;
        case uint64_column:
            column.numbers64 = std::make_unique<Compressed_storage_uint64>();
            column.numbers64->load(bits, offsets[c], max_cached_blocks);
            size = column.numbers64->size();
            break;
        case text_column:
            column.texts = std::make_unique<Compressed_storage_string>();
            column.texts->load(bits, offsets[c], max_cached_blocks);
            size = column.texts->size();
            break;
        }
        // Rows past the column's end would read outside it.
        if (size < rows)
            throw Unsupported_file_format_exception();
    }
    // Nothing below can fail halfway, so the stream, row count and columns change together.
    bits_ = std::move(bits);
    row_count_ = rows;
    columns_ = std::move(columns);
}

const Relationship_reverse_impl::Column* Relationship_reverse_impl::column_at(
    std::uint32_t row, std::uint32_t column) const
{
    if (row >= row_count_ || column >= columns_.size())
        return nullptr;
    // The pointer stays valid until a later load replaces columns_.
    return &columns_[column];
}

bool Relationship_reverse_impl::get_text(std::uint32_t row, std::uint32_t column, std::u16string& text)
{
    const Column* found = column_at(row, column);
    if (!found)
        return false;
    // Texts are copied as stored, while numbers of either width are written as decimal digits: 42
    // becomes "42".
    if (found->texts) {
        found->texts->get(row, text);
    } else if (found->numbers64) {
        std::uint64_t value = 0;
        found->numbers64->get(row, value);
        text = decimal_digits(value);
    } else {
        std::uint32_t value = 0;
        found->numbers32->get(row, value);
        text = decimal_digits(value);
    }
    return true;
}

bool Relationship_reverse_impl::get_uint64(std::uint32_t row, std::uint32_t column, std::uint64_t& value)
{
    const Column* found = column_at(row, column);
    // A 32-bit column is refused rather than widened, so the caller has to know the column's
    // width.
    if (!found || !found->numbers64)
        return false;
    found->numbers64->get(row, value);
    return true;
}

bool Relationship_reverse_impl::get_uint32(std::uint32_t row, std::uint32_t column, std::uint32_t& value)
{
    const Column* found = column_at(row, column);
    if (!found || !found->numbers32)
        return false;
    found->numbers32->get(row, value);
    return true;
}

std::uint32_t Relationship_reverse_impl::field_position(std::uint32_t column)
{
    if (column >= columns_.size())
        throw std::out_of_range("field index is out of range");
    return columns_[column].field;
}

// Calls figure once per column. set_cache_size depends on this, because its figure changes the
// column as well as returning a number.
template <typename Figure>
std::uint64_t Relationship_reverse_impl::sum_over_columns(Figure figure) const
{
    std::uint64_t sum = 0;
    for (const Column& column : columns_)
        sum += figure(column.consumer());
    return sum;
}

std::uint64_t Relationship_reverse_impl::get_fixed_size()
{
    return sum_over_columns([](Memory_consumer& c) { return c.get_fixed_size(); });
}

std::uint64_t Relationship_reverse_impl::get_max_cache_size()
{
    return sum_over_columns([](Memory_consumer& c) { return c.get_max_cache_size(); });
}

std::uint64_t Relationship_reverse_impl::get_cache_size()
{
    return sum_over_columns([](Memory_consumer& c) { return c.get_cache_size(); });
}

std::uint64_t Relationship_reverse_impl::get_min_cache_size()
{
    return sum_over_columns([](Memory_consumer& c) { return c.get_min_cache_size(); });
}

std::uint64_t Relationship_reverse_impl::set_cache_size(std::uint64_t bytes)
{
    // Without columns the division below would be by zero.
    if (columns_.empty())
        return 0;
    // The division rounds down and the remainder is not handed out: 100 bytes over 3 columns gives
    // 33 each. The returned sum is what the columns report, which need not equal bytes.
    const std::uint64_t share = bytes / columns_.size();
    return sum_over_columns([share](Memory_consumer& c) { return c.set_cache_size(share); });
}

void Relationship_reverse_impl::attach(std::uint32_t index, Memory_manager* manager)
{
    // The columns all get the same index and manager, so to the manager they count under one
    // consumer index.
    for (const Column& column : columns_)
        column.consumer().attach(index, manager);
}

} // namespace Vexa_runtimecore::Geocoding
