// Same work on both sides: the same bytes and dates, each result compared with the expected one on both sides.
//
// Base64 of 10 MB beside a plain table-driven base64, and ISO text <->
// milliseconds of a million dates beside the integer days-from-civil
// conversion over std::chrono durations. Both sides must agree.

#include "support/Ratio_reporter.h"

#include "common/text/Date_time.h"
#include "common/text/base64.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace Common = Vexa_runtimecore::Common;

namespace {

// Leaves a remainder of 1 when divided by 3, so the encoded text ends in a padded group and the
// tail branch of the peer encoder runs too.
constexpr std::size_t byte_count = 10 * 1024 * 1024;
constexpr std::size_t date_count = 1000000;

// Made on the first call from a fixed seed, so every run encodes the same bytes. Later calls
// return the same string.
const std::string& bytes()
{
    static const std::string made = [] {
        std::mt19937 random(49);
        std::string generated(byte_count, '\0');
        for (char& byte : generated)
            byte = static_cast<char>(random() & 0xff);
        return generated;
    }();
    return made;
}

// The expected text comes from the engine's own encoder. The comparison in table_base64_encode is
// therefore the one that checks it against a second implementation.
const std::string& encoded()
{
    static const std::string made = Common::base64_encode(
        reinterpret_cast<const unsigned char*>(bytes().data()), static_cast<std::uint32_t>(bytes().size()));
    return made;
}

// The peer: a plain table-driven base64 without the engine's skipping rules.
constexpr char peer_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four 6-bit indices: "Man" is 0x4D616E, which
// splits into 19, 22, 5, 46 and gives "TWFu". Empty input gives an empty string.
std::string peer_encode(const std::string& in)
{
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= in.size(); i += 3) {
        const std::uint32_t n = static_cast<unsigned char>(in[i]) << 16 | static_cast<unsigned char>(in[i + 1]) << 8
            | static_cast<unsigned char>(in[i + 2]);
        // No mask is needed for the top index, since n stays below 2^24.
        out += peer_alphabet[n >> 18];
        out += peer_alphabet[n >> 12 & 63];
        out += peer_alphabet[n >> 6 & 63];
        out += peer_alphabet[n & 63];
    }
    // One or two bytes are left. The absent ones count as zero bits and their characters become
    // '=': "M" gives "TQ==", "Ma" gives "TWE=".
    if (i < in.size()) {
        const bool two = i + 1 < in.size();
        const std::uint32_t n
            = static_cast<unsigned char>(in[i]) << 16 | (two ? static_cast<unsigned char>(in[i + 1]) << 8 : 0);
        out += peer_alphabet[n >> 18];
        out += peer_alphabet[n >> 12 & 63];
        out += two ? peer_alphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// Collects 6 bits per character and emits a byte whenever 8 are there. For "TQ==" the values 19
// and 16 make 1232 with 12 bits held; shifting by 4 gives 77, 'M', and the 4 spare bits are
// dropped.
std::string peer_decode(const std::string& in)
{
    static const std::array<int, 256> table = [] {
        std::array<int, 256> made {};
        made.fill(-1);
        for (int i = 0; i < 64; ++i)
            made[static_cast<unsigned char>(peer_alphabet[i])] = i;
        return made;
    }();
    std::string out;
    out.reserve(in.size() / 4 * 3);
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : in) {
        // The cast keeps the index in 0 to 255 where char is signed. Any character outside the
        // alphabet, '=' included, ends the decoding without an error.
        const int value = table[static_cast<unsigned char>(c)];
        if (value < 0)
            break;
        // Old bits run off the top of the unsigned group harmlessly, because at most 12 low bits
        // are still in use.
        group = group << 6 | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(group >> bits & 0xff);
        }
    }
    return out;
}

// The comparison lies inside the timed loop here and in the peer, so both carry its cost.
void engine_base64_encode(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string text = Common::base64_encode(
            reinterpret_cast<const unsigned char*>(bytes().data()), static_cast<std::uint32_t>(bytes().size()));
        if (text != encoded())
            state.SkipWithError("encoding differs");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * byte_count));
}

void table_base64_encode(benchmark::State& state)
{
    for (auto _ : state) {
        if (peer_encode(bytes()) != encoded())
            state.SkipWithError("encoding differs");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * byte_count));
}

void engine_base64_decode(benchmark::State& state)
{
    for (auto _ : state) {
        if (Common::base64_decode(encoded()) != bytes())
            state.SkipWithError("decoding differs");
    }
    // Counts decoded bytes, not the longer base64 text, so the rate uses the same unit as the
    // encoding benchmarks.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * byte_count));
}

void table_base64_decode(benchmark::State& state)
{
    for (auto _ : state) {
        if (peer_decode(encoded()) != bytes())
            state.SkipWithError("decoding differs");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * byte_count));
}

// Dates between 1900 and 2100 with milliseconds.
const std::vector<std::int64_t>& date_values()
{
    // The range has negative values, so dates before 1970 are exercised as well.
    static const std::vector<std::int64_t> made = [] {
        std::mt19937_64 random(49);
        std::uniform_int_distribution<std::int64_t> range(-2208988800000, 4102444800000);
        std::vector<std::int64_t> generated(date_count);
        for (std::int64_t& value : generated)
            value = range(random);
        return generated;
    }();
    return made;
}

