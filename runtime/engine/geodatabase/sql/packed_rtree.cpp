/*
 * Bulk-loads an empty R*Tree by writing its node tables directly instead of inserting box by box.
 * empty_rtree_node_bytes must come first: it tells whether the index has the one shape supported
 * here and gives the node size that write_packed_rtree divides into cells. The packing works
 * bottom up: tile groups the cells of a level into nodes, Tree_writer stores them, and one cell
 * per node becomes the next level, until the rest fits in the root. No transaction is opened here,
 * so rows written before a failure stay until the caller rolls them back.
 */
#include "geodatabase/sql/packed_rtree.h"

#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Bytes of one cell of a two-dimensional tree: the 64-bit id and four
// 32-bit sides.
constexpr int cell_bytes = 8 + 4 * 4;
// A node begins with two bytes of tree depth, filled in the root only, and two bytes of cell
// count.
constexpr int header_bytes = 4;

struct Float_box
{
    float min_x;
    float max_x;
    float min_y;
    float max_y;
};

// In a leaf, id is the entry's own id; in the levels above, it is the number of the child node.
struct Cell
{
    std::int64_t id;
    Float_box box;
};

// The tree's own rounding of a double side to single precision: a minimum
// down, a maximum up, so the stored box holds the given one.
float round_down(double value)
{
    float rounded = static_cast<float>(value);
    // The cast goes to the nearest float, which may lie above the value; scaling by one part in
    // 2^23 then moves it below. 0.1 casts to 0.100000001, so the result is 0.099999987. A negative
    // value has to grow in magnitude to become smaller.
    if (rounded > value)
        rounded = static_cast<float>(value * (value < 0 ? 1.0 + 1.0 / 8388608.0 : 1.0 - 1.0 / 8388608.0));
    return rounded;
}

float round_up(double value)
{
    float rounded = static_cast<float>(value);
    if (rounded < value)
        rounded = static_cast<float>(value * (value < 0 ? 1.0 - 1.0 / 8388608.0 : 1.0 + 1.0 / 8388608.0));
    return rounded;
}

std::u16string shadow(std::u16string_view index, const char16_t* suffix)
{
    return std::u16string(index) + suffix;
}

// The single integer (or the blob's length) the query answers; -1 on any
// failure or without a row.
std::int64_t scalar(sqlite3* db, const char* format, std::initializer_list<Statement_argument> arguments)
{
    Statement statement;
    // The -1 equals none of the answers the callers test for, so a failed query counts as a
    // mismatch.
    if (statement.prepare_formatted(db, format, arguments) != SQLITE_OK || sqlite3_step(statement.get()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int64(statement.get(), 0);
}

int column_count(sqlite3* db, std::u16string_view schema, std::u16string_view table)
{
    Statement statement;
    return statement.prepare_formatted(db, "SELECT * FROM %I.%I", { schema, table }) == SQLITE_OK
        ? sqlite3_column_count(statement.get())
        : -1;
}

// Whether the table's CREATE text makes a single-precision R*Tree.
bool made_by_rtree_module(sqlite3* db, std::u16string_view schema, std::u16string_view index)
{
    std::u16string sql;
    if (format_statement(sql, "SELECT sql FROM %I.sqlite_master WHERE type = 'table' AND name = ?", { schema }) != 0)
        return false;
    Statement statement;
    if (statement.prepare(db, sql, index) != SQLITE_OK || sqlite3_step(statement.get()) != SQLITE_ROW)
        return false;
    std::string text;
    for (const char16_t unit : column_text16(statement.get(), 0))
        text += unit < 128 ? static_cast<char>(std::toupper(static_cast<unsigned char>(unit))) : '?';
    const std::size_t module = text.find("USING RTREE");
    if (module == std::string::npos)
        return false;
    const std::size_t after = module + std::strlen("USING RTREE");
    // The next character tells the module from one with a longer name: USING RTREE_I32, the
    // integer variant, goes on with '_' and is refused.
    return after < text.size() && (text[after] == ' ' || text[after] == '(');
}

void put_big_endian(unsigned char* out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        out[i] = static_cast<unsigned char>(value & 0xff);
}

std::uint32_t float_bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

Float_box union_of(const Cell* first, const Cell* last)
{
    // The range must hold at least one cell, as the first is read unconditionally.
    Float_box box = first->box;
    for (const Cell* cell = first + 1; cell != last; ++cell) {
        box.min_x = std::min(box.min_x, cell->box.min_x);
        box.max_x = std::max(box.max_x, cell->box.max_x);
        box.min_y = std::min(box.min_y, cell->box.min_y);
        box.max_y = std::max(box.max_y, cell->box.max_y);
    }
    return box;
}

double centre_x(const Cell& cell)
{
    return (static_cast<double>(cell.box.min_x) + cell.box.max_x) / 2;
}

double centre_y(const Cell& cell)
{
    return (static_cast<double>(cell.box.min_y) + cell.box.max_y) / 2;
}

// Sorts the cells into runs of at most capacity, each run a node: slices
// across x of whole nodes, each slice sorted along y. Answers where each
// run starts.
std::vector<std::size_t> tile(std::vector<Cell>& cells, std::size_t capacity)
{
    const std::size_t nodes = (cells.size() + capacity - 1) / capacity;
    const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(nodes))));
    // Slices hold whole nodes, so only the last run of the level can be short. 103 cells at a
    // capacity of 10 need 11 nodes, which gives 4 slices of up to 40 cells; the cells split into
    // 40, 40 and 23, and the runs start at 0, 10 and so on to 100, the last with 3 cells.
    const std::size_t slice_cells = slices * capacity;
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return centre_x(a) < centre_x(b); });
    std::vector<std::size_t> starts;
    for (std::size_t slice = 0; slice < cells.size(); slice += slice_cells) {
        const std::size_t end = std::min(cells.size(), slice + slice_cells);
        std::sort(cells.begin() + static_cast<std::ptrdiff_t>(slice), cells.begin() + static_cast<std::ptrdiff_t>(end),
            [](const Cell& a, const Cell& b) { return centre_y(a) < centre_y(b); });
        for (std::size_t start = slice; start < end; start += capacity)
            starts.push_back(start);
    }
    return starts;
}

