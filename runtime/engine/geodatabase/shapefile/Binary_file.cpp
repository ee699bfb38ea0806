/*
 * Serves reads from one buffer, which holds either the whole file or the latest read-ahead, and
 * falls back to pread for ranges outside it. open starts by closing whatever was open, and a
 * failed open leaves the object closed. Reading changes the buffer and the run counter, so threads
 * must not share an object without a lock.
 */
#include "geodatabase/shapefile/Binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Vexa_runtimecore::Geodatabase::Shape_file {

namespace {

constexpr std::int64_t block_capacity = 64 * 1024;

} // namespace

bool Binary_file::open(const std::string& path, bool whole)
{
    close();
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status
    {
    };
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    size_ = static_cast<std::int64_t>(status.st_size);
    if (whole && size_ <= largest_whole) {
        block_.resize(static_cast<std::size_t>(size_));
        if (!read_direct(0, block_.data(), size_)) {
            close();
            return false;
        }
        block_size_ = size_;
    }
    return true;
}

void Binary_file::close()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    size_ = 0;
    block_.clear();
    block_.shrink_to_fit();
    block_offset_ = block_size_ = 0;
    next_offset_ = -1;
    sequential_reads_ = 0;
}

bool Binary_file::read_direct(std::int64_t offset, void* bytes, std::int64_t size) const
{
    auto* out = static_cast<std::uint8_t*>(bytes);
    while (size > 0) {
        const ssize_t got = pread(descriptor_, out, static_cast<std::size_t>(size), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // The file shrank since it was opened, or cannot be read.
        if (got <= 0)
            return false;
        out += got;
        offset += got;
        size -= got;
    }
    return true;
}

bool Binary_file::read_at(std::int64_t offset, void* bytes, std::int64_t size)
{
    // Written as size_ - offset because offset + size could overflow for a huge size.
    if (descriptor_ < 0 || offset < 0 || size < 0 || offset > size_ || size > size_ - offset)
        return false;
    if (size == 0)
        return true;
    sequential_reads_ = offset == next_offset_ ? sequential_reads_ + 1 : 0;
    next_offset_ = offset + size;
    if (offset >= block_offset_ && offset + size <= block_offset_ + block_size_) {
        std::memcpy(bytes, block_.data() + (offset - block_offset_), static_cast<std::size_t>(size));
        return true;
    }
    // Three reads of 100 bytes at 0, 100 and 200 count 0, 1 and 2, so the third fills the block
    // from 200 on. Reads above 32768 bytes bypass it.
    if (sequential_reads_ < 2 || size > block_capacity / 2)
        return read_direct(offset, bytes, size);
    block_.resize(static_cast<std::size_t>(block_capacity));
    const std::int64_t fill = std::min(block_capacity, size_ - offset);
    if (!read_direct(offset, block_.data(), fill)) {
        // The failed read may have overwritten part of the block, so its old range must no longer
        // be served.
        block_size_ = 0;
        return false;
    }
    block_offset_ = offset;
    block_size_ = fill;
    std::memcpy(bytes, block_.data(), static_cast<std::size_t>(size));
    return true;
}

} // namespace Vexa_runtimecore::Geodatabase::Shape_file
