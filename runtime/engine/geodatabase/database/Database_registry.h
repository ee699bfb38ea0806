#pragma once

#include <map>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

class Database;

// The databases one thread has open, by the key of their file's path. Entries
// are weak: an entry never keeps a database alive. Only its own thread uses a
// table, so it takes no lock.
class Open_database_table
{
public:
    // A live entry's database; a dead entry is erased on the way.
    std::shared_ptr<Database> find(const std::string& path);
    // Nothing is added when an entry of an equal key is alive; a dead one is
    // replaced.
    void add(const std::string& path, const std::shared_ptr<Database>& database);
    void remove(const std::string& path);
    bool empty() const { return entries_.empty(); }

private:
    std::map<std::string, std::weak_ptr<Database>> entries_;
};

// The key of a file name: the absolute path (the working folder in front of
// a path without root directory) with symbolic links, "." and ".." resolved
// as far as the path exists. Keys compare exactly: on Linux "a.gdb" and
// "A.gdb" are two files and must never share a connection.
std::string database_path_key(const std::string& file_name);

// The calling thread's table, made on its first call. The registry's mutex
// guards only the map from thread to table.
Open_database_table& current_thread_databases();
// Forgets the calling thread's table when nothing is left in it, so threads
// that come and go leave nothing behind.
void release_current_thread_databases_if_empty();

std::shared_ptr<Database> find_open_database(Open_database_table& table, const std::string& path);
// Keyed by the file name the database's connection reports.
void add_open_database(Open_database_table& table, const std::shared_ptr<Database>& database);
void remove_open_database(Open_database_table& table, Database& database);

} // namespace Vexa_runtimecore::Geodatabase
