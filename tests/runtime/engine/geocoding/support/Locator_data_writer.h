#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Builds locator compound files as the locator data reads them: a chained
// directory of 4096-byte blocks at offset 0 and the entries' data blocks
// after it, both in a seeded random order. Test-side only.
class Locator_data_writer
{
public:
    using Children = std::vector<std::pair<std::string, std::int32_t>>;

    // Where the records lie in the directory payload, for tests that spoil them.
    struct Layout
    {
        std::vector<std::size_t> entry_records;
        std::vector<std::size_t> block_records;
        std::size_t directory_blocks = 0;
    };
    using Payload_patch = std::function<void(std::string& payload, const Layout& layout)>;

    explicit Locator_data_writer(std::int32_t block_size, std::uint32_t seed = 1);

    // Each returns the new entry's index. Names may repeat and begin with ".".
    std::int32_t add_stream(std::string name, std::string data);
    std::int32_t add_storage(std::string name, const Children& children);
    // The data of a storage entry: its child count and child records.
    static std::string substorage_directory(const Children& children);

    // The whole file; `patch` may change the directory payload before it is
    // cut into blocks.
    std::string container(const Payload_patch& patch = {}) const;
    // Writes container() into the test's temporary folder; returns the path.
    std::string write(const std::string& file_name, const Payload_patch& patch = {}) const;

private:
    struct Entry
    {
        std::string name;
        std::string data;
        bool is_storage;
    };

    std::int32_t block_size_;
    std::uint32_t seed_;
    std::vector<Entry> entries_;
};

// A path in the test's temporary folder, holding `bytes`.
std::string write_temporary_file(const std::string& file_name, const std::string& bytes);
