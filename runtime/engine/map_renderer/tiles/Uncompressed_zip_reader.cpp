/*
 * Parses a zip archive's directory once on open, then hands out streams that read stored entries
 * in place. Opening runs from the record at the archive's end back to the directory, whose entries
 * go into a name map and a list in archive order. Opening an entry takes a stream from the pool,
 * locates the data through the entry's local header on first use, and wraps the stream in a window
 * that returns it on destruction. One mutex guards the pool and the open state, and each entry has
 * its own for its lazily found data position, so a slow header read does not hold up the pool.
 */
#include "map_renderer/tiles/Uncompressed_zip_reader.h"

#include "common/streams/File_stream.h"
#include "map_renderer/tiles/leaves_its_root.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t zip64_locator_signature = 0x07064b50;
constexpr std::uint32_t zip64_end_signature = 0x06064b50;
constexpr std::uint32_t central_header_signature = 0x02014b50;
constexpr std::uint32_t local_header_signature = 0x04034b50;
constexpr std::size_t end_record_size = 22;
constexpr std::size_t zip64_locator_size = 20;
constexpr std::size_t zip64_end_size = 56;
constexpr std::size_t central_header_size = 46;
constexpr std::size_t local_header_size = 30;
// A 32-bit field holding this value says that the real one stands in a 64-bit ZIP64 field.
constexpr std::uint32_t escaped_32 = 0xFFFFFFFF;
constexpr std::uint16_t method_stored = 0;
constexpr std::uint16_t flag_encrypted = 1;

// Zip numbers are little-endian and may start at any address, so they are put together byte by
// byte: 34 12 gives 0x1234 whatever the machine's byte order or alignment rules.
std::uint16_t u16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t u32(const std::uint8_t* p)
{
    // Both halves are widened before the shift; a 16-bit value would be promoted to signed int,
    // and a high half of 0x8000 or more would then run into its sign bit.
    return static_cast<std::uint32_t>(u16(p)) | static_cast<std::uint32_t>(u16(p + 2)) << 16;
}

std::uint64_t u64(const std::uint8_t* p)
{
    return static_cast<std::uint64_t>(u32(p)) | static_cast<std::uint64_t>(u32(p + 4)) << 32;
}

// Exactly size bytes at offset, or false.
bool read_at(Common::Stream& stream, std::int64_t offset, void* buffer, std::size_t size)
{
    if (stream.seek(offset, 0) != offset)
        return false;
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        // The stream counts in signed 32 bits, so a larger request is split into pieces of at most
        // 2^30 bytes.
        const auto chunk = static_cast<std::int32_t>(std::min<std::size_t>(size - done, 1 << 30));
        const std::int32_t got = stream.read(out + done, chunk);
        // A short read just goes round again; an end of stream or an error before size bytes have
        // come fails the whole read, leaving the buffer partly filled.
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The ZIP64 values of a central header's extra field: those of its sizes
// and offset that the header escapes, in this order. False when an escaped
// value is missing.
bool read_zip64_extra(const std::uint8_t* extra, std::size_t length, std::uint64_t& size, std::uint64_t& compressed,
    std::uint64_t& offset)
{
    std::size_t at = 0;
    // The extra field is a chain of blocks, each a 2-byte id, a 2-byte length and that many bytes.
    // Fewer than 4 bytes left over at the end are ignored.
    while (at + 4 <= length) {
        const std::uint16_t id = u16(extra + at);
        const std::uint16_t data_size = u16(extra + at + 2);
        if (at + 4 + data_size > length)
            return false;
        if (id == 1) {
            const std::uint8_t* data = extra + at + 4;
            std::size_t used = 0;
            // The block holds only the escaped values, packed without gaps, so the position moves
            // on only for those. With size and compressed escaped and an offset of 1000, 16 bytes
            // are read and the offset stays 1000. The uncompressed size comes first here, while
            // the central header has the compressed one first.
            for (std::uint64_t* value : { &size, &compressed, &offset }) {
                if (*value != escaped_32)
                    continue;
                if (used + 8 > data_size)
                    return false;
                *value = u64(data + used);
                used += 8;
            }
            return true;
        }
        at += 4 + data_size;
    }
    // Without a ZIP64 block the header's own values must do, which holds only if none of them is
    // escaped.
    return size != escaped_32 && compressed != escaped_32 && offset != escaped_32;
}

} // namespace

