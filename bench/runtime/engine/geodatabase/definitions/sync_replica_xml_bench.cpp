// A sync replica document with 1000 datasets written and read into its
// definition 10^3 times, beside pugixml writing the same tree and parsing
// the same text in place and walking it. Results as peer time over engine
// time.

#include "geodatabase/definitions/Sync_replica_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/pugixml_walk.h"
#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// Each entry gets its own numbers: i = 0 gives Table_0 with dsid 10, layer 0 and generation 1000,
// and i = 999 gives Table_999 with dsid 1009, layer 999 and generation 1999.
Gdb::Sync_replica_definition thousand_datasets()
{
    Gdb::Sync_replica_definition replica = Gdb::Sync_replica_definition::new_local_replica("Parcels", 0, 1000);
    for (int i = 0; i < 1000; ++i) {
        Gdb::Sync_dataset_definition dataset;
        dataset.set_name("Table_" + std::to_string(i));
        dataset.set_dsid(i + 10);
        dataset.DatasetType = "vexaDTFeatureClass";
        dataset.QueryOption = "vexaRowsTypeFilter";
        dataset.LayerID = i;
        dataset.ReplicaServerGen = 1000 + i;
        dataset.UseGeometry = true;
        dataset.IncludeRelated = true;
        replica.add_dataset(dataset);
    }
    return replica;
}

// Built on the first call and kept, so the timed writes pay for the writing alone and not for
// filling in the datasets.
const Gdb::Sync_replica_definition& replica()
{
    static const Gdb::Sync_replica_definition definition = thousand_datasets();
    return definition;
}

// The engine's own output is the input of both readers and of the tree pugixml writes back, so the
// two sides work on the same content. The string is a copy because the writer ends with the
// lambda.
const std::string& replica_document()
{
    static const std::string text = [] {
        Gdb::Xml_item_writer writer;
        replica().write_xml(writer, true);
        return std::string(writer.text());
    }();
    return text;
}

// A new reader and definition on each call keep datasets from piling up between runs. The count it
// returns is what main compares with 1000.
std::size_t read_replica(const std::string& text)
{
    Gdb::Xml_item_reader reader;
    reader.open(text.data(), text.size());
    Gdb::Sync_replica_definition definition;
    definition.read_xml(reader);
    return definition.dataset_list().size();
}

void engine_write_replica(benchmark::State& state)
{
    for (auto _ : state) {
        Gdb::Xml_item_writer writer;
        replica().write_xml(writer, true);
        benchmark::DoNotOptimize(writer.finish());
    }
}

// The tree is parsed once, ahead of the loop, so only the saving is timed.
void pugi_write_replica(benchmark::State& state)
{
    pugi::xml_document document;
    document.load_string(replica_document().c_str());
    Pugi_string_writer writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(write_pugi(document, writer));
}

void engine_read_replica(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read_replica(replica_document()));
}

void pugi_read_replica(benchmark::State& state)
{
    // Kept across passes so that its storage can be reused; copying the text into it still counts
    // in the time.
    std::vector<char> buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(read_pugi(replica_document(), buffer));
}

} // namespace

// The fixed count becomes part of the run's name, as in engine_write_replica/iterations:1000. The
// pairs in main spell out these names, so a changed count must be changed there too.
BENCHMARK(engine_write_replica)->Iterations(1000);
BENCHMARK(pugi_write_replica)->Iterations(1000);
BENCHMARK(engine_read_replica)->Iterations(1000);
BENCHMARK(pugi_read_replica)->Iterations(1000);

int main(int argc, char** argv)
{
    // Both readers must accept the document before it is timed.
    std::vector<char> buffer;
    // This check also builds the static replica and its text, which keeps that work out of the
    // first benchmark.
    if (read_replica(replica_document()) != 1000 || read_pugi(replica_document(), buffer) == 0) {
        std::fprintf(stderr, "the replica document did not read\n");
        return 1;
    }
    std::printf("replica document: %zu bytes\n", replica_document().size());
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        {
            { "engine_write_replica/iterations:1000", "pugi_write_replica/iterations:1000" },
            { "engine_read_replica/iterations:1000", "pugi_read_replica/iterations:1000" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
