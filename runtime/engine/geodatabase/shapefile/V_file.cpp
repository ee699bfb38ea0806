/*
 * Opens a record file, works out how many records it can really supply, and hands out their
 * contents one at a time. Opening keeps the header, the record count, and either a fixed record
 * size or an open index. Locating a record turns its number into an offset by one of those two
 * ways, checks it against the file size and leaves the position, and for indexed records the
 * bytes, in the object. The two content readers rely on that state, so a record must be located
 * first, and locating another one replaces it.
 */
#include "geodatabase/shapefile/V_file.h"

#include "geodatabase/shapefile/shapefile_bytes.h"
#include "geodatabase/shapefile/sidecar_path.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Vexa_runtimecore::Geodatabase::Shape_file {

namespace {

constexpr std::int64_t header_size = 100;

[[noreturn]] void fail(const char* text)
{
    throw std::runtime_error(text);
}

// Keeps the count from 0 to the largest int32. A stored length shorter than the header gives a
// negative quotient: a length of 0 makes (0 - 100) / 8 = -12, which becomes 0 records.
std::int32_t clamp_count(std::int64_t count)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

bool V_file::open(const std::string& path, bool main_whole)
{
    close();
    if (!main_.open(path, main_whole) || !main_.read_at(0, header_.data(), header_size)) {
        close();
        return false;
    }
    for (std::size_t i = 0; i < words_.size(); ++i)
        words_[i] = read_big_int32(header_.data() + 4 * i);
    if (words_[0] < 9991 || words_[0] > 9994) {
        close();
        return false;
    }
    // The header's file length counts 16-bit words; the records that count
    // promises are taken only as far as the files hold them.
    if (words_[2] > 0) {
        // With 16 in this word each record is 32 bytes, so record 3 starts at 100 + 3 * 32 = 196.
        fixed_size_ = 2 * std::int64_t(words_[2]);
        const std::int64_t length = std::min<std::int64_t>(2 * std::int64_t(words_[6]), main_.size());
        record_count_ = clamp_count((length - header_size) / fixed_size_);
        return true;
    }
    std::array<std::uint8_t, header_size> index_header {};
    if (!index_.open(find_index_file(path), true) || !index_.read_at(0, index_header.data(), header_size)) {
        close();
        return false;
    }
    // Byte 24 is word 6 of the index's own header, its length in 16-bit words. A value of 150
    // means 300 bytes, so (300 - 100) / 8 = 25 records, or fewer if the file on disk is shorter.
    const std::int64_t length
        = std::min<std::int64_t>(2 * std::int64_t(read_big_int32(index_header.data() + 24)), index_.size());
    record_count_ = clamp_count((length - header_size) / 8);
    return true;
}

void V_file::close()
{
    main_.close();
    index_.close();
    header_ = {};
    words_ = {};
    record_count_ = 0;
    fixed_size_ = 0;
    content_offset_ = 0;
    record_.clear();
    record_.shrink_to_fit();
    record_loaded_ = false;
}

std::int32_t V_file::locate_record(std::int32_t index)
{
    if (index < 0 || index >= record_count_)
        fail("Shape_file::V_file invalid record number in get binary geometry.");
    std::int64_t offset = 0;
    std::int64_t length = 0;
    if (fixed_size_ > 0) {
        offset = header_size + std::int64_t(index) * fixed_size_;
        length = fixed_size_;
    } else {
        std::uint8_t entry[8];
        if (index_.read_at(header_size + 8 * std::int64_t(index), entry, 8)) {
            offset = 2 * std::int64_t(read_big_int32(entry));
            length = 2 * std::int64_t(read_big_int32(entry + 4));
        }
    }
    if (offset < 0 || offset > main_.size())
        fail("Shape_file::V_file invalid file position in get binary geometry.");
    // Cleared before the later checks can throw, so that after such a failure located_content
    // answers null and not the bytes of the record located before.
    record_loaded_ = false;
    if (fixed_size_ > 0) {
        if (length > main_.size() - offset || length > std::numeric_limits<std::int32_t>::max())
            fail("Shape_file::V_file invalid record header.");
        content_offset_ = offset;
        return static_cast<std::int32_t>(length);
    }
    // A record that fits in the file is read whole, header and content in
    // one read; otherwise its header alone tells what is wrong.
    const bool fits = length >= 0 && length <= main_.size() - offset - 8;
    // Reading just the 8 header bytes when the length does not fit lets the two checks below run
    // first, so a wrong record number or a deleted record is reported as such and not as an
    // invalid header.
    record_.resize(static_cast<std::size_t>(fits ? 8 + length : 8));
    record_loaded_ = false;
    if (!main_.read_at(offset, record_.data(), std::int64_t(record_.size())))
        fail("Shape_file::V_file invalid record header.");
    const std::uint8_t* record_header = record_.data();
    // Stored record numbers start at 1, so index 0 must find 1 here. The sum is made in 64 bits so
    // that it cannot overflow.
    if (read_big_int32(record_header) != std::int64_t(index) + 1)
        fail("Shape_file::V_file record numbers do not match.");
    if (2 * std::int64_t(read_big_int32(record_header + 4)) <= 0)
        fail("Record deleted");
    // The index's length is the one used; it must fit in what follows.
    if (length < 0 || length > main_.size() - offset - 8 || length > std::numeric_limits<std::int32_t>::max())
        fail("Shape_file::V_file invalid record header.");
    // Skips the 8-byte record header, so that a read from the file starts at the same byte as the
    // copy held in memory.
    content_offset_ = offset + 8;
    record_loaded_ = true;
    return static_cast<std::int32_t>(length);
}

const std::uint8_t* V_file::located_content() const
{
    return record_loaded_ ? record_.data() + 8 : nullptr;
}

bool V_file::read_content(void* bytes, std::int32_t length)
{
    // The subtraction cannot wrap, because record_loaded_ is set only once record_ holds at least
    // the 8 header bytes.
    if (record_loaded_ && std::size_t(length) <= record_.size() - 8) {
        std::memcpy(bytes, record_.data() + 8, static_cast<std::size_t>(length));
        return true;
    }
    return main_.read_at(content_offset_, bytes, length);
}

} // namespace Vexa_runtimecore::Geodatabase::Shape_file