// One file of the archive. The name, header offset and size are set while the directory is read;
// the data position is filled in by resolve, and a data_offset still at -1 once resolved is true
// marks an entry that cannot be read.
struct Uncompressed_zip_reader::Zip_entry
{
    std::string name;
    std::int64_t local_header_offset = 0;
    // From the central directory; the local header has the last word.
    std::int64_t size = 0;
    std::mutex mutex; // guards the resolution
    bool resolved = false;
    std::int64_t data_offset = -1;
    std::int64_t data_size = -1;
};

std::shared_ptr<Uncompressed_zip_reader> Uncompressed_zip_reader::create()
{
    return std::shared_ptr<Uncompressed_zip_reader>(new Uncompressed_zip_reader());
}

Uncompressed_zip_reader::~Uncompressed_zip_reader()
{
    close();
}

// Lower-cases ASCII letters only and leaves other bytes as they are: "Maps/L05.Bundle" becomes
// "maps\l05.bundle". Stored names and looked-up names both pass through here, so they must be
// changed together.
std::string Uncompressed_zip_reader::normalise_name(const std::string& name)
{
    std::string normalised = name;
    for (char& c : normalised) {
        if (c == '/')
            c = '\\';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return normalised;
}

bool Uncompressed_zip_reader::open(const std::string& path)
{
    // The path is captured by value because the opener is kept and called again whenever the pool
    // runs dry.
    return open(
        [path]() -> std::unique_ptr<Common::Stream> {
            auto file = std::make_unique<Common::File_stream>(path);
            if (!file->is_open())
                return nullptr;
            return file;
        },
        path);
}

bool Uncompressed_zip_reader::open(Stream_opener opener, const std::string& name)
{
    // Held while the directory is read, so a second thread opening the same reader waits and then
    // finds it open. The opener runs under this lock, here and in take_stream, so it must not call
    // back into this reader.
    std::lock_guard lock(m_mutex);
    if (m_open)
        return true;
    m_directory.clear();
    m_archive_order.clear();
    auto archive = opener ? opener() : nullptr;
    if (!archive || !read_directory(*archive)) {
        // A refusal may come halfway through the directory; the entries gathered so far are
        // dropped.
        m_directory.clear();
        m_archive_order.clear();
        return false;
    }
    // The stream that read the directory becomes the first one in the pool.
    m_pool.push(std::move(archive));
    m_opener = std::move(opener);
    m_path = name;
    m_open = true;
    return true;
}

bool Uncompressed_zip_reader::read_directory(Common::Stream& archive)
{
    const std::int64_t archive_size = archive.size();
    if (archive_size <= static_cast<std::int64_t>(end_record_size))
        return false;
    // The end record is looked for only in the last 22 bytes, so anything after it, such as an
    // archive comment, makes the signature check fail.
    const std::int64_t end_offset = archive_size - static_cast<std::int64_t>(end_record_size);
    std::uint8_t end[end_record_size];
    if (!read_at(archive, end_offset, end, sizeof end) || u32(end) != end_signature)
        return false;
    std::uint64_t count = u16(end + 10);
    std::uint64_t directory_size = u32(end + 12);
    std::uint64_t directory_offset = u32(end + 16);
    // The directory must lie before the record that describes it.
    std::int64_t directory_limit = end_offset;
    if (directory_offset == escaped_32) {
        const std::int64_t locator_offset = end_offset - static_cast<std::int64_t>(zip64_locator_size);
        std::uint8_t locator[zip64_locator_size];
        // Besides leaving room for the ZIP64 record, this keeps the unsigned subtraction below
        // from wrapping.
        if (locator_offset < static_cast<std::int64_t>(zip64_end_size)
            || !read_at(archive, locator_offset, locator, sizeof locator) || u32(locator) != zip64_locator_signature)
            return false;
        const std::uint64_t record_offset = u64(locator + 8);
        if (record_offset > static_cast<std::uint64_t>(locator_offset) - zip64_end_size)
            return false;
        std::uint8_t record[zip64_end_size];
        if (!read_at(archive, static_cast<std::int64_t>(record_offset), record, sizeof record)
            || u32(record) != zip64_end_signature)
            return false;
        count = u64(record + 32);
        directory_size = u64(record + 40);
        directory_offset = u64(record + 48);
        directory_limit = static_cast<std::int64_t>(record_offset);
    }
    // Compared by subtraction, since the sum of two 64-bit values from the file could wrap past
    // the limit. The count is bounded too: a directory of 100 bytes has room for at most 2 headers
    // of 46.
    if (directory_offset > static_cast<std::uint64_t>(directory_limit)
        || directory_size > static_cast<std::uint64_t>(directory_limit) - directory_offset
        || count > directory_size / central_header_size)
        return false;
    // Bounded by the archive's size, checked above.
    std::vector<std::uint8_t> directory(static_cast<std::size_t>(directory_size));
    if (!directory.empty()
        && !read_at(archive, static_cast<std::int64_t>(directory_offset), directory.data(), directory.size()))
        return false;
    // Must be set before the loop, which checks each entry against it; resolve uses it again
    // later.
    m_data_end = static_cast<std::int64_t>(directory_offset);

    std::size_t at = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        // Cannot wrap: at moves on only by record lengths already found to fit.
        if (directory.size() - at < central_header_size)
            return false;
        const std::uint8_t* header = directory.data() + at;
        if (u32(header) != central_header_signature)
            return false;
        const std::size_t name_length = u16(header + 28);
        const std::size_t extra_length = u16(header + 30);
        const std::size_t comment_length = u16(header + 32);
        const std::size_t record_length = central_header_size + name_length + extra_length + comment_length;
        if (directory.size() - at < record_length)
            return false;
        const std::uint16_t flags = u16(header + 8);
        const std::uint16_t method = u16(header + 10);
        std::uint64_t compressed = u32(header + 20);
        std::uint64_t size = u32(header + 24);
        std::uint64_t offset = u32(header + 42);
        const std::string name(reinterpret_cast<const char*>(header + central_header_size), name_length);
        // Advanced before any entry is skipped, so that continue lands on the next header.
        at += record_length;
        // A name that climbs out of the archive's tree names nothing a
        // cache may read: it is neither found nor opened.
        if (name.empty() || leaves_its_root(name))
            continue;
        // Tiles are read in place: a package with anything packed is no
        // tile package.
        if (method != method_stored || (flags & flag_encrypted) != 0)
            return false;
        if (!read_zip64_extra(header + central_header_size + name_length, extra_length, size, compressed, offset))
            return false;
        // The entry and its data lie before the directory; a stored entry
        // is as large as its data.
        const auto data_end = static_cast<std::uint64_t>(m_data_end);
        if (offset > data_end || compressed > data_end - offset || compressed != size)
            return false;
        auto entry = std::make_unique<Zip_entry>();
        entry->name = normalise_name(name);
        entry->local_header_offset = static_cast<std::int64_t>(offset);
        entry->size = static_cast<std::int64_t>(size);
        // Of entries whose normalised names are equal, such as "A/B" and "a\b", the first in the
        // archive wins; later ones are dropped and get no index either. The list's plain pointers
        // stay valid as the map grows, because the map owns each entry through its own allocation.
        const auto [placed, inserted] = m_directory.emplace(entry->name, std::move(entry));
        if (inserted)
            m_archive_order.push_back(placed->second.get());
    }
    return true;
}

