/*
 * Builds the bytes of shapefile parts in memory and writes them out for tests. The shape builders
 * return bare contents that begin with the shape type; write_shp reads their boxes back with
 * shape_box to get the extent, then frames them as records. lay_out_records serves both the
 * .shp/.shx pair and the .sbn/.sbx pair, since the two share one record framing. The put_
 * functions write into bytes that already exist, so each caller sizes its buffer first. Byte order
 * varies by field: record framing and file lengths are big-endian, shape contents little-endian.
 */
#include "shapefile_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace shapefile_test {

// Overwrites four bytes from at on, highest byte first; the vector must already reach at + 4, as
// nothing here grows it or checks the range. 9994 (0x270A) becomes 00 00 27 0A.
void put_big32(Bytes& bytes, std::size_t at, std::int32_t value)
{
    // Shifting the unsigned copy keeps the bit pattern of negative values such as the -400 in the
    // bin tree's header.
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// The mirror of put_big32, lowest byte first, with the same need for existing room: 1000 (0x03E8)
// becomes E8 03 00 00.
void put_little32(Bytes& bytes, std::size_t at, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put_little_double(Bytes& bytes, std::size_t at, double value)
{
    std::uint64_t bits;
    // Copying the bits gives the double's representation without an aliasing violation, and the
    // shifts then fix the byte order whatever the host's is.
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Byte 0 takes the top eight bits, the reverse of put_little_double. Only the .sbn/.sbx header
// stores its extent this way; the .shp header uses the little-endian form.
void put_big_double(Bytes& bytes, std::size_t at, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
}

Bytes point_shape(double x, double y)
{
    Bytes bytes(20);
    put_little32(bytes, 0, 1);
    put_little_double(bytes, 4, x);
    put_little_double(bytes, 12, y);
    return bytes;
}

Bytes point_z_shape(double x, double y, double z, bool with_m, double m)
{
    // The type code is 11 either way, so only the content length, 36 or 28 bytes, shows whether an
    // M value is present. Without with_m the argument m is ignored.
    Bytes bytes(with_m ? 36 : 28);
    put_little32(bytes, 0, 11);
    put_little_double(bytes, 4, x);
    put_little_double(bytes, 12, y);
    put_little_double(bytes, 20, z);
    if (with_m)
        put_little_double(bytes, 28, m);
    return bytes;
}

// Four zero bytes are shape type 0 with nothing after it. shape_box answers NaN for it, which
// keeps it out of extents and out of the bin tree while it still takes a record number.
Bytes null_shape()
{
    return Bytes(4, 0);
}

// Flattens the parts into one point list and records where each part starts. Two rings of 5 and 4
// points get the starts 0 and 5, and the content is 44 + 2 * 4 + 9 * 16 = 196 bytes.
Bytes multi_path_shape(int type, const std::vector<std::vector<std::array<double, 2>>>& parts)
{
    std::vector<std::array<double, 2>> points;
    for (const auto& part : parts)
        points.insert(points.end(), part.begin(), part.end());
    // Starting inverted lets the first point set all four sides.
    double box[4] = { std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max() };
    for (const auto& p : points) {
        box[0] = std::min(box[0], p[0]);
        box[1] = std::min(box[1], p[1]);
        box[2] = std::max(box[2], p[0]);
        box[3] = std::max(box[3], p[1]);
    }
    const bool multipoint = type == 8;
    // Type and box take 36 bytes. A multipoint adds just its point count, while the other types
    // add a part count, a point count and four bytes per part start.
    const std::size_t header = multipoint ? 40 : 44 + 4 * parts.size();
    Bytes bytes(header + 16 * points.size());
    put_little32(bytes, 0, type);
    for (int i = 0; i < 4; ++i)
        put_little_double(bytes, 4 + 8 * i, box[i]);
    if (multipoint) {
        put_little32(bytes, 36, static_cast<std::int32_t>(points.size()));
    } else {
        put_little32(bytes, 36, static_cast<std::int32_t>(parts.size()));
        put_little32(bytes, 40, static_cast<std::int32_t>(points.size()));
        std::int32_t start = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            put_little32(bytes, 44 + 4 * i, start);
            start += static_cast<std::int32_t>(parts[i].size());
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        put_little_double(bytes, header + 16 * i, points[i][0]);
        put_little_double(bytes, header + 16 * i + 8, points[i][1]);
    }
    return bytes;
}

namespace {

// Undoes put_little_double. Each byte is widened to 64 bits before its shift, since shifting a
// promoted int by 32 or more would be undefined.
double little_double(const Bytes& bytes, std::size_t at)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t(bytes[at + i]) << (8 * i);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

} // namespace

std::array<double, 4> shape_box(const Bytes& shape)
{
    // The lowest byte is enough for the type because it is stored first and the codes used here
    // are below 256. Content shorter than four bytes counts as a null shape.
    const int type = shape.size() >= 4 ? shape[0] : 0;
    if (type == 0)
        return { NAN, NAN, NAN, NAN };
    // Point types store no box, so the one coordinate pair serves as both corners; the other types
    // carry their box from byte 4 on.
    if (type == 1 || type == 11 || type == 21 || type == 9)
        return { little_double(shape, 4), little_double(shape, 12), little_double(shape, 4), little_double(shape, 12) };
    return { little_double(shape, 4), little_double(shape, 12), little_double(shape, 20), little_double(shape, 28) };
}

namespace {

// The records of a record file, numbered from 1 with their 8-byte headers,
// and the index entries (offset and length in 16-bit words) of its index
// file, both after the 100-byte header.
void lay_out_records(const std::vector<Bytes>& contents, Bytes& records, Bytes& index_entries)
{
    for (std::size_t i = 0; i < contents.size(); ++i) {
        Bytes entry(8);
        // The entry must be made before the record is appended, while records.size() is still this
        // record's start. Two 20-byte points get the offsets 50 and (100 + 28) / 2 = 64 words.
        // Lengths are halved too, so contents need an even byte count; the 8-byte record header is
        // not part of the length.
        put_big32(entry, 0, static_cast<std::int32_t>((100 + records.size()) / 2));
        put_big32(entry, 4, static_cast<std::int32_t>(contents[i].size() / 2));
        index_entries.insert(index_entries.end(), entry.begin(), entry.end());
        Bytes record_header(8);
        put_big32(record_header, 0, static_cast<std::int32_t>(i + 1));
        put_big32(record_header, 4, static_cast<std::int32_t>(contents[i].size() / 2));
        records.insert(records.end(), record_header.begin(), record_header.end());
        records.insert(records.end(), contents[i].begin(), contents[i].end());
    }
}

} // namespace

// The code and length are big-endian, and the fields from byte 28 on little-endian. file_bytes
// counts this header as well, so callers add 100 to the size of their records. The bytes after the
// extent stay zero.
Bytes file_header(std::int32_t shape_type, std::int64_t file_bytes, const std::array<double, 4>& extent)
{
    Bytes header(100, 0);
    put_big32(header, 0, 9994);
    put_big32(header, 24, static_cast<std::int32_t>(file_bytes / 2));
    put_little32(header, 28, 1000);
    put_little32(header, 32, shape_type);
    for (int i = 0; i < 4; ++i)
        put_little_double(header, 36 + 8 * i, extent[static_cast<std::size_t>(i)]);
    return header;
}

void write_shp(const std::filesystem::path& path, std::int32_t shape_type, const std::vector<Bytes>& shapes)
{
    std::array<double, 4> extent = { 0, 0, 0, 0 };
    bool first = true;
    for (const Bytes& shape : shapes) {
        const auto box = shape_box(shape);
        // Null shapes have no box, and letting NaN in would spoil the comparisons. If every shape
        // is null, the extent stays at four zeros.
        if (std::isnan(box[0]))
            continue;
        if (first)
            extent = box;
        first = false;
        extent = { std::min(extent[0], box[0]), std::min(extent[1], box[1]), std::max(extent[2], box[2]),
            std::max(extent[3], box[3]) };
    }
    Bytes records;
    Bytes index_entries;
    lay_out_records(shapes, records, index_entries);
    Bytes shp = file_header(shape_type, 100 + records.size(), extent);
    shp.insert(shp.end(), records.begin(), records.end());
    write_file(path, shp);
    // The index file repeats the main header except for the length, which is its own.
    Bytes shx = file_header(shape_type, 100 + index_entries.size(), extent);
    shx.insert(shx.end(), index_entries.begin(), index_entries.end());
    auto shx_path = path;
    write_file(shx_path.replace_extension(".shx"), shx);
}

void write_dbf(const std::filesystem::path& path, const std::vector<Dbf_field>& fields,
    const std::vector<Dbf_record>& records, std::uint8_t language_driver)
{
    // The first byte of a record is its deletion flag, so the length starts at 1 before the field
    // widths are added.
    int record_length = 1;
    for (const Dbf_field& field : fields)
        record_length += field.length;
    // One 32-byte block, 32 bytes per field and the closing 0x0D: two fields give 97. This is also
    // the offset of the first record.
    const int header_length = 32 + 32 * static_cast<int>(fields.size()) + 1;
    Bytes bytes(static_cast<std::size_t>(header_length), 0);
    bytes[0] = 3;
    bytes[1] = 124;
    bytes[2] = 12;
    bytes[3] = 29;
    put_little32(bytes, 4, static_cast<std::int32_t>(records.size()));
    bytes[8] = static_cast<std::uint8_t>(header_length & 0xFF);
    bytes[9] = static_cast<std::uint8_t>(header_length >> 8);
    bytes[10] = static_cast<std::uint8_t>(record_length & 0xFF);
    bytes[11] = static_cast<std::uint8_t>(record_length >> 8);
    bytes[29] = language_driver;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t at = 32 + 32 * i;
        // At most 10 bytes of the name are copied, so the eleventh stays zero and ends it.
        std::memcpy(&bytes[at], fields[i].name.data(), std::min<std::size_t>(fields[i].name.size(), 10));
        bytes[at + 11] = static_cast<std::uint8_t>(fields[i].type);
        bytes[at + 16] = static_cast<std::uint8_t>(fields[i].length);
        bytes[at + 17] = static_cast<std::uint8_t>(fields[i].decimals);
    }
    bytes[static_cast<std::size_t>(header_length) - 1] = 0x0D;
    for (const Dbf_record& record : records) {
        bytes.push_back(record.deleted ? '*' : ' ');
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // A record may give fewer values than there are fields; the rest become blanks. Longer
            // values are cut to the field's width, because one overlong value would shift
            // everything after it.
            std::string value = i < record.values.size() ? record.values[i] : std::string();
            value.resize(std::min<std::size_t>(value.size(), static_cast<std::size_t>(fields[i].length)));
            const std::size_t pad = static_cast<std::size_t>(fields[i].length) - value.size();
            const bool right = fields[i].type == 'N' || fields[i].type == 'F';
            if (right)
                bytes.insert(bytes.end(), pad, ' ');
            bytes.insert(bytes.end(), value.begin(), value.end());
            if (!right)
                bytes.insert(bytes.end(), pad, ' ');
        }
    }
    bytes.push_back(0x1A);
    auto dbf_path = path;
    write_file(dbf_path.replace_extension(".dbf"), bytes);
}

namespace {

struct Grid_box
{
    int xmin, ymin, xmax, ymax;
    // Shared edges count as inside, so a box touching the border of a node still belongs to it.
    bool contains(const Grid_box& other) const
    {
        return other.xmin >= xmin && other.xmax <= xmax && other.ymin >= ymin && other.ymax <= ymax;
    }
};

// The box of node n at depth, split from its parent's as the reader splits.
Grid_box child_box(Grid_box box, long n, int depth)
{
    // Odd depths halve x and even depths halve y. The even-numbered child takes the upper half and
    // the odd one the lower: from 0..255, node 2 gets x 127..255 and node 3 gets 0..127. Both
    // include the middle line.
    const bool even = n % 2 == 0;
    if (depth % 2 == 1) {
        const int mid = box.xmin + (box.xmax - box.xmin) / 2;
        (even ? box.xmin : box.xmax) = mid;
    } else if (depth > 0) {
        const int mid = box.ymin + (box.ymax - box.ymin) / 2;
        (even ? box.ymin : box.ymax) = mid;
    }
    return box;
}

// Scales a coordinate to the 0..255 grid, rounding minimums down and maximums up so the grid box
// never shrinks below the real one. Over an extent of 0..100, a side from 10 to 20 becomes 25..51.
// An extent without width gives the full 0..255.
int to_grid(double value, double low, double width, bool up)
{
    if (width <= 0)
        return up ? 255 : 0;
    const double scaled = (value - low) * 255.0 / width;
    const double rounded = up ? std::ceil(scaled) : std::floor(scaled);
    return static_cast<int>(std::clamp(rounded, 0.0, 255.0));
}

} // namespace

void write_sbn(const std::filesystem::path& path, const std::array<double, 4>& extent,
    const std::vector<std::array<double, 4>>& boxes, int max_depth)
{
    // A full binary tree numbered from 1, where node n has the children 2n and 2n + 1; depth 4
    // gives 31 nodes. The vector has one more slot so that node numbers index it directly.
    const long node_count = (1L << (max_depth + 1)) - 1;
    std::vector<std::vector<std::pair<Grid_box, std::int32_t>>> node_entries(static_cast<std::size_t>(node_count) + 1);
    const double width = extent[2] - extent[0];
    const double height = extent[3] - extent[1];
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& b = boxes[i];
        if (std::isnan(b[0]))
            continue;
        const Grid_box grid { to_grid(b[0], extent[0], width, false), to_grid(b[1], extent[1], height, false),
            to_grid(b[2], extent[0], width, true), to_grid(b[3], extent[1], height, true) };
        long node = 1;
        Grid_box box { 0, 0, 255, 255 };
        for (int depth = 1; depth <= max_depth; ++depth) {
            const Grid_box left = child_box(box, 2 * node, depth);
            const Grid_box right = child_box(box, 2 * node + 1, depth);
            // The even child is tried first, so a box lying on the middle line goes there. A box
            // that fits neither child stays in the current node.
            if (left.contains(grid)) {
                node = 2 * node;
                box = left;
            } else if (right.contains(grid)) {
                node = 2 * node + 1;
                box = right;
            } else
                break;
        }
        // The id is the shape's record number in the .shp, counted from 1 and including skipped
        // null shapes.
        node_entries[static_cast<std::size_t>(node)].emplace_back(grid, static_cast<std::int32_t>(i + 1));
    }
    // Record 1 lists the nodes; the bins follow from record 2 on.
    std::vector<Bytes> contents(1, Bytes(static_cast<std::size_t>(8 * node_count), 0));
    for (long n = 1; n <= node_count; ++n) {
        const auto& entries = node_entries[static_cast<std::size_t>(n)];
        if (entries.empty())
            continue;
        // Before the push, contents.size() + 1 is the record number the node's first bin will get.
        // Only that number and the total entry count are stored, so a node's bins must follow one
        // another: 250 entries fill three records of 100, 100 and 50. Nodes without entries keep
        // zeros.
        put_big32(contents[0], static_cast<std::size_t>(8 * (n - 1)), static_cast<std::int32_t>(contents.size() + 1));
        put_big32(contents[0], static_cast<std::size_t>(8 * (n - 1) + 4), static_cast<std::int32_t>(entries.size()));
        for (std::size_t at = 0; at < entries.size(); at += 100) {
            Bytes bin;
            for (std::size_t e = at; e < std::min(entries.size(), at + 100); ++e) {
                const auto& [grid, id] = entries[e];
                Bytes entry { static_cast<std::uint8_t>(grid.xmin), static_cast<std::uint8_t>(grid.ymin),
                    static_cast<std::uint8_t>(grid.xmax), static_cast<std::uint8_t>(grid.ymax), 0, 0, 0, 0 };
                put_big32(entry, 4, id);
                bin.insert(bin.end(), entry.begin(), entry.end());
            }
            contents.push_back(bin);
        }
    }
    Bytes records;
    Bytes index_entries;
    lay_out_records(contents, records, index_entries);
    // Both files of the pair share this header apart from the length, and all of its fields are
    // big-endian, including the extent.
    const auto header = [&](std::size_t file_bytes) {
        Bytes bytes(100, 0);
        put_big32(bytes, 0, 9994);
        put_big32(bytes, 4, -400);
        put_big32(bytes, 24, static_cast<std::int32_t>(file_bytes / 2));
        put_big32(bytes, 28, static_cast<std::int32_t>(boxes.size()));
        for (int i = 0; i < 4; ++i)
            put_big_double(bytes, 32 + 8 * static_cast<std::size_t>(i), extent[static_cast<std::size_t>(i)]);
        return bytes;
    };
    Bytes sbn = header(100 + records.size());
    sbn.insert(sbn.end(), records.begin(), records.end());
    auto sbn_path = path;
    write_file(sbn_path.replace_extension(".sbn"), sbn);
    Bytes sbx = header(100 + index_entries.size());
    sbx.insert(sbx.end(), index_entries.begin(), index_entries.end());
    auto sbx_path = path;
    write_file(sbx_path.replace_extension(".sbx"), sbx);
}

// Reads the raw stream buffer, so no whitespace is skipped. A file that cannot be opened yields an
// empty vector, just as an empty file does.
Bytes read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier content. The stream closes on return, so a reader can open the file
// straight afterwards.
void write_file(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace shapefile_test
