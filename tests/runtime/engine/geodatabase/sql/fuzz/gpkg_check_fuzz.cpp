// Fuzz entry: CheckGpkgMetadata over the bytes of a small GeoPackage file,
// with the geometry and spatial-reference passes on. Whatever the file
// holds, the check answers a report, NULL or an SQLite error.

#include "geodatabase/sqlite/initialize_geodatabase.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The file the bytes are written to: the extension looks at a file's tables
// when the connection opens, so the bytes must be a file before that.
std::string scratch_file()
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/gpkg_check_fuzz_"
        + std::to_string(getpid()) + ".gpkg";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Vexa_runtimecore::Geodatabase::initialize_geodatabase();
    static const std::string path = scratch_file();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            return 0;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "select CheckGpkgMetadata('main', 1, 1)", -1, &statement, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL
            && sqlite3_column_type(statement, 0) != SQLITE_TEXT)
            std::abort();
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
    return 0;
}
