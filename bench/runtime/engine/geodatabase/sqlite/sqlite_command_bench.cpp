// Same work on both sides: the same statements on the same file, the same values bound and read.
//
// The geodatabase's commands beside the bare SQLite C API:
// - 100 000 prepared inserts of 10 bound values in one transaction;
// - a full scan of those rows read with the typed getters, and read as
//   Row_values through the bound columns (looked up by name once), new
//   values for every row and one row of values read again; the bare side
//   reads texts and the blob in place, as a caller of the C API does, and
//   every cell is compared with the C API's before anything is timed;
// - one column read per row through bound_value by name (after the first row
//   a direct lookup of the cached spelling) beside the typed getter by index.
// TALLYFORM_SQLITE_BENCH_ROWS sets the number of rows (100 000).

#include "support/Ratio_reporter.h"
#include "support/environment_size.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geodatabase/values/Row_value.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace fs = std::filesystem;

namespace {

int row_count()
{
    static const int rows = environment_size("TALLYFORM_SQLITE_BENCH_ROWS", 100000);
    return rows;
}
constexpr int column_count = 10;
constexpr char create_sql[] = "create table rows(i64 integer, i32 int32, i16 int16, d float64, f float32, s text, "
                              "b blob, g uuidtext, t text, k integer)";
constexpr char insert_sql[] = "insert into rows values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char scan_sql[] = "select i64, i32, i16, d, f, s, b, g, t, k from rows";

const std::string& folder()
{
    static const std::string path = [] {
        std::string pattern = (fs::temp_directory_path() / "geodatabase-bench.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern;
    }();
    return path;
}

std::string fresh_path(const char* name)
{
    static int counter = 0;
    return folder() + "/" + name + std::to_string(counter++) + ".geodatabase";
}

// Row r's values, alike for both sides.
const std::string text_value = "a short text value";
const std::uint8_t blob_value[16] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
const Gdb::Guid guid_value
    = { 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0 };

// The first byte of a braced GUID text, as a caller of the bare API reads the
// texts it wrote: digits checked, no other forms.
std::uint8_t parse_guid_first_byte(const char* text, int size)
{
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        std::abort();
    };
    if (size != 38 || text[0] != '{' || text[37] != '}')
        std::abort();
    Gdb::Guid guid;
    const char* in = text + 1;
    for (std::size_t i = 0; i < guid.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            if (*in++ != '-')
                std::abort();
        }
        guid[i] = static_cast<std::uint8_t>(digit(in[0]) << 4 | digit(in[1]));
        in += 2;
    }
    return guid[0];
}

// The GUID's braced text from its bytes, as a caller of the bare API writes it.
void format_guid(const Gdb::Guid& guid, char (&text)[39])
{
    static const char digits[] = "0123456789ABCDEF";
    char* out = text;
    *out++ = '{';
    for (std::size_t i = 0; i < guid.size(); ++i) {
        *out++ = digits[guid[i] >> 4];
        *out++ = digits[guid[i] & 0x0F];
        if (i == 3 || i == 5 || i == 7 || i == 9)
            *out++ = '-';
    }
    *out++ = '}';
    *out = '\0';
}

std::shared_ptr<Gdb::Database> open_engine(const std::string& path)
{
    auto connection = std::make_unique<Gdb::Sqlite_database>();
    connection->create(path, false);
    return Gdb::make_shared_database(std::move(connection));
}

void engine_insert_rows(Gdb::Database& database)
{
    const auto transaction = database.begin_transaction();
    transaction->begin();
    const auto insert = database.prepare_sql(insert_sql);
    for (int r = 0; r < row_count(); ++r) {
        insert->rewind();
        insert->bind_int64(1, r);
        insert->bind_int32(2, r * 3);
        insert->bind_int16(3, static_cast<std::int16_t>(r));
        insert->bind_double(4, r * 0.5);
        insert->bind_float(5, static_cast<float>(r) * 0.25f);
        insert->bind_string(6, text_value);
        insert->bind_bytes(7, blob_value, sizeof blob_value);
        insert->bind_guid(8, guid_value);
        insert->bind_string(9, text_value);
        insert->bind_int64(10, -r);
        insert->execute();
    }
    transaction->commit();
}

