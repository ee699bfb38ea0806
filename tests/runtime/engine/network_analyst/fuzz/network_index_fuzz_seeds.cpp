// Writes the seeds of the network index fuzz target into the folder named on
// the command line: the writer's output of a small network with every kind of
// record, for schema versions 0, 2 and 3, whole and with the schema cut after
// each of its items. Nothing binary is kept in the source tree.

#include "network_index_fuzz_input.h"

#include "network_analyst/Network_index_writer.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using Tallyform_test::Network_description;

namespace {

// The four edges close the ring 1-2-3-4-1, and the turns sit at junctions that join the edges they
// name. Between versions only the version number and the second field of the first source change,
// the latter being 1 for version 3 and 0 otherwise.
Network_description seed_network(std::int32_t version)
{
    Network_description network;
    network.version = version;
    network.junction_count = 4;
    network.edge_count = 4;
    network.turn_count = 2;
    network.junction_hierarchy_ranges = { { 2, 1 }, { 4, 2 } };
    // Each pair gives the last number of a range and its level: edges 1 and 2 are at level 1,
    // edges 3 and 4 at level 2, so no edge is left without a range.
    network.edge_hierarchy_ranges = { { 2, 1 }, { 4, 2 } };
    network.junction_weights = { { 1, -1, { 0, 1, 1, 0 } }, { 2, -1, { 3, 300, -4, 9 } } };
    network.edge_weights = { { 3, 0, { 0.5, 1.5, 2, 8 } }, { 4, 2, { 10, 20, 30, 40 } } };
    network.turn_weights = { { 4, 3, { 1, 2 } }, { 2, 1, { 6, 7 } } };
    network.junction_restriction_attributes = { 1 };
    network.edge_restriction_attributes = { 2 };
    network.turn_restriction_attributes = { 3 };
    network.edges = { { 1, 2, 1, 0 }, { 2, 3 }, { 3, 4, 0, 1 }, { 4, 1 } };
    network.junction_restrictions = { 0, 1, 0, 0 };
    // One turn of each form: the first is indexed and carries a restriction bit, the second is in
    // edge form, for backward searches, without one.
    network.turns = { { 2, 1, 2, true, false, false, 1 }, { 3, 2, 3, false, true, true, 0 } };
    network.sources = { { 0, version == 3 ? 1 : 0, 4 }, { 1, 0, 1 }, { 2, 0, 1 } };
    network.chains = { { 0, { { 1, 1 }, { 2, 2 }, { 3 } }, { 1, 2, 3 }, { 0.5f } }, { 1, { { 4 } }, { 4, 1 }, {} } };
    network.sections[10] = Tallyform_test::int32_section({ 0, 1, 2, 3 });
    network.sections[11] = Tallyform_test::int32_section({ 1, 2, 3, 4 });
    network.sections[12] = Tallyform_test::int32_section({ 1, 4 });
    network.sections[13] = Tallyform_test::int32_section({ 0, 1 });
    network.profile_count = 3;
    network.profile_scale_maximum = 50;
    network.traffic = { { 1, true, 12, { 2 } }, { 3, false, 40, { 1, 2, 3, 1, 2, 3, 1 } } };
    return network;
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    namespace input = Tallyform_test::network_index_fuzz;
    if (argc != 2)
        return 2;
    const fs::path folder(argv[1]);
    fs::create_directories(folder);
    for (std::int32_t version : { 0, 2, 3 }) {
        const std::string base = (folder / ("network_v" + std::to_string(version))).string();
        const Tallyform_test::Written_index written = write_network_index(seed_network(version), base);
        std::array<std::string, 6> files;
        for (std::size_t f = 0; f < files.size(); ++f) {
            std::ifstream file(base + input::file_suffixes[f], std::ios::binary);
            files[f].assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            // The six files are needed only until they are in memory; removing them leaves the
            // joined inputs as the run's only output.
            fs::remove(base + input::file_suffixes[f]);
        }
        std::vector<std::size_t> cuts = written.item_ends;
        // The cut at 0 adds an input whose schema is empty.
        cuts.insert(cuts.begin(), 0);
        for (std::size_t cut : cuts) {
            std::array<std::string, 6> cut_files = files;
            // Only the schema shrinks. join takes the lengths after the cut, so split still finds
            // the other five files whole.
            cut_files[0].resize(cut);
            // Version and cut are both in the name, as in network_v2_cut_0, so the versions do not
            // overwrite each other's seeds.
            std::ofstream(base + "_cut_" + std::to_string(cut), std::ios::binary) << input::join(cut_files);
        }
    }
    return 0;
}
