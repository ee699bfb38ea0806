#pragma once

#include <string_view>

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

// Which of up to three tables a schema holds, names compared without case:
// found[i] is set for the first still-unset name that a row of the schema's
// catalogue matches. Empty names after the first are not asked. Answers 0 or
// the SQLite code of the failed prepare, bind or step.
int tables_exist(sqlite3* db, std::u16string_view schema, std::u16string_view first, bool& first_found,
    std::u16string_view second = {}, bool* second_found = nullptr, std::u16string_view third = {},
    bool* third_found = nullptr);

// Runs a statement once: 0 for a row or for done (empty, when given, set when
// there was no row), else the SQLite code.
int probe_rows(sqlite3* db, std::u16string_view sql, bool* empty = nullptr);

// "pragma journal_mode" answers off (false when it cannot be asked).
bool journal_mode_is_off(sqlite3* db);

} // namespace Vexa_runtimecore::Geodatabase