// The statements of one packing and the writes of its nodes.
class Tree_writer
{
public:
    Tree_writer(sqlite3* db, int node_bytes)
        : db_(db)
        , blob_(static_cast<std::size_t>(node_bytes))
    { }

    int prepare(std::u16string_view schema, std::u16string_view index)
    {
        const std::u16string node = shadow(index, u"_node");
        const std::u16string rowid = shadow(index, u"_rowid");
        const std::u16string parent = shadow(index, u"_parent");
        // The root's row exists in an empty tree, so node 1 is updated and the other nodes are
        // inserted. The first failing prepare ends the chain and its code is returned.
        int rc = node_.prepare_formatted(db_, "INSERT INTO %I.%I (nodeno, data) VALUES (?, ?)", { schema, node });
        if (rc == SQLITE_OK)
            rc = root_.prepare_formatted(db_, "UPDATE %I.%I SET data = ? WHERE nodeno = 1", { schema, node });
        if (rc == SQLITE_OK)
            rc = rowid_.prepare_formatted(db_, "INSERT INTO %I.%I (rowid, nodeno) VALUES (?, ?)", { schema, rowid });
        if (rc == SQLITE_OK)
            rc = parent_.prepare_formatted(
                db_, "INSERT INTO %I.%I (nodeno, parentnode) VALUES (?, ?)", { schema, parent });
        return rc;
    }

    // Writes the cells as node number (1, the root, with the tree's depth),
    // and where each cell's entry or child node now lives.
    int write_node(std::int64_t number, int depth, const Cell* first, const Cell* last, bool leaf)
    {
        // The buffer is shared by all nodes; without clearing, a short node would keep cells of
        // the fuller one before it.
        std::fill(blob_.begin(), blob_.end(), 0);
        if (number == 1)
            put_big_endian(blob_.data(), static_cast<std::uint64_t>(depth), 2);
        put_big_endian(blob_.data() + 2, static_cast<std::uint64_t>(last - first), 2);
        unsigned char* out = blob_.data() + header_bytes;
        for (const Cell* cell = first; cell != last; ++cell, out += cell_bytes) {
            put_big_endian(out, static_cast<std::uint64_t>(cell->id), 8);
            put_big_endian(out + 8, float_bits(cell->box.min_x), 4);
            put_big_endian(out + 12, float_bits(cell->box.max_x), 4);
            put_big_endian(out + 16, float_bits(cell->box.min_y), 4);
            put_big_endian(out + 20, float_bits(cell->box.max_y), 4);
        }
        sqlite3_stmt* write = number == 1 ? root_.get() : node_.get();
        // The root's UPDATE takes only the blob, as parameter 1; the INSERT takes the node number
        // first.
        int position = 1;
        if (number != 1)
            sqlite3_bind_int64(write, position++, number);
        // SQLITE_STATIC makes no copy, so the buffer must not change until the step below has run.
        sqlite3_bind_blob(write, position, blob_.data(), static_cast<int>(blob_.size()), SQLITE_STATIC);
        int rc = step(write);
        // Both tables map a cell's id to the node holding it: entries in _rowid, child nodes in
        // _parent. A child's parent row is thus written with the parent, whose number is not known
        // earlier. A repeated entry id fails here on the rowid.
        sqlite3_stmt* link = leaf ? rowid_.get() : parent_.get();
        for (const Cell* cell = first; cell != last && rc == SQLITE_OK; ++cell) {
            sqlite3_bind_int64(link, 1, cell->id);
            sqlite3_bind_int64(link, 2, number);
            rc = step(link);
        }
        return rc;
    }

private:
    static int step(sqlite3_stmt* statement)
    {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    sqlite3* db_;
    std::vector<unsigned char> blob_;
    Statement node_;
    Statement root_;
    Statement rowid_;
    Statement parent_;
};

} // namespace

