// Opening a network's index: the schema file and the sixteen sections of the
// five data files, with the fall-back from whole mappings to the mapped
// prefixes of the higher hierarchy levels to streams only.

#include "network_analyst/index/Network_index.h"

#include "network_analyst/index/little_endian.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* schema_operation = "Network_index::read_schema_file_";

[[noreturn]] void corrupt_index(const char* operation)
{
    throw Transportation_network_corrupt_exception(operation);
}

// The schema's bytes with a read position. Every count is checked against
// the bytes left before anything is allocated for it: a count that is
// negative is corrupt (3068), one that runs past the end is a short file,
// reported like any read past the end (3069, the failing primitive's name).
class Schema_bytes
{
public:
    explicit Schema_bytes(std::vector<std::uint8_t> bytes)
        : bytes_(std::move(bytes))
    { }

    std::uint8_t read_byte_() { return *take(1, "Network_index::read_byte_"); }
    std::int32_t read_int32_() { return little_endian::read_int32(take(4, "Network_index::read_int32_")); }
    double read_double_() { return little_endian::read_double(take(8, "Network_index::read_double_")); }

    // The pointer leads into bytes_, so it is valid only as long as this object lives.
    std::pair<const std::uint8_t*, std::int64_t> read_byte_vector_()
    {
        const std::int32_t length = read_int32_();
        if (length < 0)
            corrupt_index(schema_operation);
        return { take(length, "Network_index::read_byte_vector_"), length };
    }

    // A count of items of item_bytes each that must fit in what is left.
    std::int32_t read_count(std::int64_t item_bytes, const char* item_primitive)
    {
        const std::int32_t count = read_int32_();
        if (count < 0)
            corrupt_index(schema_operation);
        // The product is computed in 64 bits, so a huge count cannot wrap round and pass.
        // item_bytes is the least an item can take; longer items are still checked as they are
        // read.
        if (count * item_bytes > left())
            throw Transportation_network_file_io_exception(item_primitive);
        return count;
    }

    std::vector<std::int32_t> read_int32_vector_()
    {
        const std::int32_t count = read_count(4, "Network_index::read_int32_");
        std::vector<std::int32_t> values(static_cast<std::size_t>(count));
        for (std::int32_t& value : values)
            value = read_int32_();
        return values;
    }

private:
    std::int64_t left() const { return static_cast<std::int64_t>(bytes_.size()) - at_; }

    // Hands out the next length bytes and moves past them; on failure the position stays put. The
    // length must not be negative, since such a value would pass the test and move the position
    // back, which is why read_byte_vector_ checks its own first.
    const std::uint8_t* take(std::int64_t length, const char* primitive)
    {
        if (length > left())
            throw Transportation_network_file_io_exception(primitive);
        const std::uint8_t* start = bytes_.data() + at_;
        at_ += length;
        return start;
    }

    std::vector<std::uint8_t> bytes_;
    std::int64_t at_ = 0;
};

std::vector<Network_index_schema::Hierarchy_range> read_ranges(Schema_bytes& bytes)
{
    const std::int32_t count = bytes.read_count(8, "Network_index::read_int32_");
    std::vector<Network_index_schema::Hierarchy_range> ranges;
    ranges.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // Read in a statement of its own because the order in which function arguments are
        // evaluated is not fixed; two reads in one call could swap key and level.
        const std::int32_t key = bytes.read_int32_();
        ranges.emplace_back(key, bytes.read_int32_());
    }
    return ranges;
}

// Decodes count definitions, each with its length in front, and builds their codecs. The caller
// keeps the returned value as the size of one record of that set.
std::int32_t read_weight_set(Schema_bytes& bytes, std::int32_t count, std::vector<Weight_codec>& codecs)
{
    std::vector<Weight_def> defs;
    defs.reserve(static_cast<std::size_t>(count));
    for (std::int32_t w = 0; w < count; ++w) {
        const auto [data, length] = bytes.read_byte_vector_();
        defs.push_back(Weight_def::decode(data, length));
    }
    return Weight_codec::populate_weight_codecs(defs, codecs);
}

std::int64_t round_up_to_8(std::int64_t value)
{
    // For values from 0 up: 13 becomes 16, and 16 stays 16.
    return (value + 7) / 8 * 8;
}

