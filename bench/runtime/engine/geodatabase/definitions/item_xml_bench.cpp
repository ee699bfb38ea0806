// Item XML: a 300-field DETableInfo document written and read, and a 1 MB
// document walked element by element, beside pugixml (parsing in place) and
// expat on the same text. Results as peer time over engine time.

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/pugixml_walk.h"
#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

Gdb::Table_definition wide_table()
{
    Gdb::Table_definition definition;
    definition.set_name("Survey_points");
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    for (int i = 1; i < 300; ++i) {
        const Gdb::Value_type type = i % 3 == 0 ? Gdb::Value_type::float64
            : i % 3 == 1                        ? Gdb::Value_type::string
                                                : Gdb::Value_type::int32;
        Gdb::Field_definition field("Field_" + std::to_string(i), "Field " + std::to_string(i) + " & more", type,
            type == Gdb::Value_type::string ? 64 : 0);
        definition.add_field(field, Gdb::Add_field_mode::fail);
    }
    return definition;
}

std::string document_of(const Gdb::Table_definition& definition)
{
    Gdb::Xml_item_writer writer;
    definition.write_xml(writer, true);
    return std::string(writer.text());
}

// About 1 MB: records of a few typed values each, three levels deep.
std::string large_document()
{
    std::string text = "<Rows xsi:type=\"typens:ArrayOfRow\">";
    for (int i = 0; text.size() < (1 << 20); ++i) {
        text += "<Row><Id xsi:type=\"xs:int\">" + std::to_string(i) + "</Id><Name>row &amp; " + std::to_string(i)
            + "</Name><Values><V>0.10000000000000001</V><V>" + std::to_string(i * 7) + "</V></Values></Row>";
    }
    return text + "</Rows>";
}

const std::string& table_document()
{
    static const std::string text = document_of(wide_table());
    return text;
}

const std::string& large_text()
{
    static const std::string text = large_document();
    return text;
}

// Every element, and the unescaped text of every leaf.
std::size_t walk_engine(const std::string& text)
{
    Gdb::Xml_item_reader reader;
    reader.open(text.data(), text.size());
    std::size_t bytes = 0;
    for (;;) {
        bytes += reader.element_name().size();
        if (reader.enter_element())
            continue;
        bytes += reader.text().size();
        while (!reader.next_element()) {
            if (reader.depth() == 1)
                return bytes;
            reader.leave_element();
        }
    }
}

struct Expat_count
{
    std::size_t bytes = 0;
};

std::size_t read_expat(const std::string& text)
{
    XML_Parser parser = XML_ParserCreate("UTF-8");
    Expat_count count;
    XML_SetUserData(parser, &count);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            static_cast<Expat_count*>(data)->bytes += std::strlen(name);
        },
        [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char*, int length) {
        static_cast<Expat_count*>(data)->bytes += static_cast<std::size_t>(length);
    });
    XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1);
    XML_ParserFree(parser);
    return count.bytes;
}

std::size_t read_table_definition(const std::string& text)
{
    Gdb::Xml_item_reader reader;
    reader.open(text.data(), text.size());
    Gdb::Table_definition definition;
    definition.read_xml(reader);
    return definition.fields().size();
}

// Reader "engine", "table_definition", "pugixml" or "expat" on document
// "table" or "large".
int read_once(const std::string& reader, const std::string& document)
{
    const std::string& text = document == "large" ? large_text() : table_document();
    std::vector<char> buffer;
    std::size_t seen = 0;
    if (reader == "engine")
        seen = walk_engine(text);
    else if (reader == "table_definition")
        seen = read_table_definition(text);
    else if (reader == "pugixml")
        seen = read_pugi(text, buffer);
    else if (reader == "expat")
        seen = read_expat(text);
    else
        return 2;
    std::printf("%zu\n", seen);
    return 0;
}

void engine_write_table(benchmark::State& state)
{
    const Gdb::Table_definition definition = wide_table();
    for (auto _ : state) {
        Gdb::Xml_item_writer writer;
        definition.write_xml(writer, true);
        benchmark::DoNotOptimize(writer.finish());
    }
}

void pugi_write_table(benchmark::State& state)
{
    pugi::xml_document document;
    document.load_string(table_document().c_str());
    for (auto _ : state) {
        std::string out;
        struct : pugi::xml_writer
        {
            std::string* out;
            void write(const void* data, std::size_t size) override
            {
                out->append(static_cast<const char*>(data), size);
            }
        } writer;
        writer.out = &out;
        document.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
        benchmark::DoNotOptimize(out.data());
    }
}

void engine_read_table(benchmark::State& state)
{
    const std::string& text = table_document();
    for (auto _ : state)
        benchmark::DoNotOptimize(read_table_definition(text));
}

void engine_walk(benchmark::State& state, const std::string& (*text)())
{
    for (auto _ : state)
        benchmark::DoNotOptimize(walk_engine(text()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void pugi_walk(benchmark::State& state, const std::string& (*text)())
{
    std::vector<char> buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(read_pugi(text(), buffer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void expat_walk(benchmark::State& state, const std::string& (*text)())
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read_expat(text()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

} // namespace

BENCHMARK(engine_write_table)->Iterations(10000);
BENCHMARK(pugi_write_table)->Iterations(10000);
BENCHMARK(engine_read_table)->Iterations(10000);
BENCHMARK_CAPTURE(engine_walk, table, table_document)->Iterations(10000);
BENCHMARK_CAPTURE(pugi_walk, table, table_document)->Iterations(10000);
BENCHMARK_CAPTURE(expat_walk, table, table_document)->Iterations(10000);
BENCHMARK_CAPTURE(engine_walk, large, large_text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pugi_walk, large, large_text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(expat_walk, large, large_text)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // "--once <reader> <document>" reads once and leaves, for instruction
    // counts under callgrind that no other load on the machine changes.
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0)
        return read_once(argv[2], argv[3]);
    // All three must see the same elements and text before they are timed.
    std::vector<char> buffer;
    for (const std::string* text : { &table_document(), &large_text() }) {
        const std::size_t engine = walk_engine(*text);
        if (engine != read_pugi(*text, buffer) || engine != read_expat(*text)) {
            std::fprintf(stderr, "the readers saw different documents: %zu %zu %zu\n", engine, read_pugi(*text, buffer),
                read_expat(*text));
            return 1;
        }
    }
    std::printf("table document: %zu bytes; large document: %zu bytes\n", table_document().size(), large_text().size());
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        {
            { "engine_write_table/iterations:10000", "pugi_write_table/iterations:10000" },
            { "engine_walk/table/iterations:10000", "pugi_walk/table/iterations:10000" },
            { "engine_walk/table/iterations:10000", "expat_walk/table/iterations:10000" },
            { "engine_read_table/iterations:10000", "pugi_walk/table/iterations:10000" },
            { "engine_read_table/iterations:10000", "expat_walk/table/iterations:10000" },
            { "engine_walk/large", "pugi_walk/large" },
            { "engine_walk/large", "expat_walk/large" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
