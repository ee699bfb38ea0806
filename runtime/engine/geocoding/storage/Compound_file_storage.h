#pragma once

#include "geocoding/storage/Named_entry_storage.h"

#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// The root of a locator's compound file (".lox"): a chained directory at
// offset 0 naming entries whose data lie in blocks anywhere in the file.
// Streams and substorages opened from it keep it alive. One thread at a
// time: every stream reads through the root's one file stream.
class Compound_file_storage : public Named_entry_storage, public std::enable_shared_from_this<Compound_file_storage>
{
public:
    static constexpr std::int32_t directory_block_size = 4096;

    static std::shared_ptr<Compound_file_storage> create();

    // Reads the directory. A missing file throws
    // Common::File_not_found_exception; a directory that does not hold
    // together (counts, indices, block sizes, chains, links) throws
    // Unsupported_file_format_exception before anything is sized by it.
    // Opening an open storage closes it first.
    void open(std::string_view utf8_path);

    // The root enumeration hides names beginning with ".".
    bool next_entry(bool* is_storage, std::int64_t* size, std::string* name) override;
    void close() override;
    bool is_open() const override { return file_ != nullptr; }

    std::int32_t read_block(
        std::int32_t entry, std::int64_t block_number, std::uint8_t* buffer, std::int32_t capacity) override;
    std::shared_ptr<Storage_ex> open_storage_at(std::int32_t entry) override;
    std::shared_ptr<Input_stream> open_stream_at(std::int32_t entry) override;
    bool entry_info(std::int32_t entry, bool* is_storage, std::int64_t* size, std::string* name) override;

private:
    struct Entry
    {
        std::string name;
        std::int64_t size = 0;
        std::int32_t first_block = 0;
        bool is_storage = false;
        // The entry's blocks in chain order: chain_[chain_start, chain_start + blocks).
        std::size_t chain_start = 0;
        std::int64_t blocks = 0;
    };
    struct Block
    {
        std::int32_t next = 0;
        std::int64_t offset = 0;
        std::int32_t size = 0;
    };

    Compound_file_storage() = default;
    void read_directory(Input_stream& directory, std::int64_t file_size);
    void resolve_chains();

    std::shared_ptr<Input_stream> file_;
    std::vector<Entry> entries_;
    std::vector<Block> blocks_;
    std::vector<std::int32_t> chain_;
    std::int32_t block_size_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