// The fifteen sizes of a version-0 schema in its own order, as the sixteen.
void remap_version_0_sizes(const std::int32_t (&u)[15], std::int32_t edge_count, Network_index::Section_sizes& sizes)
{
    std::int64_t r[15];
    for (int i = 0; i < 15; ++i)
        r[i] = round_up_to_8(u[i]);
    // The first six sections have the same place in both orders.
    for (int i = 0; i <= 5; ++i)
        sizes[i] = r[i];
    // The old seventh size covers two of the present sections. The first gets 4 bytes for every 8
    // edges or part of them, the second the rest: 20 edges and a size of 64 give 12 and 52.
    if (r[6] == 0) {
        sizes[6] = sizes[7] = 0;
    } else {
        sizes[6] = 4 * ((std::int64_t(edge_count) + 7) / 8);
        sizes[7] = r[6] - sizes[6];
    }
    // The old sizes 10 and 11 move ahead of 7 to 9, because sections 8 and 9 belong to the edge
    // chain file and 10 to 15 to the source data file.
    sizes[8] = r[10];
    sizes[9] = r[11];
    sizes[10] = r[7];
    sizes[11] = r[8];
    sizes[12] = r[9];
    sizes[13] = r[12];
    sizes[14] = r[13];
    sizes[15] = r[14];
}

// The data files and their sections, in file order.
struct Data_file
{
    const char* suffix;
    int first_section;
    // One past the file's last section.
    int end_section;
};
constexpr Data_file data_files[] = {
    { "_adjacencies", 0, 2 },
    { "_weight_values", 2, 5 },
    { "_historical_traffic", 5, 8 },
    { "_edge_chains", 8, 10 },
    { "_source_data", 10, 16 },
};

// Gives -1 when the file cannot be queried, which is less than any sum of sections and so fails
// the caller's size check.
std::int64_t file_size(const std::string& path)
{
    struct stat status
    {
    };
    return ::stat(path.c_str(), &status) == 0 ? static_cast<std::int64_t>(status.st_size) : -1;
}

using Mapped_lengths = Network_index::Section_sizes;

// Sections 0 to 9 are mapped whole; 10 to 15 keep a mapped length of 0 in every stage.
Mapped_lengths stage_1_lengths(const Network_index::Section_sizes& sizes)
{
    Mapped_lengths lengths {};
    for (int k = 0; k <= 9; ++k)
        lengths[k] = sizes[k];
    return lengths;
}

// The parts the higher hierarchy levels need: the junctions up to the
// second-to-last junction range (c), the edges up to the second-to-last edge
// range (d) and the schema's mapped prefixes.
Mapped_lengths stage_2_lengths(const Network_index_schema& schema, const Network_index::Section_sizes& sizes)
{
    // Needs at least two ranges in both lists, or the index would wrap round; open_file_sections_
    // checks this before it tries the stage.
    const std::int64_t c = schema.junction_hierarchy_ranges[schema.junction_hierarchy_ranges.size() - 2].first;
    const std::int64_t d = schema.edge_hierarchy_ranges[schema.edge_hierarchy_ranges.size() - 2].first;
    Mapped_lengths lengths {};
    lengths[0] = schema.section0_mapped_prefix;
    // c junctions need c + 1 offsets of 4 bytes, as the end of the last list is the next offset:
    // 100 junctions take 404 bytes.
    lengths[1] = 4 * c + 4;
    lengths[2] = c * schema.junction_record_size;
    lengths[3] = d * schema.edge_record_size;
    if (sizes[5] > 0) {
        lengths[5] = schema.section5_mapped_prefix;
        lengths[6] = sizes[6];
        lengths[7] = 2 * d;
    } else {
        lengths[6] = sizes[6];
        lengths[7] = sizes[7];
    }
    lengths[8] = schema.section8_mapped_prefix;
    lengths[9] = 4 * d;
    // The prefixes come from the schema file or from products, so they are held within their
    // section: 500 for a section of 300 bytes becomes 300, and a negative one becomes 0.
    for (int k = 0; k < Network_index_sections::count; ++k)
        lengths[k] = std::clamp<std::int64_t>(lengths[k], 0, sizes[k]);
    return lengths;
}

