// Not the same work on both sides, on purpose: the reader builds its records, the peers walk the text into nothing; every document is checked whole on both sides before timing.
//
// The directions readers beside RapidJSON's SAX reader on the built-in
// documents: each built-in style and the English document of the default
// style. The readers convert every name and build their records; RapidJSON
// walks the same text into a handler that keeps nothing, the floor of one
// pass. The engine's own JSON parser walking the same tokens into nothing is
// timed too: reader against it is the share of the reader's time the parser
// takes. Times are CPU times per document (medians with repetitions).

#include "support/Ratio_reporter.h"

#include "common/json/JSON_parser.h"
#include "network_analyst/directions/config/Directions_language_reader.h"
#include "network_analyst/directions/config/Directions_style_reader.h"
#include "network_analyst/directions/styles/builtin_documents.h"

#include <benchmark/benchmark.h>
#include <rapidjson/reader.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace Na = Vexa_runtimecore::Network_analyst;

namespace {

struct Subject
{
    std::string name;
    std::string text;
    bool is_style;
};

void read_with_engine(benchmark::State& state, const Subject& subject)
{
    for (auto _ : state) {
        if (subject.is_style) {
            auto styles = Na::read_directions_styles(subject.text);
            benchmark::DoNotOptimize(styles.data());
        } else {
            auto language = Na::read_directions_language(subject.text);
            benchmark::DoNotOptimize(language.get());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * subject.text.size()));
}

void walk_with_engine_parser(benchmark::State& state, const Subject& subject)
{
    for (auto _ : state) {
        Vexa_runtimecore::Common::JSON_parser parser;
        parser.set_text(subject.text);
        std::size_t tokens = 0;
        while (parser.next_token() != Vexa_runtimecore::Common::JSON_token::none)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * subject.text.size()));
}

void walk_with_rapidjson(benchmark::State& state, const Subject& subject)
{
    for (auto _ : state) {
        rapidjson::Reader reader;
        rapidjson::BaseReaderHandler<> nothing;
        rapidjson::StringStream stream(subject.text.c_str());
        const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseFullPrecisionFlag>(stream, nothing);
        benchmark::DoNotOptimize(result.Code());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * subject.text.size()));
}

// Both sides must take the document whole before anything is timed.
void check(const Subject& subject)
{
    rapidjson::Reader reader;
    rapidjson::BaseReaderHandler<> nothing;
    rapidjson::StringStream stream(subject.text.c_str());
    const bool read = subject.is_style ? Na::read_directions_styles(subject.text).size() == 1
                                       : Na::read_directions_language(subject.text) != nullptr;
    if (!read || reader.Parse(stream, nothing).IsError())
        std::abort();
}

} // namespace

int main(int argc, char** argv)
{
    static std::vector<Subject> subjects = {
        { "na_plenar", std::string(Na::builtin_style_document("NA Plenar")), true },
        { "na_navigation", std::string(Na::builtin_style_document("NA Navigation")), true },
        { "na_campus", std::string(Na::builtin_style_document("NA Campus")), true },
        { "plenar_en", std::string(Na::builtin_language_document("plenar", "en")), false },
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Subject& subject : subjects) {
        check(subject);
        benchmark::RegisterBenchmark(("engine_reader/" + subject.name).c_str(), read_with_engine, subject)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("rapidjson_sax/" + subject.name).c_str(), walk_with_rapidjson, subject)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("engine_tokens/" + subject.name).c_str(), walk_with_engine_parser, subject)
            ->Unit(benchmark::kMicrosecond);
        pairs.push_back({ "engine_reader/" + subject.name, "rapidjson_sax/" + subject.name });
        pairs.push_back({ "engine_reader/" + subject.name, "engine_tokens/" + subject.name });
    }
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
