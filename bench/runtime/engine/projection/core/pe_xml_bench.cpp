// Reading and writing a projected coordinate system's XML document beside a
// bare expat parse of the same document.

#include "support/Ratio_reporter.h"

#include "projection/database/pe_factory.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_xml_format.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Makes the XML text that all three benchmarks work on, by writing a factory-made object once and
// keeping the result in a static string.
const std::string& document()
{
    static const std::string text = [] {
        pe_object* utm = pe_factory_create_by_type(PE_TYPE_PROJCS, 32631, nullptr);
        char buffer[8192] = "";
        // The null test comes first, so the writer never gets a missing object; a nonzero result
        // counts as failure.
        if (utm == nullptr || pe_xml_object_to_str(utm, nullptr, 0x2, sizeof buffer, buffer) != 0) {
            std::fprintf(stderr, "no XML document of EPSG 32631\n");
            std::exit(1);
        }
        // The std::string below copies the buffer, so the object can go before the text is
        // returned.
        pe_projcs_free(reinterpret_cast<pe_projcs*>(utm));
        return std::string(buffer);
    }();
    return text;
}

void engine_read(benchmark::State& state)
{
    // Each iteration builds and frees a whole object, so the time includes the release.
    for (auto _ : state) {
        pe_projcs* projcs = pe_projcs_from_string_errext(document().c_str(), nullptr, nullptr);
        benchmark::DoNotOptimize(projcs);
        pe_projcs_free(projcs);
    }
}

void engine_write(benchmark::State& state)
{
    // The object is read once before the loop, so only the writing is timed.
    pe_projcs* projcs = pe_projcs_from_string_errext(document().c_str(), nullptr, nullptr);
    char buffer[8192];
    for (auto _ : state) {
        benchmark::DoNotOptimize(pe_xml_object_to_str(projcs, nullptr, 0x2, sizeof buffer, buffer));
        benchmark::ClobberMemory();
    }
    pe_projcs_free(projcs);
}

void XMLCALL count_element(void* data, const XML_Char*, const XML_Char**)
{
    // The cast binds before the increment, so this adds one to the caller's int and does not move
    // the pointer.
    ++*static_cast<int*>(data);
}

void peer_parse(benchmark::State& state)
{
    for (auto _ : state) {
        int elements = 0;
        // A parser that has taken its final chunk cannot simply go on to another document, so each
        // iteration creates and frees one. The handler and its counter must be set before
        // XML_Parse.
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &elements);
        XML_SetStartElementHandler(parser, count_element);
        XML_Parse(parser, document().c_str(), static_cast<int>(document().size()), XML_TRUE);
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(elements);
    }
}

} // namespace

BENCHMARK(engine_read);
BENCHMARK(engine_write);
BENCHMARK(peer_parse);

int main(int argc, char** argv)
{
    // Builds the document before timing, and exits here if it cannot be made.
    document();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        { { "engine_read", "peer_parse" }, { "engine_write", "peer_parse" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