void bare_insert_rows(sqlite3* db)
{
    sqlite3_exec(db, "begin deferred transaction", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, insert_sql, -1, &insert, nullptr);
    for (int r = 0; r < row_count(); ++r) {
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, r);
        sqlite3_bind_int64(insert, 2, r * 3);
        sqlite3_bind_int64(insert, 3, static_cast<std::int16_t>(r));
        sqlite3_bind_double(insert, 4, r * 0.5);
        sqlite3_bind_double(insert, 5, static_cast<float>(r) * 0.25f);
        sqlite3_bind_text(insert, 6, text_value.data(), static_cast<int>(text_value.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 7, blob_value, sizeof blob_value, SQLITE_TRANSIENT);
        char guid_text[39];
        format_guid(guid_value, guid_text);
        sqlite3_bind_text(insert, 8, guid_text, 38, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 9, text_value.data(), static_cast<int>(text_value.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 10, -r);
        sqlite3_step(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit transaction", nullptr, nullptr, nullptr);
}

// The file both scans read, written once.
const std::string& scan_file()
{
    static const std::string path = [] {
        std::string file = fresh_path("scan");
        const auto database = open_engine(file);
        database->connection().execute(create_sql);
        engine_insert_rows(*database);
        return file;
    }();
    return path;
}

// A digest of what a scan read, to check both sides read the same: the
// numbers summed, and of each text and blob its size and its last byte, so
// that every side reaches the bytes it read.
struct Digest
{
    double sum = 0;
    std::size_t bytes = 0;
    bool operator==(const Digest& other) const { return sum == other.sum && bytes == other.bytes; }

    void add_bytes(const void* data, std::size_t size)
    {
        bytes += size;
        if (size > 0)
            bytes += static_cast<const std::uint8_t*>(data)[size - 1];
    }
    void add(const std::string& text) { add_bytes(text.data(), text.size()); }
    void add(const std::vector<std::uint8_t>& blob) { add_bytes(blob.data(), blob.size()); }
};

Digest engine_scan_typed(Gdb::Database& database)
{
    Digest digest;
    const auto scan = database.prepare_sql(scan_sql);
    while (scan->next_row()) {
        digest.sum
            += static_cast<double>(scan->get_int64(0) + scan->get_int32(1) + scan->get_int16(2) + scan->get_int64(9));
        digest.sum += scan->get_double(3) + scan->get_float(4);
        digest.add(scan->get_string(5));
        digest.add(scan->get_bytes(6));
        digest.add(scan->get_string(8));
        digest.bytes += scan->get_guid(7)[0];
    }
    return digest;
}

void add_row(Digest& digest, const Gdb::Row_value (&values)[column_count])
{
    digest.sum += static_cast<double>(
        values[0].get_int64() + values[1].get_int32() + values[2].get_int16() + values[9].get_int64());
    digest.sum += values[3].get_double() + values[4].get_float();
    digest.add(values[5].get_string());
    digest.add(values[6].get_blob());
    digest.add(values[8].get_string());
    digest.bytes += values[7].get_guid()[0];
}

// The bound columns of a scan, looked up by name once and read for every row.
struct Bound_columns
{
    explicit Bound_columns(Gdb::Database_command& scan)
    {
        static const char* const names[column_count] = { "i64", "i32", "i16", "d", "f", "s", "b", "g", "t", "k" };
        for (int c = 0; c < column_count; ++c)
            columns[c] = &scan.bound_value(names[c]);
    }
    const Gdb::Bound_row_value* columns[column_count];
};

// Every cell a new Row_value, as the constructor from a bound column makes
// it: each text and blob is copied into storage of its own.
Digest engine_scan_row_values(Gdb::Database& database)
{
    Digest digest;
    const auto scan = database.prepare_sql(scan_sql);
    const Bound_columns bound(*scan);
    const auto& columns = bound.columns;
    while (scan->next_row()) {
        const Gdb::Row_value values[column_count] = { Gdb::Row_value(*columns[0]), Gdb::Row_value(*columns[1]),
            Gdb::Row_value(*columns[2]), Gdb::Row_value(*columns[3]), Gdb::Row_value(*columns[4]),
            Gdb::Row_value(*columns[5]), Gdb::Row_value(*columns[6]), Gdb::Row_value(*columns[7]),
            Gdb::Row_value(*columns[8]), Gdb::Row_value(*columns[9]) };
        add_row(digest, values);
    }
    return digest;
}

// One row of Row_values read again for every row: texts and blobs are still
// copied, into the storage the values already hold.
Digest engine_scan_reused_row_values(Gdb::Database& database)
{
    Digest digest;
    const auto scan = database.prepare_sql(scan_sql);
    const Bound_columns bound(*scan);
    Gdb::Row_value values[column_count];
    while (scan->next_row()) {
        for (int c = 0; c < column_count; ++c)
            bound.columns[c]->read_into(values[c]);
        add_row(digest, values);
    }
    return digest;
}

// What a caller of the C API does to read the same values: numbers by
// storage class, texts and the blob in place (valid until the next step),
// the GUID's text parsed into its bytes.
Digest bare_scan(sqlite3* db)
{
    Digest digest;
    sqlite3_stmt* scan = nullptr;
    sqlite3_prepare_v2(db, scan_sql, -1, &scan, nullptr);
    while (sqlite3_step(scan) == SQLITE_ROW) {
        digest.sum += static_cast<double>(sqlite3_column_int64(scan, 0)
            + static_cast<std::int32_t>(sqlite3_column_int64(scan, 1))
            + static_cast<std::int16_t>(sqlite3_column_int64(scan, 2)) + sqlite3_column_int64(scan, 9));
        digest.sum += sqlite3_column_double(scan, 3) + static_cast<float>(sqlite3_column_double(scan, 4));
        for (int c : { 5, 6, 8 }) {
            const void* data = c == 6 ? sqlite3_column_blob(scan, c) : sqlite3_column_text(scan, c);
            digest.add_bytes(data, static_cast<std::size_t>(sqlite3_column_bytes(scan, c)));
        }
        const auto* guid = reinterpret_cast<const char*>(sqlite3_column_text(scan, 7));
        digest.bytes += parse_guid_first_byte(guid, sqlite3_column_bytes(scan, 7));
    }
    sqlite3_finalize(scan);
    return digest;
}

// Before anything is timed: the engine's Row_values of every cell equal, byte
// for byte, what the C API reads from the same file.
bool same_cells(Gdb::Database& database, sqlite3* db)
{
    const auto scan = database.prepare_sql(scan_sql);
    const Bound_columns bound(*scan);
    sqlite3_stmt* bare = nullptr;
    sqlite3_prepare_v2(db, scan_sql, -1, &bare, nullptr);
    Gdb::Row_value reused[column_count];
    int rows = 0;
    bool same = true;
    while (same && scan->next_row()) {
        same = sqlite3_step(bare) == SQLITE_ROW;
        for (int c = 0; same && c < column_count; ++c) {
            const Gdb::Row_value value(*bound.columns[c]);
            bound.columns[c]->read_into(reused[c]);
            same = value == reused[c];
            const auto bytes = [&] { return static_cast<std::size_t>(sqlite3_column_bytes(bare, c)); };
            switch (c) {
            case 0:
            case 9:
                same = same && value.get_int64() == sqlite3_column_int64(bare, c);
                break;
            case 1:
                same = same && value.get_int32() == sqlite3_column_int64(bare, c);
                break;
            case 2:
                same = same && value.get_int16() == sqlite3_column_int64(bare, c);
                break;
            case 3:
                same = same && value.get_double() == sqlite3_column_double(bare, c);
                break;
            case 4:
                same = same && value.get_float() == static_cast<float>(sqlite3_column_double(bare, c));
                break;
            case 6: {
                const auto& blob = value.get_blob();
                const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(bare, c));
                same = same && blob == std::vector<std::uint8_t>(data, data + bytes());
                break;
            }
            case 7:
                same = same && value.get_guid() == guid_value;
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(bare, c));
                same = same && value.get_string() == std::string(text, bytes());
            }
            }
        }
        ++rows;
    }
    same = same && sqlite3_step(bare) == SQLITE_DONE && rows == row_count();
    sqlite3_finalize(bare);
    return same;
}

