#pragma once

#include "geocoding/storage/Named_entry_storage.h"

#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Compound_file_storage;

// A storage nested in a compound file: a list of child names, each naming
// an entry of the root directory. Positions in the list stand for entries.
class Compound_file_substorage : public Named_entry_storage
{
public:
    // Reads the child list from `directory`; a list that does not fit its
    // stream throws Unsupported_file_format_exception.
    static std::shared_ptr<Compound_file_substorage> create(
        std::shared_ptr<Compound_file_storage> root, std::shared_ptr<Input_stream> directory);

    // Every child, "." names included, in directory order.
    bool next_entry(bool* is_storage, std::int64_t* size, std::string* name) override;
    void close() override;
    bool is_open() const override;

    std::int32_t read_block(
        std::int32_t child, std::int64_t block_number, std::uint8_t* buffer, std::int32_t capacity) override;
    std::shared_ptr<Storage_ex> open_storage_at(std::int32_t child) override;
    std::shared_ptr<Input_stream> open_stream_at(std::int32_t child) override;
    bool entry_info(std::int32_t child, bool* is_storage, std::int64_t* size, std::string* name) override;

private:
    Compound_file_substorage() = default;
    void load_directory();
    std::int32_t root_entry(std::int32_t child) const;

    std::shared_ptr<Compound_file_storage> root_;
    std::shared_ptr<Input_stream> directory_;
    std::vector<std::pair<std::string, std::int32_t>> children_;
};

} // namespace Vexa_runtimecore::Geocoding