int empty_rtree_node_bytes(sqlite3* db, std::u16string_view schema, std::u16string_view index)
{
    // A defensive connection does not let ordinary statements write the
    // tree's own tables.
    int defensive = 1;
    // The -1 reads the setting without changing it.
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive) != SQLITE_OK || defensive != 0)
        return 0;
    // Five columns are the id and four sides; auxiliary columns or a third dimension would add
    // more.
    if (!made_by_rtree_module(db, schema, index) || column_count(db, schema, index) != 5
        || column_count(db, schema, shadow(index, u"_rowid")) != 2)
        return 0;
    const std::u16string node = shadow(index, u"_node");
    if (scalar(db, "SELECT count(*) FROM %I.%I", { schema, node }) != 1
        || scalar(db, "SELECT count(*) FROM %I.%I", { schema, shadow(index, u"_rowid") }) != 0
        || scalar(db, "SELECT count(*) FROM %I.%I", { schema, shadow(index, u"_parent") }) != 0
        // An empty tree is a root of depth 0 without cells.
        || scalar(db, "SELECT substr(data, 1, 4) = zeroblob(4) FROM %I.%I WHERE nodeno = 1", { schema, node }) != 1)
        return 0;
    const std::int64_t bytes = scalar(db, "SELECT length(data) FROM %I.%I WHERE nodeno = 1", { schema, node });
    // Room for two cells, 52 bytes, is the least: with a capacity of one the packing would never
    // shrink a level.
    return bytes >= header_bytes + 2 * cell_bytes && bytes <= 65536 ? static_cast<int>(bytes) : 0;
}

int write_packed_rtree(sqlite3* db, std::u16string_view schema, std::u16string_view index, int node_bytes,
    const std::vector<Rtree_box>& boxes)
{
    std::vector<Cell> cells;
    cells.reserve(boxes.size());
    for (const Rtree_box& box : boxes) {
        // All boxes are checked before the first write. The negated comparisons also hold for NaN,
        // which a plain min > max would let through.
        const Float_box sides { round_down(box.min_x), round_up(box.max_x), round_down(box.min_y),
            round_up(box.max_y) };
        // What an insert would refuse (or store without order) is left to
        // the inserts.
        if (!(sides.min_x <= sides.max_x) || !(sides.min_y <= sides.max_y))
            return SQLITE_MISMATCH;
        cells.push_back({ box.id, sides });
    }
    if (cells.empty())
        return SQLITE_OK;
    Tree_writer writer(db, node_bytes);
    int rc = writer.prepare(schema, index);
    // 1228 bytes hold (1228 - 4) / 24 = 51 cells.
    const auto capacity = static_cast<std::size_t>((node_bytes - header_bytes) / cell_bytes);
    std::int64_t next_node = 2;
    int depth = 0;
    // With a capacity of 51, 5000 boxes make 99 leaves numbered 2 to 100, then 2 nodes numbered
    // 101 and 102, and the root gets those 2 cells at depth 2. With 1 to 51 boxes the loop is
    // skipped, and the root itself is a leaf at depth 0.
    while (rc == SQLITE_OK && cells.size() > capacity) {
        const std::vector<std::size_t> starts = tile(cells, capacity);
        std::vector<Cell> parents;
        parents.reserve(starts.size());
        for (std::size_t i = 0; i < starts.size() && rc == SQLITE_OK; ++i) {
            const Cell* first = cells.data() + starts[i];
            const Cell* last = cells.data() + (i + 1 < starts.size() ? starts[i + 1] : cells.size());
            const std::int64_t number = next_node++;
            rc = writer.write_node(number, depth, first, last, depth == 0);
            parents.push_back({ number, union_of(first, last) });
        }
        cells.swap(parents);
        ++depth;
    }
    if (rc == SQLITE_OK)
        rc = writer.write_node(1, depth, cells.data(), cells.data() + cells.size(), depth == 0);
    return rc;
}

} // namespace Vexa_runtimecore::Geodatabase