bool Uncompressed_zip_reader::contains(const std::string& name) const
{
    std::lock_guard lock(m_mutex);
    return m_open && m_directory.count(normalise_name(name)) != 0;
}

bool Uncompressed_zip_reader::find_folder(const std::string& name, std::string& folder) const
{
    folder.clear();
    // With the leading separator, "conf.xml" matches "a\b\conf.xml" and gives "a\b", but does not
    // match "a\myconf.xml".
    const std::string ending = "\\" + normalise_name(name);
    std::lock_guard lock(m_mutex);
    for (const auto& [entry_name, entry] : m_directory) {
        if (entry_name.size() > ending.size()
            && entry_name.compare(entry_name.size() - ending.size(), ending.size(), ending) == 0) {
            folder = entry_name.substr(0, entry_name.size() - ending.size());
            break;
        }
    }
    return !folder.empty();
}

std::size_t Uncompressed_zip_reader::entry_count() const
{
    std::lock_guard lock(m_mutex);
    return m_archive_order.size();
}

std::unique_ptr<Common::Stream> Uncompressed_zip_reader::open_entry(const std::string& name)
{
    // The lock covers only the lookup; opening the entry locks the same non-recursive mutex again
    // to take a stream, and would deadlock if it were still held.
    Zip_entry* entry = nullptr;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_directory.find(normalise_name(name));
        if (!m_open || found == m_directory.end())
            return nullptr;
        entry = found->second.get();
    }
    return open_entry(*entry);
}

