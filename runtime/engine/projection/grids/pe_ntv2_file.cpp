/*
 * Loads an NTv2 shift file as a tree of sub-grids and hands out the shifts of single nodes.
 * pe_ntv2_load reads the headers in file order through Reader, link builds the lists that check
 * walks, and clipping to the extent follows. The load flag then decides whether the nodes are
 * copied to memory or the file stays open for pe_ntv2_node to read on demand. The finished grid
 * belongs to the block's fourth word until pe_ntv2_unload frees it.
 */
#include "projection/grids/pe_grid_block_cache.h"
#include "projection/grids/pe_grid_io.h"
#include "projection/grids/pe_ntv2_grid.h"
#include "projection/lists/pe_method_slots.h"
#include "projection/objects/pe_parameter.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

// Reading an NTv2 file: the overview header, the sub-file headers and the
// tree they form, its check, and the nodes. Every count and limit taken from
// the file is checked against the file's length and the other limits before
// anything is sized or read from it.

namespace {

constexpr double ntv2_file_to_degrees = 57.29577951308232;
// Statuses of 200 and above refuse the file.
constexpr int bad_header = 205;

struct Unit
{
    const char* text;
    // Turns limits and spacings into degrees, while shift_factor turns shifts into arc-seconds:
    // under MINUTES a limit of 90 becomes 1.5 degrees and a shift of 0.5 becomes 30 arc-seconds.
    double limit_factor;
    double shift_factor;
};

constexpr Unit units[] = {
    { "SECONDS ", 0.0002777777777777778, 1.0 },
    { "MINUTES ", 0.016666666666666666, 60.0 },
    { "DEGREES ", 1.0, 3600.0 },
    { "RADIANS ", 57.29577951308232, 206264.80624709636 },
};

bool near(double a, double b)
{
    // The tolerance grows with the values but has a floor from the added 1, so numbers around zero
    // still compare: about 3.6e-15 at 0 and 3.6e-13 at 100.
    return a == b || std::fabs(a - b) <= ((std::fabs(a) + std::fabs(b)) / 2.0 + 1.0) * 3.552713678800501e-15;
}

// Cleans 8 characters into out (9 bytes): a label is upper-cased and ends at
// any character other than a letter, space or "_"; a name keeps its case,
// digits and punctuation. Anything cleaned marks the file irregular.
void clean(const unsigned char* text, char* out, bool label, bool& irregular)
{
    // Once set it stays set, so whatever follows a bad character is lost: "AB", a zero byte and
    // "XYZ12" come out as "AB" and six spaces.
    bool blank = false;
    for (int i = 0; i < 8; ++i) {
        const unsigned char c = text[i];
        char kept = static_cast<char>(c);
        if (!blank) {
            if (c < 32 || c > 126)
                blank = true;
            else if (std::islower(c) && label)
                kept = static_cast<char>(std::toupper(c));
            else if (label && !std::isupper(c) && c != ' ' && c != '_')
                blank = true;
        }
        if (blank)
            kept = ' ';
        if (kept != static_cast<char>(c))
            irregular = true;
        out[i] = kept;
    }
    out[8] = '\0';
}

// Case is ignored over exactly 8 characters, so "None    " also counts as the top-level marker.
bool same_name(const char* a, const char* b)
{
    for (int i = 0; i < 8; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads header records one after another from the stream's position. The 8-byte label that opens a
// record is skipped unchecked, so the calls must follow the file's order exactly.
struct Reader
{
    std::FILE* file;
    bool swap;
    bool padded;

    bool integer(std::int32_t* value)
    {
        unsigned char record[16];
        // The value takes 4 bytes after the label, and a padded file adds 4 more. The wrong size
        // would misplace the records after it.
        const std::size_t size = padded ? 16 : 12;
        if (!pe_grid_read(file, record, size))
            return false;
        *value = pe_grid_int32(record + 8, swap);
        return true;
    }

    bool text(unsigned char* value)
    {
        unsigned char record[16];
        if (!pe_grid_read(file, record, 16))
            return false;
        std::memcpy(value, record + 8, 8);
        return true;
    }

    bool real(double* value)
    {
        unsigned char record[16];
        if (!pe_grid_read(file, record, 16))
            return false;
        *value = pe_grid_double(record + 8, swap);
        return true;
    }
};

// Frees a grid at whatever stage loading stopped: the sub-grids come zeroed from calloc, so shifts
// not yet read are null, which free ignores.
void ntv2_file_free_grid(pe_ntv2_grid* grid)
{
    if (grid == nullptr)
        return;
    if (grid->file != nullptr)
        std::fclose(grid->file);
    pe_lock_free(grid->lock);
    if (grid->grids != nullptr) {
        for (int i = 0; i < grid->count; ++i)
            std::free(grid->grids[i].shifts);
        std::free(grid->grids);
    }
    delete grid;
}

// The overview: 0, or the status that rejects the file.
int read_overview(pe_ntv2_grid& grid, Reader& reader)
{
    unsigned char first[12];
    if (!pe_grid_read(grid.file, first, 12))
        return 2;
    std::int32_t records = pe_grid_int32(first + 8, false);
    // The first value must be 11, which also reveals the byte order: stored the other way round it
    // reads as 0x0B000000 and matches only when swapped.
    if (records != 11) {
        reader.swap = true;
        records = pe_grid_int32(first + 8, true);
        if (records != 11)
            return 201;
    }
    unsigned char padding[4];
    if (!pe_grid_read(grid.file, padding, 4))
        return 2;
    // Four zero bytes after the first integer are padding. Anything else already belongs to the
    // next label, so the position goes back by 4.
    reader.padded = std::memcmp(padding, "\0\0\0\0", 4) == 0;
    if (!reader.padded && fseeko(grid.file, -4, SEEK_CUR) != 0)
        return 2;
    std::int32_t sub_records = 0;
    std::int32_t count = 0;
    if (!reader.integer(&sub_records) || !reader.integer(&count))
        return 2;
    if (sub_records != 11)
        return 202;
    if (count <= 0)
        return 203;
    unsigned char unit[8];
    unsigned char ignored_text[8];
    double ignored_real = 0.0;
    if (!reader.text(unit) || !reader.text(ignored_text) || !reader.text(ignored_text) || !reader.text(ignored_text))
        return 2;
    for (int i = 0; i < 4; ++i)
        if (!reader.real(&ignored_real))
            return 2;
    char cleaned[9];
    clean(unit, cleaned, true, grid.irregular);
    const Unit* found = nullptr;
    for (const Unit& u : units)
        if (std::memcmp(u.text, cleaned, 8) == 0)
            found = &u;
    if (found == nullptr)
        return 204;
    grid.limit_factor = found->limit_factor;
    grid.shift_factor = found->shift_factor;
    grid.swap = reader.swap;
    grid.padded = reader.padded;
    grid.count = count;
    return 0;
}

// The sub-file headers, each checked against the file before its nodes are
// skipped.
int read_subgrids(pe_ntv2_grid& grid, Reader& reader, std::int64_t length)
{
    // Ten 16-byte records and one integer record of 16 or 12 bytes.
    const std::int64_t header_size = reader.padded ? 176 : 172;
    // A sub-file needs at least its header and one 16-byte node, which bounds the count before
    // calloc: 1,920 bytes of padded file allow at most 10.
    if (static_cast<std::int64_t>(grid.count) * (header_size + 16) > length)
        return 2;
    grid.grids
        = static_cast<pe_ntv2_subgrid*>(std::calloc(static_cast<std::size_t>(grid.count), sizeof(pe_ntv2_subgrid)));
    if (grid.grids == nullptr)
        return 1;
    for (int i = 0; i < grid.count; ++i) {
        pe_ntv2_subgrid& sub = grid.grids[i];
        unsigned char name[8];
        unsigned char parent[8];
        unsigned char date[8];
        double s = 0, n = 0, e = 0, w = 0, dlat = 0, dlon = 0;
        std::int32_t nodes = 0;
        // The order of the calls is the file's: south before north, but east before west. Both
        // date records land in one buffer and are not used.
        if (!reader.text(name) || !reader.text(parent) || !reader.text(date) || !reader.text(date) || !reader.real(&s)
            || !reader.real(&n) || !reader.real(&e) || !reader.real(&w) || !reader.real(&dlat) || !reader.real(&dlon)
            || !reader.integer(&nodes))
            return 2;
        clean(name, sub.name, false, grid.irregular);
        clean(parent, sub.parent_name, false, grid.irregular);
        sub.active = true;
        sub.node_count = nodes;
        const double k = grid.limit_factor;
        sub.south = s * k;
        sub.north = n * k;
        sub.lat_spacing = dlat * k;
        // NTv2 counts longitude positive to the west, so the sign is turned: 360000 in SECONDS
        // becomes -100 degrees, and west is then the smaller number.
        sub.west = -(w * k);
        sub.east = -(e * k);
        sub.lon_spacing = dlon * k;
        sub.node_offset = ftello(grid.file);
        if (nodes < 1 || sub.node_offset < 0 || sub.node_offset + static_cast<std::int64_t>(nodes) * 16 > length)
            return bad_header;
        // The spacings and limits size the grid: a file whose values cannot
        // is refused rather than divided by.
        if (!(sub.lat_spacing > 0.0) || !(sub.lon_spacing > 0.0))
            return bad_header;
        // The added half makes the cast below round to the nearest interval, and one more node
        // closes the far edge: a span of 1 degree at 0.25 gives 4.5, cut to 4, hence 5 rows.
        const double rows = (sub.north - sub.south) / sub.lat_spacing + 0.5;
        const double columns = (sub.east - sub.west) / sub.lon_spacing + 0.5;
        // The negated tests refuse NaN too, and the upper bound keeps the casts within int.
        if (!(rows >= 0.0) || !(rows < 1e8) || !(columns >= 0.0) || !(columns < 1e8))
            return bad_header;
        sub.rows = static_cast<int>(rows) + 1;
        sub.columns = static_cast<int>(columns) + 1;
        // Node offsets are later worked out from rows and columns, so their product must equal the
        // node count or they could leave this sub-file.
        if (static_cast<std::int64_t>(sub.rows) * sub.columns != nodes)
            return 206;
        if (fseeko(grid.file, static_cast<off_t>(nodes) * 16, SEEK_CUR) != 0)
            return 2;
    }
    unsigned char end[16];
    // A missing or unusual end record does not refuse the file, it only marks it irregular.
    if (!pe_grid_read(grid.file, end, 16) || std::memcmp(end, "END     ", 8) != 0
        || std::memcmp(end + 8, "\0\0\0\0\0\0\0\0", 8) != 0)
        grid.irregular = true;
    return 0;
}

// Parents, children and the top-level list; 0 or the status that refuses
// the file.
int link(pe_ntv2_grid& grid)
{
    grid.first_top = -1;
    grid.top_count = 0;
    int last_top = -1;
    for (int i = 0; i < grid.count; ++i) {
        pe_ntv2_subgrid& sub = grid.grids[i];
        // Links are indexes into grids, with -1 for none. They are reset because link runs again
        // after clipping, when inactive entries must stay unlinked.
        sub.parent = sub.first_child = sub.next = -1;
        sub.children = 0;
    }
    for (int i = 0; i < grid.count; ++i) {
        pe_ntv2_subgrid& sub = grid.grids[i];
        if (!sub.active)
            continue;
        bool top = same_name(sub.parent_name, "NONE    ");
        if (!top) {
            if (same_name(sub.parent_name, sub.name))
                return 207;
            // With repeated names the first active match in file order is the parent, and it may
            // stand after its child.
            for (int j = 0; j < grid.count && sub.parent < 0; ++j)
                if (j != i && grid.grids[j].active && same_name(grid.grids[j].name, sub.parent_name))
                    sub.parent = j;
            if (sub.parent >= 0) {
                ++grid.grids[sub.parent].children;
            } else if (std::memcmp(sub.parent_name, "        ", 8) == 0) {
                // A blank parent that matches no sub-grid means top-level. The name is rewritten,
                // terminator included, so a later link decides the same.
                std::memcpy(sub.parent_name, "NONE    ", 9);
                top = true;
            } else {
                return 208;
            }
        }
        if (top) {
            if (last_top < 0)
                grid.first_top = i;
            else
                grid.grids[last_top].next = i;
            last_top = i;
            ++grid.top_count;
        }
    }
    if (grid.top_count == 0)
        return 209;
    // A sound chain has at most count - top_count steps, so passing this limit proves a loop: with
    // 5 sub-grids and 1 top-level, 4 steps are possible and the sixth gives 210.
    const int longest = grid.count - grid.top_count + 1;
    for (int i = 0; i < grid.count; ++i) {
        int chain = 0;
        for (int p = grid.grids[i].parent; p >= 0; p = grid.grids[p].parent)
            if (++chain > longest)
                return 210;
    }
    for (int i = 0; i < grid.count; ++i) {
        pe_ntv2_subgrid& parent = grid.grids[i];
        if (!parent.active)
            continue;
        int last = -1;
        for (int j = 0; j < grid.count; ++j) {
            if (!grid.grids[j].active || grid.grids[j].parent != i)
                continue;
            if (last < 0)
                parent.first_child = j;
            else
                grid.grids[last].next = j;
            last = j;
        }
    }
    return 0;
}

bool overlap(const pe_ntv2_subgrid& a, const pe_ntv2_subgrid& b)
{
    const double west = std::fmax(a.west, b.west);
    const double east = std::fmin(a.east, b.east);
    const double south = std::fmax(a.south, b.south);
    const double north = std::fmin(a.north, b.north);
    // A shared edge is no overlap: 10 to 20 beside 20 to 30 leaves west and east both 20. near
    // allows for rounding in such edges.
    return west < east && !near(west, east) && south < north && !near(south, north);
}

// The findings that refuse the file: overlapping top-level grids (211) or
// siblings (212). The findings below 200 change nothing and are not sought.
int check(const pe_ntv2_grid& grid)
{
    // The inner loop starts after a, so a pair is tested once. A child is not compared with its
    // parent, whose area it normally shares.
    for (int a = grid.first_top; a >= 0; a = grid.grids[a].next)
        for (int b = grid.grids[a].next; b >= 0; b = grid.grids[b].next)
            if (overlap(grid.grids[a], grid.grids[b]))
                return 211;
    for (int p = 0; p < grid.count; ++p)
        for (int c = grid.grids[p].first_child; c >= 0; c = grid.grids[c].next)
            for (int d = grid.grids[c].next; d >= 0; d = grid.grids[d].next)
                if (overlap(grid.grids[c], grid.grids[d]))
                    return 212;
    return 0;
}

// Drops the sub-grids that lie wholly outside an extent, with their
// descendants, and links the tree again, so neither memory nor the tree
// holds them; a sub-grid that touches the extent stays, since its edges may
// serve points on the extent's own. Sub-grids are not trimmed: their nodes
// stay where the file has them, on disk alike. -2 when none stays, else 1.
int ntv2_file_clip_to_extent(pe_ntv2_grid& grid, const double* extent)
{
    if (extent == nullptr)
        return 1;
    // Brings the limits to degrees; with extent[5] at 1 they are radians. extent[4] is in degrees
    // already, so it is added after scaling, to longitudes only.
    const double k = extent[5] * ntv2_file_to_degrees;
    const double west = extent[0] * k + extent[4];
    const double south = extent[1] * k;
    const double east = extent[2] * k + extent[4];
    const double north = extent[3] * k;
    // An extent without width or height clips nothing.
    if (near(west, east) || near(south, north))
        return 1;
    bool dropped = false;
    for (int i = 0; i < grid.count; ++i) {
        pe_ntv2_subgrid& sub = grid.grids[i];
        if (sub.active && (sub.west > east || sub.east < west || sub.north < south || sub.south > north)) {
            sub.active = false;
            dropped = true;
        }
    }
    if (!dropped)
        return 1;
    // Descendants of a dropped sub-grid go with it, whatever their order in
    // the file.
    for (bool changed = true; changed;) {
        // A pass carries the drop at least one level down the tree, and a pass without changes
        // ends the loop.
        changed = false;
        for (int i = 0; i < grid.count; ++i) {
            pe_ntv2_subgrid& sub = grid.grids[i];
            if (sub.active && sub.parent >= 0 && !grid.grids[sub.parent].active) {
                sub.active = false;
                changed = true;
            }
        }
    }
    bool any = false;
    for (int i = 0; i < grid.count; ++i)
        any = any || grid.grids[i].active;
    // Dropped entries keep their places in the array, so indexes stay valid and only the links are
    // rebuilt.
    return any && link(grid) == 0 ? 1 : -2;
}

bool read_nodes(pe_ntv2_grid& grid)
{
    for (int i = 0; i < grid.count; ++i) {
        pe_ntv2_subgrid& sub = grid.grids[i];
        if (!sub.active)
            continue;
        const std::size_t nodes = static_cast<std::size_t>(sub.node_count);
        sub.shifts = static_cast<float*>(std::malloc(nodes * 2 * sizeof(float)));
        auto* records = static_cast<unsigned char*>(std::malloc(nodes * 16));
        const bool read = sub.shifts != nullptr && records != nullptr
            && pe_grid_read_at(grid.file, sub.node_offset, records, nodes * 16);
        if (read)
            for (std::size_t n = 0; n < nodes; ++n) {
                // Memory holds the pair in the reverse of the file's order: longitude first, then
                // latitude, both in arc-seconds. The longitude shift keeps the file's sign
                // although the limits were negated.
                sub.shifts[2 * n]
                    = static_cast<float>(pe_grid_float(records + 16 * n + 4, grid.swap) * grid.shift_factor);
                sub.shifts[2 * n + 1]
                    = static_cast<float>(pe_grid_float(records + 16 * n, grid.swap) * grid.shift_factor);
            }
        std::free(records);
        if (!read)
            return false;
    }
    return true;
}

} // namespace

bool pe_ntv2_node(const pe_ntv2_grid& grid, const pe_ntv2_subgrid& sub, int column, int row, double* values)
{
    // A sub-grid whose limits disagree with its counts is still read only
    // inside its own nodes.
    column = column < 0 ? 0 : column >= sub.columns ? sub.columns - 1 : column;
    row = row < 0 ? 0 : row >= sub.rows ? sub.rows - 1 : row;
    // Nodes are numbered as the file has them, and NTv2 starts at the south-east corner and runs
    // west, so callers must count columns from the east. With 5 columns, column 2 of row 3 is node
    // 17, 272 bytes into the nodes.
    const std::int64_t node = column + static_cast<std::int64_t>(row) * sub.columns;
    if (sub.shifts != nullptr) {
        values[0] = sub.shifts[2 * node];
        values[1] = sub.shifts[2 * node + 1];
        return true;
    }
    // A record holds the latitude shift, then the longitude shift; read in
    // place from the cache unless the pair straddles two of its blocks.
    const std::int64_t offset = sub.node_offset + 16 * node;
    const unsigned char* bytes = pe_grid_cached_bytes(grid.file, grid.cache_id, grid.lock, offset, 8);
    unsigned char copy[8];
    if (bytes == nullptr) {
        if (!pe_grid_cached_read(grid.file, grid.cache_id, grid.lock, offset, copy, 8))
            return false;
        bytes = copy;
    }
    // The product stays a double here, while the in-memory path rounds it to float, so the two
    // modes can differ in the last digits.
    values[0] = pe_grid_float(bytes + 4, grid.swap) * grid.shift_factor;
    values[1] = pe_grid_float(bytes, grid.swap) * grid.shift_factor;
    return true;
}

// Returns 1 on success, -1 when the file cannot be loaded and -2 when clipping leaves no usable
// sub-grid. The block is written only on success.
int pe_ntv2_load(pe_coef_block* block, const char* dataset, int flag, const double* extent)
{
    if (block == nullptr || dataset == nullptr || *dataset == '\0')
        return -1;
    auto* grid = new (std::nothrow) pe_ntv2_grid {};
    if (grid == nullptr)
        return -1;
    grid->file = pe_data_file_open(grid->path, "ntv2", nullptr, dataset, "gsb", 1);
    const std::int64_t length = grid->file != nullptr ? pe_grid_file_length(grid->file) : -1;
    Reader reader { grid->file, false, true };
    // A file that did not open has length -1 and takes status 2, so its null stream is not read. A
    // later step runs only after a 0, since it relies on what the earlier ones stored.
    int status = length < 0 ? 2 : read_overview(*grid, reader);
    if (status == 0)
        status = read_subgrids(*grid, reader, length);
    if (status == 0)
        status = link(*grid);
    if (status == 0)
        status = check(*grid);
    if (status != 0) {
        ntv2_file_free_grid(grid);
        return -1;
    }
    // Clipping follows the checks, so a file is refused for its faults whatever the extent.
    if (ntv2_file_clip_to_extent(*grid, extent) != 1) {
        ntv2_file_free_grid(grid);
        return -2;
    }
    if (flag == 1) {
        if (!read_nodes(*grid)) {
            ntv2_file_free_grid(grid);
            return -1;
        }
        std::fclose(grid->file);
        // Cleared so that ntv2_file_free_grid does not close the stream twice.
        grid->file = nullptr;
    } else {
        // Nodes will be read on demand, so the stream stays open and the lock and cache id go with
        // those reads.
        grid->lock = pe_lock_new();
        grid->cache_id = pe_grid_cache_id();
    }
    block->fourth = grid;
    return 1;
}

void pe_ntv2_unload(pe_coef_block* block)
{
    if (block == nullptr)
        return;
    ntv2_file_free_grid(static_cast<pe_ntv2_grid*>(block->fourth));
    // Cleared so that a second unload finds nothing to free.
    block->fourth = nullptr;
}

int pe_ntv2_available(pe_parameter* const* parameters)
{
    const pe_parameter* dataset = parameters != nullptr ? parameters[15] : nullptr;
    // Only looks for the file; its contents are first checked by pe_ntv2_load.
    return dataset != nullptr && pe_data_file_find(nullptr, "ntv2", nullptr, dataset->name, "gsb", 1) ? 1 : 0;
}
