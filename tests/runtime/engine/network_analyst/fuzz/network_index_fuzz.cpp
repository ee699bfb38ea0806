// Fuzz target of the network index: opens the six files of the input and
// reads every section through the reader's accessors. Every failure must be
// one of the kinds that broken index data may raise.

#include "network_index_fuzz_input.h"

#include "network_analyst/index/Network_index.h"

#include "common/errors/Exception.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// Loops over counts from the schema stop here: a count may be far larger than
// the sections behind it.
constexpr std::int32_t most = 300;

// Drives the index reader with fuzzed files and sorts its failures into expected and unexpected
// ones. The entry point writes the input to disk, opens it into a schema and sections, and hands
// both to read_everything, which builds one index and walks its elements by id. Nearly every read
// runs inside guarded, which passes a caught exception to check_kind: a listed code lets the walk
// go on, while another code aborts the process. The ids come from counts in the fuzzed schema, so
// the loops are capped.
void check_kind(const Vexa_runtimecore::Common::Exception& caught)
{
    switch (caught.code()) {
    case 3: // an element, weight or source the data names wrongly
    case 19: // inconsistent adjacency lists and chain records
    case 3068:
    case 3069:
    case 3072:
    case 3073:
        return;
    default:
        // The code and message are printed first because abort ends the process, which the fuzzer
        // records as a crash for this input.
        std::fprintf(stderr, "unexpected failure %d %s\n", caught.code(), caught.message().c_str());
        std::abort();
    }
}

// Wrapping each call on its own lets one broken record be refused while the next is still read.
// Only the engine's exception type is caught; anything else leaves the target and counts as a
// crash.
template <typename Call>
void guarded(Call call)
{
    try {
        call();
    } catch (const Vexa_runtimecore::Common::Exception& caught) {
        check_kind(caught);
    }
}

// element picks the getter family: 0 for junctions, 1 for edges, any other value for turns.
void read_weights(
    Gdb::Network_index& index, const std::vector<Gdb::Weight_codec>& codecs, std::int32_t count, int element)
{
    // Element ids start at 1. A count of 1000000 reads ids 1 to 300, and a count of zero or less
    // reads nothing.
    for (std::int32_t eid = 1; eid <= std::min(count, most); ++eid) {
        for (std::int32_t w = 0; w < static_cast<std::int32_t>(codecs.size()); ++w) {
            const std::int32_t kind = codecs[w].kind;
            guarded([&] {
                // The codec's kind selects the typed getter. A kind in none of the three lists,
                // such as 4 or an unknown 99, is read as a double, so odd kinds from the data
                // reach the reader too.
                const bool as_bool = kind == 1 || kind == 5;
                const bool as_int = kind == 2 || kind == 6 || kind == 7 || kind == 10;
                const bool as_float = kind == 3 || kind == 8 || kind == 11;
                // Leaves only the lambda; the loop goes on with the next weight.
                if (kind == 0)
                    return;
                if (element == 0) {
                    // The casts to void give all branches of the conditional one type and drop the
                    // values, as only the failures matter.
                    as_bool        ? void(index.get_junction_bool(eid, w))
                        : as_int   ? void(index.get_junction_int(eid, w))
                        : as_float ? void(index.get_junction_float(eid, w))
                                   : void(index.get_junction_double(eid, w));
                } else if (element == 1) {
                    as_bool        ? void(index.get_edge_bool(eid, w))
                        : as_int   ? void(index.get_edge_int(eid, w))
                        : as_float ? void(index.get_edge_float(eid, w))
                                   : void(index.get_edge_double(eid, w));
                } else {
                    as_bool        ? void(index.get_turn_bool(eid, w))
                        : as_int   ? void(index.get_turn_int(eid, w))
                        : as_float ? void(index.get_turn_float(eid, w))
                                   : void(index.get_turn_double(eid, w));
                }
            });
        }
    }
}

