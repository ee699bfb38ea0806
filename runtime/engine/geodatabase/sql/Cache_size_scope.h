#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

// The page cache of one schema of a connection, raised to at least a size
// while the scope lives and given back as it was when it ends. A cache
// already as large, or one that cannot be read or set, is left alone.
class Cache_size_scope
{
public:
    Cache_size_scope(sqlite3* db, std::u16string_view schema, std::int64_t minimum_kib);
    ~Cache_size_scope();
    Cache_size_scope(const Cache_size_scope&) = delete;
    Cache_size_scope& operator=(const Cache_size_scope&) = delete;

private:
    sqlite3* db_;
    std::u16string schema_;
    // The setting as the schema had it: pages, or KiB when negative.
    std::int64_t kept_ = 0;
    bool raised_ = false;
};

} // namespace Vexa_runtimecore::Geodatabase