void open_stage(const std::string& base_path, const Network_index::Section_sizes& sizes, const Mapped_lengths& lengths,
    Network_index_sections& sections, std::int64_t mapping_budget)
{
    // Each stage starts again from the full budget. A negative budget means no limit.
    std::int64_t budget = mapping_budget;
    for (const Data_file& file : data_files) {
        const std::string path = base_path + file.suffix;
        std::int64_t offset = 0;
        for (int k = file.first_section; k < file.end_section; ++k) {
            // An empty section takes no room in the file, so the offset stays where it is.
            if (sizes[k] <= 0)
                continue;
            if (budget >= 0) {
                // Tested before subtracting, so the budget never falls below 0 and turns into no
                // limit. With 100 to spend, a length of 60 passes and a following 50 throws. The
                // exception is of the type that sends open_file_sections_ to its next stage.
                if (lengths[k] > budget)
                    throw Common::File_exception(
                        "Memory_mapped_file::open(): cannot map view of file", Common::facility_common);
                budget -= lengths[k];
            }
            sections[k].open(path, offset, sizes[k], lengths[k]);
            offset += sizes[k];
        }
    }
}

} // namespace

// Reads the fields strictly in file order, since each read starts where the last one ended; moving
// one shifts all that follow.
void Network_index::read_schema_file_(std::istream& stream, Network_index_schema& schema, Section_sizes& sizes)
{
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        throw Transportation_network_file_io_exception("Network_index::read_int32_");
    Schema_bytes bytes(std::move(content));

    schema.version = bytes.read_int32_();
    if (schema.version == 1 || schema.version > 3)
        throw Transportation_network_unsupported_exception(schema_operation);
    const bool version_0_layout = schema.version < 2;

    schema.junction_count = bytes.read_int32_();
    schema.edge_count = bytes.read_int32_();
    schema.turn_count = bytes.read_int32_();
    schema.max_adjacency_records = bytes.read_int32_();
    if (schema.junction_count < 0 || schema.edge_count < 0 || schema.turn_count < 0 || schema.max_adjacency_records < 0)
        corrupt_index(schema_operation);
    schema.junction_hierarchy_ranges = read_ranges(bytes);
    schema.edge_hierarchy_ranges = read_ranges(bytes);

    // Each definition takes at least its 4-byte length, three sets of them.
    const std::int32_t weight_count = bytes.read_count(12, "Network_index::read_byte_vector_");
    // The three sets follow one another in the file and share one count.
    schema.junction_record_size = read_weight_set(bytes, weight_count, schema.junction_weight_codecs);
    schema.edge_record_size = read_weight_set(bytes, weight_count, schema.edge_weight_codecs);
    schema.turn_record_size = read_weight_set(bytes, weight_count, schema.turn_weight_codecs);

    schema.junction_restriction_attributes = bytes.read_int32_vector_();
    schema.edge_restriction_attributes = bytes.read_int32_vector_();
    schema.turn_restriction_attributes = bytes.read_int32_vector_();

    if (schema.version == 3) {
        schema.sparse_junction_map_length = bytes.read_int32_();
        schema.sparse_edge_map_length = bytes.read_int32_();
        schema.third_sparse_map_length = bytes.read_int32_();
        schema.junction_map_sparse = bytes.read_byte_() != 0;
        schema.edge_map_sparse = bytes.read_byte_() != 0;
        schema.third_map_sparse = bytes.read_byte_() != 0;
    }

    // The least size of a source: a 1-byte kind and two object IDs in version 3, otherwise a
    // 4-byte kind and one ID.
    const std::int32_t source_count = bytes.read_count(schema.version == 3 ? 9 : 8, "Network_index::read_int32_");
    for (std::int32_t s = 0; s < source_count; ++s) {
        std::int32_t kind;
        std::int32_t first_oid = 0;
        if (schema.version == 3) {
            kind = bytes.read_byte_();
            first_oid = bytes.read_int32_();
        } else {
            kind = bytes.read_int32_();
        }
        const std::int32_t last_oid = bytes.read_int32_();
        // Any kind other than 0 and 1 counts as a turn source.
        const auto source_kind = kind == 0 ? Source_defs::junction : kind == 1 ? Source_defs::edge : Source_defs::turn;
        if (!schema.source_defs.add_source(source_kind, first_oid, last_oid))
            throw Common::Invalid_argument_exception("Source_defs::add_source", Common::facility_geodatabase);
    }

    schema.profile_count = bytes.read_int32_();
    schema.profile_scale_maximum = bytes.read_double_();

    // Sections the schema gives no size for stay empty: a count of 10 leaves 10 to 15 at 0.
    sizes.fill(0);
    // Read in both layouts to move the position on; version 0 ignores the value and takes fifteen
    // sizes.
    const std::int32_t size_count = bytes.read_int32_();
    if (version_0_layout) {
        std::int32_t u[15];
        for (std::int32_t& value : u)
            value = bytes.read_int32_();
        remap_version_0_sizes(u, schema.edge_count, sizes);
        schema.max_adjacency_bytes = 1000;
        schema.max_chain_bytes = 1000;
        schema.section0_mapped_prefix = schema.section5_mapped_prefix = schema.section8_mapped_prefix = 0;
    } else {
        // More sizes than sections would describe sections that do not exist.
        if (size_count < 0 || size_count > Network_index_sections::count)
            corrupt_index(schema_operation);
        for (std::int32_t k = 0; k < size_count; ++k)
            sizes[k] = bytes.read_int32_();
        schema.max_adjacency_bytes = bytes.read_int32_();
        schema.max_chain_bytes = bytes.read_int32_();
        schema.section0_mapped_prefix = bytes.read_int32_();
        schema.section5_mapped_prefix = bytes.read_int32_();
        schema.section8_mapped_prefix = bytes.read_int32_();
        if (schema.max_adjacency_bytes < 0 || schema.max_chain_bytes < 0)
            corrupt_index(schema_operation);
    }
}