void engine_insert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto database = open_engine(fresh_path("insert"));
        database->connection().execute(create_sql);
        state.ResumeTiming();
        engine_insert_rows(*database);
    }
    state.SetItemsProcessed(state.iterations() * row_count());
}

void bare_insert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = nullptr;
        sqlite3_open(fresh_path("bare_insert").c_str(), &db);
        sqlite3_exec(db, create_sql, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        bare_insert_rows(db);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * row_count());
}

void engine_scan(benchmark::State& state)
{
    const auto database = open_engine(scan_file());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine_scan_typed(*database));
    state.SetItemsProcessed(state.iterations() * row_count());
}

void engine_scan_values(benchmark::State& state)
{
    const auto database = open_engine(scan_file());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine_scan_row_values(*database));
    state.SetItemsProcessed(state.iterations() * row_count());
}

void engine_scan_reused_values(benchmark::State& state)
{
    const auto database = open_engine(scan_file());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine_scan_reused_row_values(*database));
    state.SetItemsProcessed(state.iterations() * row_count());
}

void bare_scan_typed(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(scan_file().c_str(), &db);
    for (auto _ : state)
        benchmark::DoNotOptimize(bare_scan(db));
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * row_count());
}

void bound_value_by_name(benchmark::State& state)
{
    const auto database = open_engine(scan_file());
    const auto scan = database->prepare_sql(scan_sql);
    std::int64_t sum = 0;
    for (auto _ : state) {
        scan->rewind();
        while (scan->next_row())
            sum += scan->bound_value("K").get_int64(); // a spelling cached after the first row
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * row_count());
}

