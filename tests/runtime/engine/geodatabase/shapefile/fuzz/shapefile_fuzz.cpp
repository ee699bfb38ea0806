// Fuzz entry: the four files of a shapefile read as the virtual table reads
// them. The input frames them: four little-endian 32-bit lengths (.shp,
// .shx, .dbf, .sbn), then those bytes, the rest being the .sbx. Damage ends
// in a false open or one of the reader's runtime_errors, never in a read past
// a file or memory beyond the files' sizes.

#include "geodatabase/shapefile/Shapefile_reader.h"

#include "common/errors/Exception.h"
#include "geometry/model/Envelope.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

std::string folder()
{
    const char* tmpdir = std::getenv("TMPDIR");
    return std::string(tmpdir != nullptr ? tmpdir : "/tmp") + "/shapefile_fuzz." + std::to_string(getpid());
}

void write(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    if (size < 16)
        return 0;
    std::size_t lengths[4];
    std::size_t at = 16;
    for (int i = 0; i < 4; ++i) {
        lengths[i] = std::size_t(data[4 * i]) | std::size_t(data[4 * i + 1]) << 8 | std::size_t(data[4 * i + 2]) << 16
            | std::size_t(data[4 * i + 3]) << 24;
        if (lengths[i] > size - at)
            lengths[i] = size - at;
        at += lengths[i];
    }
    // The files of one process, removed when it ends.
    static const std::string base = [] {
        const std::string path = folder();
        mkdir(path.c_str(), 0700);
        std::atexit([] {
            const std::string path = folder();
            for (const char* extension : { ".shp", ".shx", ".dbf", ".sbn", ".sbx" })
                std::remove((path + "/fuzz" + extension).c_str());
            rmdir(path.c_str());
        });
        return path + "/fuzz";
    }();
    at = 16;
    const char* extensions[] = { ".shp", ".shx", ".dbf", ".sbn" };
    for (int i = 0; i < 4; ++i) {
        write(base + extensions[i], data + at, lengths[i]);
        at += lengths[i];
    }
    write(base + ".sbx", data + at, size - at);

    Gdb::Shapefile_reader reader;
    if (!reader.open(base + ".shp"))
        return 0;
    try {
        reader.get_table_definition();
    } catch (const Vexa_runtimecore::Common::Exception&) { }
    for (std::int32_t i = 0; i < reader.record_count() && i < 4096; ++i) {
        try {
            reader.is_deleted(i);
            if (reader.get_row(i).size() != 2 + reader.dbf().field_descriptors().size())
                std::abort();
        } catch (const std::runtime_error&) { }
    }
    Gdb::Constraint_value window;
    window.value = Gdb::Row_value(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>(
        new Vexa_runtimecore::Geometry::Envelope(-10, -10, 10, 10)));
    window.op = 2;
    try {
        for (const std::int32_t record : reader.select_records(1, { window }))
            if (record < 0 || record >= reader.record_count())
                std::abort();
    } catch (const std::runtime_error&) { }
    return 0;
}
