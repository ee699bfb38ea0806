#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

// The row ids a selection set hands to SQL.
using Row_id_set = std::vector<std::int64_t>;

// A temporary one-column table of row ids, read by statements through
// " in " + its quoted name. It is a virtual table of a module registered under
// its own name with the set as client data, so the ids are never copied into
// SQLite.
class Selection_set
{
public:
    // Registers the module and creates TEMP.name; a failure raises the SQLite
    // kind of the result code with the message "Create module for selection
    // failed." or "Create virtual table for selection failed.".
    Selection_set(sqlite3* connection, std::string name);
    // Drops the table and unregisters the module; failures are ignored.
    ~Selection_set();
    Selection_set(const Selection_set&) = delete;
    Selection_set& operator=(const Selection_set&) = delete;

    const std::string& name() const { return name_; }

    // The ids the table shows; none until a command assigns a set.
    void set_row_ids(std::shared_ptr<const Row_id_set> ids);
    void clear_row_ids();
    bool row_ids_present() const { return row_ids_present_; }
    const std::shared_ptr<const Row_id_set>& row_ids() const { return row_ids_; }

private:
    sqlite3* connection_;
    std::string name_;
    std::shared_ptr<const Row_id_set> row_ids_;
    bool row_ids_present_ = false;
};

} // namespace Vexa_runtimecore::Geodatabase
