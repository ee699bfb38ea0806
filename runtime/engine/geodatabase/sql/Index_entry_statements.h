#pragma once

#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Vexa_runtimecore::Geodatabase {

// The index inserts of InsertIndexEntry and UpdateIndexEntry kept prepared
// between their calls on one connection, by text. The index triggers call
// them once per row, and SQLite drops what a call keeps with its call site
// when the trigger's program ends, so without them every row prepared its
// insert again. The connection's owner holds it and finalises the
// statements before closing (a connection with statements open does not
// close).
class Index_entry_statements
{
public:
    Index_entry_statements() = default;
    ~Index_entry_statements() { finalize(); }
    Index_entry_statements(const Index_entry_statements&) = delete;
    Index_entry_statements& operator=(const Index_entry_statements&) = delete;

    // The statement prepared on first use; null when preparing fails or
    // when as many are kept as it holds.
    sqlite3_stmt* get(sqlite3* connection, const std::u16string& sql);
    // Finalises the statement of that text, prepared again on its next use.
    void forget(const std::u16string& sql);
    void finalize();

private:
    // A file's spatial indexes are few; of one that has many more only the
    // first ones used are kept.
    static constexpr std::size_t capacity = 32;

    std::map<std::u16string, sqlite3_stmt*> statements_;
};

} // namespace Vexa_runtimecore::Geodatabase
