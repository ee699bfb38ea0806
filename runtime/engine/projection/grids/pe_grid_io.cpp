/*
 * Reads grid files in two ways and turns raw bytes into numbers of either byte order. The stream
 * calls depend on the file position, while pe_grid_read_at goes past the stream to its descriptor.
 * The conversions copy through an unsigned word, so the bytes need no alignment.
 */
#include "projection/grids/pe_grid_io.h"

#include <cstring>
#include <sys/types.h>
#include <unistd.h>

std::int64_t pe_grid_file_length(std::FILE* file)
{
    // The position is put back afterwards, so reading in sequence can go on.
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const off_t end = ftello(file);
    if (fseeko(file, here, SEEK_SET) != 0)
        return -1;
    return end;
}

// A positioned read of the descriptor: no shared file position to move and
// no stream buffer to refill, so a node read costs one call and a file cut
// short is seen at once.
bool pe_grid_read_at(std::FILE* file, std::int64_t offset, void* buffer, std::size_t size)
{
    if (offset < 0)
        return false;
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        // pread may return fewer bytes than asked, so the loop goes on from done; 0 means end of
        // file and fails like an error.
        const ssize_t got = pread(fileno(file), bytes + done, size - done, static_cast<off_t>(offset + done));
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool pe_grid_read(std::FILE* file, void* buffer, std::size_t size)
{
    return std::fread(buffer, 1, size, file) == size;
}

std::uint32_t pe_grid_swap32(std::uint32_t word)
{
    // Reverses the four bytes: 0x0B000000 becomes 0x0000000B, which is 11.
    return ((word & 0xffu) << 24) | ((word & 0xff00u) << 8) | ((word >> 8) & 0xff00u) | (word >> 24);
}

std::uint64_t pe_grid_swap64(std::uint64_t word)
{
    // The halves change places as well: the swapped low half becomes the high one.
    return (static_cast<std::uint64_t>(pe_grid_swap32(static_cast<std::uint32_t>(word))) << 32)
        | pe_grid_swap32(static_cast<std::uint32_t>(word >> 32));
}

std::int32_t pe_grid_int32(const unsigned char* bytes, bool swap)
{
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    if (swap)
        word = pe_grid_swap32(word);
    std::int32_t value;
    std::memcpy(&value, &word, 4);
    return value;
}

float pe_grid_float(const unsigned char* bytes, bool swap)
{
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    // The swap is done on the integer, since unswapped bits held as a float could be a NaN that
    // changes when copied.
    if (swap)
        word = pe_grid_swap32(word);
    float value;
    std::memcpy(&value, &word, 4);
    return value;
}

double pe_grid_double(const unsigned char* bytes, bool swap)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    if (swap)
        word = pe_grid_swap64(word);
    double value;
    std::memcpy(&value, &word, 8);
    return value;
}

void pe_grid_swap_floats(float* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t word;
        std::memcpy(&word, values + i, 4);
        word = pe_grid_swap32(word);
        std::memcpy(values + i, &word, 4);
    }
}
