#include "geocoding/storage/Compound_file_storage.h"

#include "geocoding/common/Plain_file.h"
#include "geocoding/storage/Blocked_input_stream.h"
#include "geocoding/storage/Compound_file_input_stream.h"
#include "geocoding/storage/Compound_file_substorage.h"
#include "geocoding/storage/directory_fields.h"
#include "geocoding/storage/format_check.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

namespace {

// The smallest records: an entry with an empty name, and a block.
constexpr std::int64_t min_entry_record_bytes = 8 + 4 + 4 + 1 + 4;
constexpr std::int64_t block_record_bytes = 16;

} // namespace

std::shared_ptr<Compound_file_storage> Compound_file_storage::create()
{
    return std::shared_ptr<Compound_file_storage>(new Compound_file_storage);
}

void Compound_file_storage::open(std::string_view utf8_path)
{
    close();
    std::shared_ptr<Plain_file> file = Plain_file::open(utf8_path);
    const std::int64_t file_size = file->size();
    try {
        Blocked_input_stream directory(file, directory_block_size, file_size);
        read_directory(directory, file_size);
        resolve_chains();
    } catch (...) {
        close();
        throw;
    }
    file_ = std::move(file);
}

void Compound_file_storage::read_directory(Input_stream& directory, std::int64_t file_size)
{
    read_directory_int32(directory); // header word, not interpreted
    block_size_ = read_directory_int32(directory);
    const std::int32_t entry_count = read_directory_int32(directory);
    const std::int32_t block_count = read_directory_int32(directory);
    // Every count must fit the file before anything is sized by it.
    check_format(block_size_ > 0 && entry_count >= 0 && block_count >= 0);
    check_format(entry_count <= file_size / min_entry_record_bytes && block_count <= file_size / block_record_bytes);
    entries_.reserve(static_cast<std::size_t>(entry_count));
    for (std::int32_t i = 0; i < entry_count; ++i) {
        Entry entry;
        entry.size = read_directory_int64(directory);
        entry.first_block = read_directory_int32(directory);
        read_directory_int32(directory); // spare word, not interpreted
        entry.name = read_directory_name(directory);
        entry.is_storage = read_directory_int32(directory) != 0;
        check_format(entry.size >= 0);
        names_[entry.name] = i; // a repeated name finds the later entry
        entries_.push_back(std::move(entry));
    }
    read_directory_int32(directory); // block table word, not interpreted
    blocks_.reserve(static_cast<std::size_t>(block_count));
    for (std::int32_t i = 0; i < block_count; ++i) {
        Block block;
        block.next = read_directory_int32(directory);
        block.offset = read_directory_int64(directory);
        block.size = read_directory_int32(directory);
        check_format(block.size >= 0 && block.size <= block_size_);
        check_format(block.offset >= 0 && block.offset <= file_size - block.size);
        blocks_.push_back(block);
    }
}

// Walks every entry's chain once, so that block k of an entry is found
// without walking k links, and so that a chain shorter than its entry, a
// link out of the table or a chain looping on itself fails here. Each data
// block belongs to one entry, so the chains together hold at most the
// table's blocks.
void Compound_file_storage::resolve_chains()
{
    const auto table_size = static_cast<std::int64_t>(blocks_.size());
    for (Entry& entry : entries_) {
        entry.chain_start = chain_.size();
        if (entry.size == 0)
            continue;
        entry.blocks = (entry.size - 1) / block_size_ + 1;
        check_format(entry.blocks <= table_size - static_cast<std::int64_t>(chain_.size()));
        std::int32_t block = entry.first_block;
        for (std::int64_t k = 0; k < entry.blocks; ++k) {
            check_format(block >= 0 && block < table_size);
            const std::int64_t holds = k + 1 < entry.blocks ? block_size_ : entry.size - k * block_size_;
            check_format(blocks_[static_cast<std::size_t>(block)].size >= holds);
            chain_.push_back(block);
            block = blocks_[static_cast<std::size_t>(block)].next;
        }
    }
}

bool Compound_file_storage::next_entry(bool* is_storage, std::int64_t* size, std::string* name)
{
    while (cursor_ < entries_.size() && entries_[cursor_].name.compare(0, 1, ".") == 0)
        ++cursor_;
    if (cursor_ >= entries_.size())
        return false;
    entry_info(static_cast<std::int32_t>(cursor_++), is_storage, size, name);
    return true;
}

void Compound_file_storage::close()
{
    entries_.clear();
    names_.clear();
    blocks_.clear();
    chain_.clear();
    block_size_ = 0;
    cursor_ = 0;
    file_.reset();
}

std::int32_t Compound_file_storage::read_block(
    std::int32_t entry, std::int64_t block_number, std::uint8_t* buffer, std::int32_t capacity)
{
    if (!file_ || entry < 0 || static_cast<std::size_t>(entry) >= entries_.size())
        return 0;
    const Entry& owner = entries_[static_cast<std::size_t>(entry)];
    if (block_number < 0 || block_number >= owner.blocks)
        return 0;
    const Block& block = blocks_[static_cast<std::size_t>(chain_[owner.chain_start + block_number])];
    file_->seek(block.offset);
    return std::max(file_->read(buffer, std::min(block.size, capacity)), 0);
}

std::shared_ptr<Storage_ex> Compound_file_storage::open_storage_at(std::int32_t entry)
{
    if (entry < 0 || static_cast<std::size_t>(entry) >= entries_.size()
        || !entries_[static_cast<std::size_t>(entry)].is_storage)
        return nullptr;
    std::shared_ptr<Input_stream> directory = open_stream_at(entry);
    if (!directory)
        return nullptr;
    return Compound_file_substorage::create(shared_from_this(), std::move(directory));
}

std::shared_ptr<Input_stream> Compound_file_storage::open_stream_at(std::int32_t entry)
{
    if (entry < 0 || static_cast<std::size_t>(entry) >= entries_.size())
        return nullptr;
    return std::make_shared<Compound_file_input_stream>(entry, block_size_, shared_from_this());
}

bool Compound_file_storage::entry_info(std::int32_t entry, bool* is_storage, std::int64_t* size, std::string* name)
{
    if (entry < 0 || static_cast<std::size_t>(entry) >= entries_.size())
        return false;
    const Entry& found = entries_[static_cast<std::size_t>(entry)];
    if (is_storage)
        *is_storage = found.is_storage;
    if (size)
        *size = found.size;
    if (name)
        *name = found.name;
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