std::unique_ptr<Common::Stream> Uncompressed_zip_reader::open_entry(std::size_t index)
{
    Zip_entry* entry = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (!m_open || index >= m_archive_order.size())
            return nullptr;
        entry = m_archive_order[index];
    }
    return open_entry(*entry);
}

std::unique_ptr<Common::Stream> Uncompressed_zip_reader::open_entry(Zip_entry& entry)
{
    auto stream = take_stream();
    if (!stream)
        return nullptr;
    if (!resolve(entry, *stream)) {
        // The entry is at fault, not the stream, which goes back for other entries to use.
        give_back(std::move(stream));
        return nullptr;
    }
    // The window shares ownership of the reader, so the pool outlives every stream that has to
    // return to it. The position is read without the entry's lock because it no longer changes
    // once resolved.
    return std::make_unique<Pooled_zip_stream>(
        shared_from_this(), std::move(stream), entry.data_offset, entry.data_size);
}

// Finds where the entry's data starts and how long it is, once per entry. The outcome is
// remembered either way: after a failure later calls return false without reading again.
bool Uncompressed_zip_reader::resolve(Zip_entry& entry, Common::Stream& archive) const
{
    std::lock_guard lock(entry.mutex);
    if (entry.resolved)
        return entry.data_offset >= 0;
    entry.resolved = true;
    std::uint8_t header[local_header_size];
    // The subtraction is signed: when fewer than 30 bytes lie before the directory it goes
    // negative and the entry is refused.
    if (entry.local_header_offset > m_data_end - static_cast<std::int64_t>(local_header_size)
        || !read_at(archive, entry.local_header_offset, header, sizeof header) || u32(header) != local_header_signature)
        return false;
    // A writer that streams records the sizes after the data and leaves 0
    // here: such an entry reads as empty. ZIP64 sizes stand in the central
    // directory.
    const std::uint32_t compressed = u32(header + 18);
    const std::uint32_t size = u32(header + 22);
    if (compressed != size)
        return false;
    const std::int64_t data_size = size == escaped_32 ? entry.size : static_cast<std::int64_t>(size);
    // The name and extra lengths are taken from the local header, as its extra field may differ in
    // length from the central one. A header at 1000 with a 20-byte name and 8 extra bytes puts the
    // data at 1058.
    const std::int64_t data_offset = entry.local_header_offset
        + static_cast<std::int64_t>(local_header_size + u16(header + 26) + u16(header + 28));
    if (data_offset > m_data_end - data_size)
        return false;
    entry.data_offset = data_offset;
    entry.data_size = data_size;
    return true;
}

std::unique_ptr<Common::Stream> Uncompressed_zip_reader::take_stream()
{
    std::lock_guard lock(m_mutex);
    if (!m_open)
        return nullptr;
    // An idle stream is reused wherever it was left, as reads seek first. Only an empty pool calls
    // the opener, so the pool grows to the largest number of streams in use at once.
    if (!m_pool.empty()) {
        auto stream = std::move(m_pool.front());
        m_pool.pop();
        return stream;
    }
    return m_opener();
}

void Uncompressed_zip_reader::give_back(std::unique_ptr<Common::Stream> stream)
{
    std::lock_guard lock(m_mutex);
    // After a close the stream is not pooled but destroyed with the parameter.
    if (m_open)
        m_pool.push(std::move(stream));
}

void Uncompressed_zip_reader::close()
{
    std::lock_guard lock(m_mutex);
    while (!m_pool.empty())
        m_pool.pop();
    // The directory stays in place until the next open clears it; lookups are turned away by the
    // open flag.
    m_path.clear();
    m_open = false;
}

// The base is built first and gets the raw pointer before the stream is moved into the member; the
// move leaves the stream object where it is, so the pointer stays good.
Uncompressed_zip_reader::Pooled_zip_stream::Pooled_zip_stream(std::shared_ptr<Uncompressed_zip_reader> reader,
    std::unique_ptr<Common::Stream> stream, std::int64_t data_offset, std::int64_t data_size)
    : Common::Sub_stream(stream.get(), false, data_offset, data_size)
    , m_reader(std::move(reader))
    , m_stream(std::move(stream))
{
    // A pooled stream arrives at any position, so the window is set to the start of its entry.
    seek(0, 0);
}

Uncompressed_zip_reader::Pooled_zip_stream::~Pooled_zip_stream()
{
    // Runs while m_reader still holds the reader; if this was the last reference, the reader goes
    // only after the stream has been handed back.
    m_reader->give_back(std::move(m_stream));
}

} // namespace Vexa_runtimecore::Map_renderer
