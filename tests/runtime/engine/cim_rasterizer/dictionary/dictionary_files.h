#pragma once

#include <string>

// Dictionary files for the tests, made by the sqlite3 tool from SQL text and
// read back by it: no database file is checked in.
namespace dictionary_files {

// The tables a dictionary reads: ITEMS, CLASSES, LabelRules, DatabaseVersion
// (without a row).
extern const char schema[];

// A path in the test process's private TMPDIR.
std::string scratch_path(const std::string& name);

// Runs the script on a new file at path; false when the tool fails.
bool make_database(const std::string& path, const std::string& sql);

// The texts the tool prints for the query, one line per row.
std::string tool_query(const std::string& path, const std::string& sql);

// An SQL string literal of the text.
std::string literal(const std::string& text);

} // namespace dictionary_files