// Written by the engine from date_values, index for index. These texts are the input of both
// readers and the expected output of both writers.
const std::vector<std::string>& date_texts()
{
    static const std::vector<std::string> made = [] {
        std::vector<std::string> written;
        written.reserve(date_count);
        for (const std::int64_t value : date_values())
            written.push_back(Common::Date_time(value).to_iso_string(false));
        return written;
    }();
    return made;
}

// The peer: days from civil (Hinnant's integer algorithm) over std::chrono.
using days = std::chrono::duration<std::int64_t, std::ratio<86400>>;

// Counts years from March, so a leap day falls at the end of a year. 1970-01-01 becomes year 1969:
// era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    // The adjustment makes the division round down for negative years, which keeps yoe in 0 to
    // 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March maps to 0 and February to 11; adding -3 to the unsigned month wraps to the right
    // value. (153 * month + 2) / 5 gives the days before that month: 0, 31, 61 and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reads digits at fixed positions and checks neither length nor separators. The text must have a
// four-digit year and six fraction digits, 26 characters in all.
std::int64_t peer_read(const std::string& text)
{
    const auto digits = [&](std::size_t at, std::size_t n) {
        std::int64_t value = 0;
        for (std::size_t i = at; i < at + n; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    using namespace std::chrono;
    const auto day = days { days_from_civil(
        digits(0, 4), static_cast<unsigned>(digits(5, 2)), static_cast<unsigned>(digits(8, 2))) };
    const auto time = hours { digits(11, 2) } + minutes { digits(14, 2) } + seconds { digits(17, 2) }
        + microseconds { digits(20, 6) };
    return duration_cast<milliseconds>(day + time).count();
}

// The inverse of peer_read, again with years that start in March.
std::string peer_write(std::int64_t value)
{
    using namespace std::chrono;
    const milliseconds ms { value };
    // Rounds down rather than toward zero, so the rest of the day is never negative: -1 ms gives
    // day -1 and 86399999 ms, written as 1969-12-31T23:59:59.999000.
    auto day = floor<days>(ms);
    const std::int64_t z = day.count() + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 gives 145999 / 365 = 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the following calendar year, which undoes the shift to March.
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    const std::int64_t rest = (ms - day).count();
    char text[80];
    // The fixed zeros fill the fraction up to six digits, the form that the comparison with
    // date_texts expects.
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lld000", static_cast<long long>(y), m, d,
        static_cast<long long>(rest / 3600000), static_cast<long long>(rest / 60000 % 60),
        static_cast<long long>(rest / 1000 % 60), static_cast<long long>(rest % 1000));
    return text;
}

// Both readers fetch texts and values through the same accessors, so that overhead is equal on the
// two sides.
void engine_iso_read(benchmark::State& state)
{
    for (auto _ : state) {
        for (std::size_t i = 0; i < date_count; ++i) {
            if (Common::Date_time::from_iso_string(date_texts()[i]).milliseconds() != date_values()[i])
                state.SkipWithError("reading differs");
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * date_count));
}

void chrono_civil_read(benchmark::State& state)
{
    for (auto _ : state) {
        for (std::size_t i = 0; i < date_count; ++i) {
            if (peer_read(date_texts()[i]) != date_values()[i])
                state.SkipWithError("reading differs");
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * date_count));
}

void engine_iso_write(benchmark::State& state)
{
    for (auto _ : state) {
        for (std::size_t i = 0; i < date_count; ++i) {
            if (Common::Date_time(date_values()[i]).to_iso_string(false) != date_texts()[i])
                state.SkipWithError("writing differs");
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * date_count));
}

void chrono_civil_write(benchmark::State& state)
{
    for (auto _ : state) {
        for (std::size_t i = 0; i < date_count; ++i) {
            if (peer_write(date_values()[i]) != date_texts()[i])
                state.SkipWithError("writing differs");
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * date_count));
}

} // namespace

// The function names become the benchmark names; main hands the same names to the reporter as
// strings, so a rename has to be made in both places.
BENCHMARK(engine_base64_encode)->Unit(benchmark::kMillisecond);
BENCHMARK(table_base64_encode)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_base64_decode)->Unit(benchmark::kMillisecond);
BENCHMARK(table_base64_decode)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_iso_read)->Unit(benchmark::kMillisecond);
BENCHMARK(chrono_civil_read)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_iso_write)->Unit(benchmark::kMillisecond);
BENCHMARK(chrono_civil_write)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Inputs are generated before any timing.
    encoded();
    // Filling the texts also fills date_values, just as encoded fills bytes. Otherwise the first
    // benchmark to touch them would pay for the generation.
    date_texts();
    Ratio_reporter reporter({
        { "engine_base64_encode", "table_base64_encode" },
        { "engine_base64_decode", "table_base64_decode" },
        { "engine_iso_read", "chrono_civil_read" },
        { "engine_iso_write", "chrono_civil_write" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