// Checks all five files before opening a section, then tries the stages from most mapped to least.
void Network_index::open_file_sections_(const std::string& base_path, const Network_index_schema& schema,
    const Section_sizes& sizes, Network_index_sections& sections, std::int64_t mapping_budget)
{
    for (const Data_file& file : data_files) {
        const std::string path = base_path + file.suffix;
        if (!std::ifstream(path, std::ios::binary))
            throw Transportation_network_file_open_exception("Network_index::open_file_sections_");
        // The sections must lie in their file: a section past its end would
        // read nothing through the stream and fault through a mapping.
        std::int64_t end = 0;
        for (int k = file.first_section; k < file.end_section; ++k)
            end += sizes[k] > 0 ? sizes[k] : 0;
        if (end > file_size(path))
            corrupt_index("Network_index::open_file_sections_");
    }

    // Only a mapping failure moves to the next stage; anything else is bad
    // data or a missing file, which no other stage would mend.
    try {
        open_stage(base_path, sizes, stage_1_lengths(sizes), sections, mapping_budget);
        return;
    } catch (const Common::File_exception&) {
        // The failed stage may already have opened some sections; they are closed before the next
        // stage opens them again.
        sections.close();
    }
    if (schema.junction_hierarchy_ranges.size() >= 2 && schema.edge_hierarchy_ranges.size() >= 2) {
        try {
            open_stage(base_path, sizes, stage_2_lengths(schema, sizes), sections, mapping_budget);
            return;
        } catch (const Common::File_exception&) {
            sections.close();
        }
    }
    // With all lengths 0 no budget can run out here. An exception from this last stage goes to the
    // caller.
    open_stage(base_path, sizes, Mapped_lengths {}, sections, mapping_budget);
}

void Network_index::open(const std::string& base_path, Network_index_schema& schema, Network_index_sections& sections,
    std::int64_t mapping_budget)
{
    std::ifstream stream(base_path + "_schema", std::ios::binary);
    if (!stream)
        throw Transportation_network_file_open_exception("Network_index::open");
    Section_sizes sizes {};
    // Must come first: the codec and the sections below are set up from what it reads.
    read_schema_file_(stream, schema, sizes);
    // A negative count leaves the profile codec uninitialized.
    if (schema.profile_count >= 0)
        schema.profile_codec.initialize(schema.profile_scale_maximum, schema.profile_count);
    open_file_sections_(base_path, schema, sizes, sections, mapping_budget);
}

} // namespace Vexa_runtimecore::Geodatabase
