// The time-zone offsets beside the C library's localtime_r (one fixed TZ)
// and ICU's TimeZone::getOffset over the same zones and instants; the
// definition reader beside a bare walk of the same document with the item
// XML reader. Results as peer time over engine time.

#include "network_analyst/Sample_network_definition.h"
#include "support/Ratio_reporter.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "network_analyst/network/Time_zone_rules.h"
#include "network_analyst/network/Transportation_network_definition.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// The position in this array is the zone's identity: engine_offsets and icu_offsets build their
// lists in this order and look them up by Instant::zone_index.
constexpr const char* zone_names[] = { "America/Caracas", "America/New_York", "America/Los_Angeles",
    "America/Sao_Paulo", "America/Santiago", "Europe/London", "Europe/Berlin", "Europe/Moscow", "Africa/Cairo",
    "Asia/Kolkata", "Asia/Tehran", "Asia/Shanghai", "Asia/Tokyo", "Australia/Sydney", "Australia/Adelaide",
    "Pacific/Auckland", "Pacific/Apia", "America/St_Johns", "Asia/Kathmandu", "Atlantic/Azores" };

// zone_index runs from 0 to 19 into zone_names; t is in seconds since 1970 UTC, as the conversions
// to time_t and UDate require.
struct Instant
{
    std::int32_t zone_index;
    std::int64_t t;
};

const std::vector<Instant>& instants()
{
    // Made once, on the first call, from a fixed seed, so the three offset benchmarks go through
    // the same instants in the same order.
    static const std::vector<Instant> made = [] {
        std::mt19937_64 random(7);
        // Both ends are inclusive. The upper one is the last second of 2037 in UTC, which still
        // fits a signed 32-bit count of seconds.
        std::uniform_int_distribution<std::int64_t> seconds(0, 2145916799);
        std::uniform_int_distribution<std::int32_t> zones(0, static_cast<std::int32_t>(std::size(zone_names)) - 1);
        std::vector<Instant> list(4096);
        for (Instant& instant : list)
            instant = { zones(random), seconds(random) };
        return list;
    }();
    return made;
}

void engine_offsets(benchmark::State& state)
{
    // Names are resolved to numbers before timing starts, so the loop measures the offset lookup
    // without the search by name.
    std::vector<std::int32_t> numbers;
    for (const char* name : zone_names)
        numbers.push_back(Gdb::Time_zone_rules::zone_number(name));
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const Instant& instant : instants()) {
            std::int32_t dst = 0;
            std::int32_t std_offset = 0;
            Gdb::Time_zone_rules::get_offsets(numbers[instant.zone_index], instant.t, dst, std_offset);
            sum += dst + std_offset;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(instants().size()));
}

void c_library_offsets(benchmark::State& state)
{
    // Changes the zone of the whole process, and it stays changed afterwards. tzset is needed
    // because localtime_r, unlike localtime, is not required to read TZ itself. The instants'
    // zone_index goes unused here.
    setenv("TZ", "America/New_York", 1);
    tzset();
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const Instant& instant : instants()) {
            const std::time_t t = static_cast<std::time_t>(instant.t);
            std::tm broken {};
            localtime_r(&t, &broken);
            // tm_gmtoff is the total offset in seconds east of UTC with daylight saving included:
            // -18000 for New York in winter, -14400 in summer.
            sum += broken.tm_gmtoff;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(instants().size()));
}

void icu_offsets(benchmark::State& state)
{
    // createTimeZone hands ownership to the caller, hence the unique_ptr.
    std::vector<std::unique_ptr<icu::TimeZone>> zones;
    for (const char* name : zone_names)
        zones.emplace_back(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const Instant& instant : instants()) {
            std::int32_t raw = 0;
            std::int32_t dst = 0;
            // Reset for each call, because ICU functions return at once when the status passed in
            // already holds a failure.
            UErrorCode status = U_ZERO_ERROR;
            // UDate counts milliseconds, hence the factor 1000; false says that the instant is UTC
            // and not local wall time. The offsets come back in milliseconds too: New York in July
            // gives -18000000 + 3600000 = -14400000.
            zones[instant.zone_index]->getOffset(static_cast<UDate>(instant.t) * 1000.0, false, raw, dst, status);
            sum += raw + dst;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(instants().size()));
}

// Built on the first call and kept until the program ends, so both XML benchmarks read identical
// bytes and report throughput over the same size.
const std::string& wide_document()
{
    static const std::string text = network_samples::document_of(network_samples::wide_definition(50), true);
    return text;
}

void engine_read_xml(benchmark::State& state)
{
    const std::string& text = wide_document();
    for (auto _ : state) {
        // The reader and the definition are new in each iteration, so their construction and
        // destruction count towards the time; the bare walk likewise pays for a new reader.
        Gdb::Xml_item_reader reader;
        reader.open(text.data(), text.size());
        Gdb::Transportation_network_definition definition;
        definition.read_xml(reader);
        benchmark::DoNotOptimize(definition.attributes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Every element entered, its text read, and left, depth first.
void bare_walk(benchmark::State& state)
{
    const std::string& text = wide_document();
    for (auto _ : state) {
        Gdb::Xml_item_reader reader;
        reader.open(text.data(), text.size());
        std::size_t bytes = 0;
        bool more = true;
        // At the top of this loop the reader stands on an element not yet visited. If it can be
        // entered, the walk goes on with its first child; otherwise it is a leaf, and text is read
        // for leaves alone.
        while (more) {
            bytes += reader.element_name().size();
            if (reader.enter_element())
                continue;
            bytes += reader.text().size();
            // Climbs until some level has a next sibling: a last child leaves its parent, then the
            // parent's sibling is tried. At depth 1 there is nothing left to climb to, so more
            // turns false and ends both loops.
            while (more && !reader.next_element()) {
                more = reader.depth() > 1;
                if (more)
                    reader.leave_element();
            }
        }
        // Keeps the names and texts read above from being optimised away.
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

} // namespace

BENCHMARK(engine_offsets)->Unit(benchmark::kMicrosecond);
BENCHMARK(c_library_offsets)->Unit(benchmark::kMicrosecond);
BENCHMARK(icu_offsets)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_read_xml)->Unit(benchmark::kMicrosecond);
BENCHMARK(bare_walk)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // engine_offsets stands in two pairs, set once against the C library and once against ICU.
    Ratio_reporter reporter({ { "engine_offsets", "c_library_offsets" }, { "engine_offsets", "icu_offsets" },
                                { "engine_read_xml", "bare_walk" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