void typed_getter_by_index(benchmark::State& state)
{
    const auto database = open_engine(scan_file());
    const auto scan = database->prepare_sql(scan_sql);
    std::int64_t sum = 0;
    for (auto _ : state) {
        scan->rewind();
        while (scan->next_row())
            sum += scan->get_int64(9);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * row_count());
}

BENCHMARK(engine_insert)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_insert)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_scan)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_scan_values)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_scan_reused_values)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_scan_typed)->Unit(benchmark::kMillisecond);
BENCHMARK(bound_value_by_name)->Unit(benchmark::kMillisecond);
BENCHMARK(typed_getter_by_index)->Unit(benchmark::kMillisecond);

// Both sides insert and read the same rows.
bool same_results()
{
    const auto database = open_engine(scan_file());
    sqlite3* db = nullptr;
    sqlite3_open(scan_file().c_str(), &db);
    const Digest bare = bare_scan(db);
    const bool cells_agree = same_cells(*database, db);
    sqlite3_close(db);
    const bool scans_agree = cells_agree && engine_scan_typed(*database) == bare
        && engine_scan_row_values(*database) == bare && engine_scan_reused_row_values(*database) == bare;

    sqlite3* other = nullptr;
    const std::string bare_file = fresh_path("check");
    sqlite3_open(bare_file.c_str(), &other);
    sqlite3_exec(other, create_sql, nullptr, nullptr, nullptr);
    bare_insert_rows(other);
    const Digest inserted = bare_scan(other);
    sqlite3_close(other);
    return scans_agree && inserted == bare;
}

} // namespace

int main(int argc, char** argv)
{
    if (!same_results()) {
        std::fprintf(stderr, "the engine and the bare API read different rows\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("aim", "engine_insert, engine_scan and engine_scan_values at least 0.8");
    benchmark::AddCustomContext("rows", std::to_string(row_count()));
    Ratio_reporter reporter(
        {
            { "engine_insert", "bare_insert" },
            { "engine_scan", "bare_scan_typed" },
            { "engine_scan_values", "bare_scan_typed" },
            { "engine_scan_reused_values", "bare_scan_typed" },
            { "bound_value_by_name", "typed_getter_by_index" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(folder(), ignored);
    return 0;
}
