/*
 * Serves reads of one section from its mapped head or, beyond that, from a stream. The header's
 * inline getters settle the mapped case and pass the rest to the functions here, which check the
 * request against the section size before reading. Offsets are relative to the section until the
 * mapping or read_stream turns them into file positions. close takes no lock, so it must not
 * overlap a read.
 */
#include "network_analyst/index/File_section.h"

#include "network_analyst/index/little_endian.h"

#include "geodatabase/errors/Geodatabase_exception.h"

#include <cstring>

namespace Vexa_runtimecore::Geodatabase {

namespace {

[[noreturn]] void corrupt(const char* operation)
{
    throw Transportation_network_corrupt_exception(operation);
}

} // namespace

void File_section::open(const std::string& path, std::int64_t offset, std::int64_t size, std::int64_t mapped_length)
{
    // Reopening needs this: the mapping refuses to open while it still holds a file.
    close();
    offset_ = offset;
    size_ = size;
    mapped_length_ = mapped_length < size ? mapped_length : size;
    // A length of 0 would make the mapping run to the end of the file, so it is not passed on.
    if (mapped_length_ > 0)
        data_ = mapping_.open(path, offset, mapped_length_);
    if (mapped_length_ >= size_)
        return;
    stream_.open(path, std::ios::binary);
    if (!stream_)
        throw Transportation_network_file_open_exception("Network_index::File_section::open");
}

void File_section::close() noexcept
{
    mapping_.close();
    data_ = nullptr;
    if (stream_.is_open())
        stream_.close();
    stream_.clear();
    offset_ = size_ = mapped_length_ = 0;
}

void File_section::read_stream(
    std::int64_t offset, std::int64_t length, std::uint8_t* into, const char* operation) const
{
    // Readers share the stream's one position, so seek and read form a single step under the lock.
    // The state is cleared first because a failure left by an earlier read would make this one
    // fail too.
    std::lock_guard<std::mutex> guard(lock_);
    stream_.clear();
    stream_.seekg(offset_ + offset);
    stream_.read(reinterpret_cast<char*>(into), length);
    if (!stream_ || stream_.gcount() != length)
        throw Transportation_network_file_io_exception(operation);
}

const std::uint8_t* File_section::get_unmapped_data(
    std::int64_t offset, std::int64_t length, std::vector<std::uint8_t>& scratch) const
{
    if (offset < 0 || length < 0 || offset > size_)
        corrupt("Network_index::File_section::get_data");
    if (length > size_ - offset)
        length = size_ - offset;
    // The cut can bring a request back into the mapping: with 100 bytes all mapped, 20 bytes at 90
    // become 10. A request that crosses the mapped end is read whole from the stream.
    if (offset + length <= mapped_length_)
        return data_ + offset;
    if (scratch.size() < static_cast<std::size_t>(length))
        scratch.resize(static_cast<std::size_t>(length));
    read_stream(offset, length, scratch.data(), "Network_index::File_section::get_data");
    return scratch.data();
}

std::int32_t File_section::get_unmapped_value(std::int64_t index) const
{
    // The size test is needed beside the index test: for a 2-byte section (2 - 4) / 4 truncates to
    // 0, which would admit index 0.
    if (index < 0 || index > (size_ - 4) / 4 || size_ < 4)
        corrupt("Network_index::File_section::get_value");
    const std::int64_t at = 4 * index;
    std::uint8_t bytes[4];
    if (at + 4 <= mapped_length_)
        std::memcpy(bytes, data_ + at, 4);
    else
        read_stream(at, 4, bytes, "Network_index::File_section::get_value");
    return little_endian::read_int32(bytes);
}

std::uint8_t File_section::get_byte_value(std::int64_t index) const
{
    if (index < 0 || index >= size_)
        corrupt("Network_index::File_section::get_value");
    if (index < mapped_length_)
        return data_[index];
    std::uint8_t byte;
    read_stream(index, 1, &byte, "Network_index::File_section::get_value");
    return byte;
}

std::int64_t File_section::find_value(std::int64_t count, std::int32_t key) const
{
    // Both bounds are inclusive, so a count of 0 gives -1 without a read. Among equal keys the one
    // probed first is returned.
    std::int64_t low = 0;
    std::int64_t high = count - 1;
    while (low <= high) {
        const std::int64_t middle = low + (high - low) / 2;
        const std::int32_t value = get_value(middle);
        if (value == key)
            return middle;
        if (value < key)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

} // namespace Vexa_runtimecore::Geodatabase