void read_everything(const Gdb::Network_index_schema& schema, const Gdb::Network_index_sections& sections)
{
    Gdb::Network_index index(schema, sections);
    read_weights(index, schema.junction_weight_codecs, schema.junction_count, 0);
    read_weights(index, schema.edge_weight_codecs, schema.edge_count, 1);
    read_weights(index, schema.turn_weight_codecs, schema.turn_count, 2);

    // Both decoders get their restriction attributes before the queries below, which report
    // through restricted.
    index.adjacency_decoder().set_restrictions(
        schema.junction_restriction_attributes, schema.edge_restriction_attributes);
    index.turn_decoder().set_restrictions(schema.turn_restriction_attributes);
    for (std::int32_t j = 1; j <= std::min(schema.junction_count, most); ++j) {
        for (bool forward : { true, false }) {
            guarded([&] {
                bool restricted;
                const std::int32_t count = index.query_adjacencies(j, 0, false, 0, false, forward, 100, restricted);
                // The entries are copied out because the inner queries run on the same index while
                // this loop is still going over them.
                std::vector<Gdb::Network_index::Adjacency_entry> entries(
                    index.adjacency_entries(), index.adjacency_entries() + count);
                // A second guard per entry keeps one failing query from skipping the junction's
                // other entries.
                for (const auto& entry : entries)
                    guarded([&] {
                        // True when the entry's direction differs from the search: forward with
                        // along false gives true, backward with along false gives false.
                        const bool pa = forward != entry.along;
                        index.query_adjacencies(j, entry.edge, pa, entry.edge, pa, forward, 100, restricted);
                    });
            });
        }
        guarded([&] { index.get_source_object_for_junction(j); });
    }
    // Both vectors are handed over again for each edge without being cleared here.
    std::vector<std::int32_t> children;
    std::vector<double> fractions;
    for (std::int32_t e = 1; e <= std::min(schema.edge_count, most); ++e) {
        guarded([&] { index.get_source_object_for_edge(e); });
        guarded([&] { index.get_hyperedge_children(e, children, fractions); });
        // Two days in two directions make four separately guarded reads per edge.
        for (std::int32_t day : { 0, 6 })
            for (bool along : { true, false })
                guarded([&] { index.get_historical_traffic(e, along, day); });
    }
    for (std::int32_t t = 1; t <= std::min(schema.turn_count, most); ++t)
        guarded([&] { index.get_source_object_for_turn(t); });
    std::vector<Gdb::Network_index::Edge_info> infos;
    const auto& sources = schema.source_defs.sources();
    for (std::size_t s = 0; s < std::min<std::size_t>(sources.size(), 20); ++s) {
        const std::int32_t last = std::min(sources[s].last_oid, sources[s].first_oid + most);
        // Both ends are included, so oids 5 to 8 make four rounds; a last oid below the first
        // makes none.
        for (std::int32_t oid = sources[s].first_oid; oid <= last; ++oid) {
            // Both lookups run for every source visited, without asking whether it holds junctions
            // or edges.
            guarded([&] { index.get_eid_for_junction_source_oid(std::int32_t(s), oid); });
            guarded([&] { index.get_edge_infos_for_source_oid(std::int32_t(s), oid, true, infos); });
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace fs = std::filesystem;
    // Static, so the path is built once per process; the process id keeps parallel fuzzers out of
    // each other's files.
    static const fs::path folder = fs::temp_directory_path() / ("network_index_fuzz_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string base = (folder / "network").string();
    const auto files = Tallyform_test::network_index_fuzz::split(data, size);
    // Truncation removes what a longer earlier input left behind. Each stream is a temporary that
    // closes at the end of its statement, so the data is written out before open reads it.
    for (std::size_t f = 0; f < files.size(); ++f)
        std::ofstream(base + Tallyform_test::network_index_fuzz::file_suffixes[f], std::ios::binary | std::ios::trunc)
            << files[f];
    Gdb::Network_index_schema schema;
    Gdb::Network_index_sections sections;
    try {
        Gdb::Network_index::open(base, schema, sections);
    } catch (const Vexa_runtimecore::Common::Exception& caught) {
        // A refused open is a normal end for an input, provided its code is a listed one; nothing
        // is read from the schema then.
        check_kind(caught);
        return 0;
    }
    read_everything(schema, sections);
    return 0;
}
