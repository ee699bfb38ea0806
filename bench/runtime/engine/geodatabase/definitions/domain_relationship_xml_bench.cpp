// A 1000-code domain document and a 47-element attributed relationship
// class document, each written and read into its definition, beside
// pugixml parsing the same text in place and walking it. Results as peer
// time over engine time.

#include "geodatabase/definitions/Coded_value_domain.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/pugixml_walk.h"
#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

Gdb::Coded_value_domain thousand_codes()
{
    Gdb::Coded_value_domain domain("Species", Gdb::Value_type::int32);
    for (std::int32_t code = 0; code < 1000; ++code)
        domain.add_coded_value(Gdb::Row_value(code), "Species " + std::to_string(code) + " & kin");
    return domain;
}

Gdb::Relationship_class_definition attributed_class()
{
    Gdb::Relationship_class_definition definition;
    definition.set_name("ParcelOwners");
    definition.set_origin_class_name("Parcels");
    definition.set_destination_class_name("Owners");
    definition.set_origin_keys("GlobalID", "ParcelGUID");
    definition.set_destination_keys("GlobalID", "OwnerGUID");
    definition.set_cardinality(Gdb::Relationship_cardinality::many_to_many);
    definition.set_path_labels("owned by", "owns");
    definition.set_fields({ Gdb::Field_definition("RID", Gdb::Value_type::object_id, 0),
        Gdb::Field_definition("ParcelGUID", Gdb::Value_type::guid, 0),
        Gdb::Field_definition("OwnerGUID", Gdb::Value_type::guid, 0),
        Gdb::Field_definition("Share", Gdb::Value_type::float64, 0) });
    return definition;
}

template <typename Definition>
std::string document_of(const Definition& definition)
{
    Gdb::Xml_item_writer writer;
    definition.write_xml(writer, true);
    return std::string(writer.text());
}

const std::string& domain_document()
{
    static const std::string text = document_of(thousand_codes());
    return text;
}

const std::string& relationship_document()
{
    static const std::string text = document_of(attributed_class());
    return text;
}

template <typename Definition>
std::size_t read_definition(const std::string& text)
{
    Gdb::Xml_item_reader reader;
    reader.open(text.data(), text.size());
    Definition definition;
    definition.read_xml(reader);
    return definition.name().size();
}

template <typename Definition>
void engine_write(benchmark::State& state, Definition (*make)())
{
    const Definition definition = make();
    for (auto _ : state) {
        Gdb::Xml_item_writer writer;
        definition.write_xml(writer, true);
        benchmark::DoNotOptimize(writer.finish());
    }
}

void pugi_write(benchmark::State& state, const std::string& (*text)())
{
    pugi::xml_document document;
    document.load_string(text().c_str());
    Pugi_string_writer writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(write_pugi(document, writer));
}

template <typename Definition>
void engine_read(benchmark::State& state, const std::string& (*text)())
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read_definition<Definition>(text()));
}

void pugi_read(benchmark::State& state, const std::string& (*text)())
{
    std::vector<char> buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(read_pugi(text(), buffer));
}

void engine_write_domain(benchmark::State& state)
{
    engine_write(state, thousand_codes);
}

void engine_read_domain(benchmark::State& state)
{
    engine_read<Gdb::Coded_value_domain>(state, domain_document);
}

void engine_write_relationship(benchmark::State& state)
{
    engine_write(state, attributed_class);
}

void engine_read_relationship(benchmark::State& state)
{
    engine_read<Gdb::Relationship_class_definition>(state, relationship_document);
}

} // namespace

BENCHMARK(engine_write_domain)->Iterations(10000);
BENCHMARK_CAPTURE(pugi_write, domain, domain_document)->Iterations(10000);
BENCHMARK(engine_read_domain)->Iterations(10000);
BENCHMARK_CAPTURE(pugi_read, domain, domain_document)->Iterations(10000);
BENCHMARK(engine_write_relationship)->Iterations(10000);
BENCHMARK_CAPTURE(pugi_write, relationship, relationship_document)->Iterations(10000);
BENCHMARK(engine_read_relationship)->Iterations(10000);
BENCHMARK_CAPTURE(pugi_read, relationship, relationship_document)->Iterations(10000);

int main(int argc, char** argv)
{
    // Both readers must accept the documents before they are timed.
    std::vector<char> buffer;
    if (read_definition<Gdb::Coded_value_domain>(domain_document()) == 0
        || read_definition<Gdb::Relationship_class_definition>(relationship_document()) == 0
        || read_pugi(domain_document(), buffer) == 0 || read_pugi(relationship_document(), buffer) == 0) {
        std::fprintf(stderr, "a document did not read\n");
        return 1;
    }
    std::printf("domain document: %zu bytes; relationship class document: %zu bytes\n", domain_document().size(),
        relationship_document().size());
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        {
            { "engine_write_domain/iterations:10000", "pugi_write/domain/iterations:10000" },
            { "engine_read_domain/iterations:10000", "pugi_read/domain/iterations:10000" },
            { "engine_write_relationship/iterations:10000", "pugi_write/relationship/iterations:10000" },
            { "engine_read_relationship/iterations:10000", "pugi_read/relationship/iterations:10000" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
