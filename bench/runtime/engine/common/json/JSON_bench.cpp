// Same work on both sides: the same documents, every value extracted or written, results checked equal before timing.
//
// The engine's JSON beside RapidJSON on the four documents of
// JSON_documents.h:
// - tokens: the engine's token loop beside RapidJSON's SAX reader, both
//   taking out every key and string (as a std::string) and every number;
// - tree: the engine's value tree beside RapidJSON's Document, both built
//   from the text and destroyed; the counter bytes_per_input_byte is the
//   memory the built tree holds (malloc's count) over the text's size, and
//   walked_bytes_per_input_byte the engine tree's once every value has been
//   asked for its shared pointer (made at the first request);
// - writer: the engine's string writer beside RapidJSON's Writer, both given
//   the same calls (recorded from the document) and both answering a string.
// Both readers read doubles correctly rounded (RapidJSON's full-precision
// flag), as the engine does. Times are CPU times (medians with repetitions).

#include "JSON_documents.h"
#include "JSON_summary.h"
#include "support/Ratio_reporter.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string.h"
#include "common/json/JSON_string_writer.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Common = Vexa_runtimecore::Common;

namespace {

// Shared by the token reader, the tree and the recorder, so a number is parsed the same way
// wherever RapidJSON reads it.
constexpr unsigned parse_flags = rapidjson::kParseFullPrecisionFlag;

// ---- tokens

JSON_summary engine_tokens(const std::shared_ptr<std::string>& text)
{
    JSON_summary summary;
    Common::JSON_parser parser(text);
    // The token is fetched and tested in the loop's condition; none ends the walk.
    // End-of-container tokens reach the default branch and add nothing, as the End handlers of
    // Summary_handler do.
    for (Common::JSON_token token; (token = parser.next_token()) != Common::JSON_token::none;) {
        switch (token) {
        case Common::JSON_token::start_object:
        case Common::JSON_token::start_array:
            summary.add_container();
            break;
        case Common::JSON_token::field_name:
            summary.add_key(parser.current_string());
            break;
        case Common::JSON_token::value_string:
            summary.add_string(parser.current_string());
            break;
        case Common::JSON_token::value_int32:
            // Both integer widths go to add_integer, so the width the engine picks for a number
            // does not show in the summary.
            summary.add_integer(parser.current_int32());
            break;
        case Common::JSON_token::value_int64:
            summary.add_integer(parser.current_int64());
            break;
        case Common::JSON_token::value_double:
            summary.add_double(parser.current_double());
            break;
        case Common::JSON_token::value_null:
            // Null is 0, true is 1 and false is 2. The RapidJSON handler and both tree walks use
            // the same codes; changing one alone would make equal documents compare unequal.
            summary.add_literal(0);
            break;
        case Common::JSON_token::value_true:
            summary.add_literal(1);
            break;
        case Common::JSON_token::value_false:
            summary.add_literal(2);
            break;
        default:
            break;
        }
    }
    return summary;
}

// Takes every key and string out as a std::string, as the engine's
// current_string answers them.
struct Summary_handler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Summary_handler>
{
    JSON_summary summary;
    // The comma adds the value and then answers true, which tells the reader to go on. A handler
    // answering false would stop the parse, and rapidjson_tokens would abort.
    bool Null() { return summary.add_literal(0), true; }
    bool Bool(bool value) { return summary.add_literal(value ? 1 : 2), true; }
    bool Int(int value) { return summary.add_integer(value), true; }
    bool Uint(unsigned value) { return summary.add_integer(value), true; }
    bool Int64(std::int64_t value) { return summary.add_integer(value), true; }
    // RapidJSON sends positive integers too wide for 32 bits here, so 5000000000 arrives as a
    // Uint64 and is counted as an integer. 9223372036854775808 is one past the int64 maximum and
    // is counted as a double, since the engine's tokens have no unsigned kind.
    bool Uint64(std::uint64_t value)
    {
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            summary.add_double(static_cast<double>(value));
        else
            summary.add_integer(static_cast<std::int64_t>(value));
        return true;
    }
    bool Double(double value) { return summary.add_double(value), true; }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        // The length is passed on because a string may hold an escaped NUL, at which a plain C
        // string would end.
        const std::string copy(text, length);
        summary.add_string(copy);
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string copy(text, length);
        summary.add_key(copy);
        return true;
    }
    bool StartObject() { return summary.add_container(), true; }
    bool StartArray() { return summary.add_container(), true; }
    // The member count is ignored; a container was already counted at its start.
    bool EndObject(rapidjson::SizeType) { return true; }
    bool EndArray(rapidjson::SizeType) { return true; }
};

JSON_summary rapidjson_tokens(const std::string& text)
{
    rapidjson::Reader reader;
    // The stream reads up to the terminating NUL and does not copy, so the text must outlive the
    // parse.
    rapidjson::StringStream stream(text.c_str());
    Summary_handler handler;
    // A failed parse leaves a partial summary, so the program stops rather than time or compare
    // it.
    if (!reader.Parse<parse_flags>(stream, handler))
        std::abort();
    return handler.summary;
}

// ---- trees

std::shared_ptr<Common::JSON_value> engine_tree(const std::shared_ptr<std::string>& text)
{
    Common::JSON_parser parser(text);
    // The first token has to be taken before a read call, so that the parser stands on the start
    // of the root. A root that is not an object is read as an array, so a document must be one of
    // the two.
    if (parser.next_token() == Common::JSON_token::start_object)
        return parser.read_object();
    return parser.read_array();
}

// Walks the tree depth first, a container before its members and a key before its value, which is
// the order the tokens come in. The recursion goes as deep as the document nests.
void summarize(const Common::JSON_value& value, JSON_summary& summary)
{
    switch (value.get_type()) {
    case Common::value_object: {
        summary.add_container();
        const Common::JSON_children& members = static_cast<const Common::JSON_object&>(value).children();
        for (std::size_t i = 0; i < members.size(); ++i) {
            summary.add_key(members.key(i));
            // Asking for the value through value(i) is also what makes the engine create its
            // shared pointer, which engine_tree_bytes relies on.
            summarize(*members.value(i), summary);
        }
        break;
    }
    case Common::value_array: {
        summary.add_container();
        const auto& array = static_cast<const Common::JSON_array&>(value);
        for (std::size_t i = 0; i < array.size(); ++i)
            summarize(*array.get_value(i), summary);
        break;
    }
    case Common::value_string:
        summary.add_string(static_cast<const Common::JSON_string&>(value).value());
        break;
    case Common::value_bool:
        summary.add_literal(static_cast<const Common::JSON_bool&>(value).value() ? 1 : 2);
        break;
    case Common::value_int32:
    case Common::value_int64:
        // Read as 64 bits for both widths, so the tree's summary does not depend on which type a
        // number was stored as.
        summary.add_integer(static_cast<const Common::JSON_number&>(value).get_int64());
        break;
    case Common::value_double:
        summary.add_double(static_cast<const Common::JSON_number&>(value).get_double());
        break;
    // Null has no case of its own and is counted here with code 0.
    default:
        summary.add_literal(0);
        break;
    }
}

// Does the same walk over RapidJSON's tree, with the same codes, so that the two summaries can be
// compared directly.
void summarize(const rapidjson::Value& value, JSON_summary& summary)
{
    if (value.IsObject()) {
        summary.add_container();
        for (const auto& member : value.GetObject()) {
            summary.add_key(std::string_view(member.name.GetString(), member.name.GetStringLength()));
            summarize(member.value, summary);
        }
    } else if (value.IsArray()) {
        summary.add_container();
        for (const auto& element : value.GetArray())
            summarize(element, summary);
    } else if (value.IsString()) {
        summary.add_string(std::string_view(value.GetString(), value.GetStringLength()));
    } else if (value.IsBool()) {
        summary.add_literal(value.GetBool() ? 1 : 2);
    } else if (value.IsNull()) {
        summary.add_literal(0);
    } else if (value.IsInt64()) {
        summary.add_integer(value.GetInt64());
    } else {
        summary.add_double(value.GetDouble());
    }
}

// The bytes malloc hands out at this moment, from its heap and from mmap.
std::size_t allocated_bytes()
{
    const struct mallinfo2 info = mallinfo2();
    // Small blocks are counted in uordblks and blocks that malloc mapped separately in hblkhd; a
    // large tree may use both.
    return info.uordblks + info.hblkhd;
}

// The memory a tree holds once built: malloc's count with the tree alive less
// its count before. The engine's tree makes the pointer of a scalar when it is
// first asked for, so it also reports what the tree holds once every value
// has been asked for.
struct Held_bytes
{
    std::size_t built;
    // Counted from the same starting point as built, so it includes those bytes and is not an
    // extra on top of them.
    std::size_t walked;
};

Held_bytes engine_tree_bytes(const std::shared_ptr<std::string>& text)
{
    // The text exists already and is therefore left out of the difference.
    const std::size_t before = allocated_bytes();
    const auto tree = engine_tree(text);
    // The parser was local to engine_tree and is gone by now, while the tree is still held.
    const std::size_t built = allocated_bytes() - before;
    JSON_summary summary;
    // The summary's contents are not used; the walk is there to ask for each value once.
    summarize(*tree, summary);
    // The result is computed before the local tree is destroyed, so the second count still sees
    // it.
    return { built, allocated_bytes() - before };
}

std::size_t rapidjson_tree_bytes(const std::string& text)
{
    const std::size_t before = allocated_bytes();
    rapidjson::Document document;
    document.Parse<parse_flags>(text.c_str(), text.size());
    // The document is still alive at this count. It allocates from its own pool in chunks, so the
    // unfilled end of a chunk is included.
    return allocated_bytes() - before;
}

// ---- writers

// One writer call, recorded from a document.
struct Event
{
    // The two integer widths are separate kinds because both writers have a separate call for
    // each.
    enum Kind : std::uint8_t {
        start_object, end_object, start_array, end_array, key, string, int32, int64, real, boolean, null
    };
    Kind kind;
    std::string text;
    // Holds the value of int32 and int64 events, and 1 or 0 for a boolean one. The text serves
    // keys and strings, the number serves reals, and fields a kind does not use keep their
    // defaults.
    std::int64_t integer = 0;
    double number = 0;
};

struct Recorder : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Recorder>
{
    std::vector<Event> events;
    // Answers true so that a handler can return it directly and keep the parse going. The
    // parameters are ordered by how often callers need them, not by the order of the fields in
    // Event.
    bool add(Event::Kind kind, std::int64_t integer = 0, double number = 0, std::string text = {})
    {
        events.push_back({ kind, std::move(text), integer, number });
        return true;
    }
    bool integer(std::int64_t value)
    {
        // Chooses the kind by value, not by the handler RapidJSON called: 2147483647 becomes int32
        // and 2147483648 becomes int64, although both arrive through Uint.
        const bool narrow = value >= std::numeric_limits<std::int32_t>::min()
            && value <= std::numeric_limits<std::int32_t>::max();
        return add(narrow ? Event::int32 : Event::int64, value);
    }
    bool Null() { return add(Event::null); }
    bool Bool(bool value) { return add(Event::boolean, value); }
    bool Int(int value) { return integer(value); }
    bool Uint(unsigned value) { return integer(value); }
    bool Int64(std::int64_t value) { return integer(value); }
    bool Uint64(std::uint64_t value)
    {
        // Values above the int64 maximum are recorded as reals, the same split Summary_handler
        // makes, because an Event has no unsigned field.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return add(Event::real, 0, static_cast<double>(value));
        return integer(static_cast<std::int64_t>(value));
    }
    bool Double(double value) { return add(Event::real, 0, value); }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return add(Event::string, 0, 0, std::string(text, length));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        return add(Event::key, 0, 0, std::string(text, length));
    }
    bool StartObject() { return add(Event::start_object); }
    bool StartArray() { return add(Event::start_array); }
    bool EndObject(rapidjson::SizeType) { return add(Event::end_object); }
    bool EndArray(rapidjson::SizeType) { return add(Event::end_array); }
};

std::vector<Event> record(const std::string& text)
{
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    Recorder recorder;
    if (!reader.Parse<parse_flags>(stream, recorder))
        std::abort();
    // A member of a local is not moved by a plain return; without the move the whole vector of
    // strings would be copied.
    return std::move(recorder.events);
}

// Replays the recorded calls in order. A fresh writer is made per call, so its construction and
// the growth of its output are part of the timed work.
std::string engine_write(const std::vector<Event>& events)
{
    Common::JSON_string_writer writer;
    for (const Event& event : events) {
        switch (event.kind) {
        case Event::start_object: writer.start_object(); break;
        case Event::end_object: writer.end_object(); break;
        case Event::start_array: writer.start_array(); break;
        case Event::end_array: writer.end_array(); break;
        case Event::key: writer.add_field_name(event.text); break;
        case Event::string: writer.add_string(event.text); break;
        // Loses nothing, because Recorder marks a value int32 only when it fits in 32 bits.
        case Event::int32: writer.add_int32(static_cast<std::int32_t>(event.integer)); break;
        case Event::int64: writer.add_int64(event.integer); break;
        case Event::real: writer.add_double(event.number); break;
        case Event::boolean: writer.add_bool(event.integer != 0); break;
        case Event::null: writer.add_null(); break;
        }
    }
    // Hands out the finished text, so the recorded events must have closed the containers they
    // opened; record ensures that by failing on an incomplete document.
    return writer.get_json_string();
}

std::string rapidjson_write(const std::vector<Event>& events)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    for (const Event& event : events) {
        switch (event.kind) {
        case Event::start_object: writer.StartObject(); break;
        case Event::end_object: writer.EndObject(); break;
        case Event::start_array: writer.StartArray(); break;
        case Event::end_array: writer.EndArray(); break;
        case Event::key:
            // Pointer and length are given so that RapidJSON neither measures the string nor stops
            // at a NUL inside it.
            writer.Key(event.text.data(), static_cast<rapidjson::SizeType>(event.text.size()));
            break;
        case Event::string:
            writer.String(event.text.data(), static_cast<rapidjson::SizeType>(event.text.size()));
            break;
        case Event::int32: writer.Int(static_cast<int>(event.integer)); break;
        case Event::int64: writer.Int64(event.integer); break;
        case Event::real: writer.Double(event.number); break;
        case Event::boolean: writer.Bool(event.integer != 0); break;
        case Event::null: writer.Null(); break;
        }
    }
    // Copies the buffer into a string, so that this side also ends with a std::string as the
    // engine's does.
    return std::string(buffer.GetString(), buffer.GetSize());
}

// ---- the benchmarks

struct Subject
{
    std::string name;
    // Shared because the engine's parser takes a shared pointer to its text; the RapidJSON side
    // reads the same string.
    std::shared_ptr<std::string> text;
    // Recorded once before timing, so the writer benchmarks contain no parsing.
    std::vector<Event> events;
};

void check(bool equal, const std::string& what)
{
    if (!equal) {
        std::fprintf(stderr, "%s: the engine and the peer disagree\n", what.c_str());
        std::exit(1);
    }
}

// Checks that both sides give the same results before anything is timed.
void check_subject(const Subject& subject)
{
    const std::string& text = *subject.text;
    check(engine_tokens(subject.text) == rapidjson_tokens(text), "tokens/" + subject.name);

    JSON_summary engine_summary;
    // The temporary tree lives until the end of this statement, long enough for the walk to use
    // it.
    summarize(*engine_tree(subject.text), engine_summary);
    rapidjson::Document document;
    document.Parse<parse_flags>(text.c_str(), text.size());
    JSON_summary peer_summary;
    summarize(document, peer_summary);
    check(engine_summary == peer_summary, "tree/" + subject.name);

    rapidjson::Document engine_written;
    // The written texts are parsed back and compared as values, because two writers may spell the
    // same double differently. Parse copies the strings it keeps, so the temporary text may go
    // after this statement.
    engine_written.Parse<parse_flags>(engine_write(subject.events).c_str());
    rapidjson::Document peer_written;
    peer_written.Parse<parse_flags>(rapidjson_write(subject.events).c_str());
    // Both results are compared with the original document rather than with each other, so a
    // mistake made by both writers in the same way would still be noticed.
    check(!engine_written.HasParseError() && engine_written == document && peer_written == document,
        "writer/" + subject.name);
}

void bytes_counters(benchmark::State& state, const std::string& text, std::size_t held)
{
    // Iterations times the text's size gives input bytes, which the library reports per second.
    // The writers are measured by this size too, not by the length of what they write.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // Token and writer benchmarks pass 0 for held, so their counter reads 0.
    state.counters["bytes_per_input_byte"] = static_cast<double>(held) / static_cast<double>(text.size());
}

void register_subject(const Subject& subject)
{
    // The lambdas keep this pointer and run later, inside RunSpecifiedBenchmarks. The subject must
    // therefore stay at the same address until then.
    const Subject* s = &subject;
    const auto add = [](const std::string& name, auto run) {
        benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond);
    };
    add("engine_tokens/" + s->name, [s](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(engine_tokens(s->text));
        bytes_counters(state, *s->text, 0);
    });
    add("rapidjson_sax/" + s->name, [s](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(rapidjson_tokens(*s->text));
        bytes_counters(state, *s->text, 0);
    });
    add("engine_tree/" + s->name, [s](benchmark::State& state) {
        // Measured before the loop and so off the clock. The library may call this function
        // several times while it settles the number of iterations, and the tree is measured again
        // each time.
        const Held_bytes held = engine_tree_bytes(s->text);
        for (auto _ : state)
            benchmark::DoNotOptimize(engine_tree(s->text));
        bytes_counters(state, *s->text, held.built);
        state.counters["walked_bytes_per_input_byte"]
            = static_cast<double>(held.walked) / static_cast<double>(s->text->size());
    });
    add("rapidjson_document/" + s->name, [s](benchmark::State& state) {
        for (auto _ : state) {
            // Declared inside the loop, so each iteration starts with an empty pool and also pays
            // for freeing the tree.
            rapidjson::Document document;
            document.Parse<parse_flags>(s->text->c_str(), s->text->size());
            benchmark::DoNotOptimize(document.IsObject());
        }
        // The loop has ended, so building this extra tree adds nothing to the time.
        bytes_counters(state, *s->text, rapidjson_tree_bytes(*s->text));
    });
    add("engine_writer/" + s->name, [s](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(engine_write(s->events));
        bytes_counters(state, *s->text, 0);
    });
    add("rapidjson_writer/" + s->name, [s](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(rapidjson_write(s->events));
        bytes_counters(state, *s->text, 0);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Both sides run with malloc keeping what is freed for the next tree:
    // left to its own thresholds it returns the larger tree's pages to the
    // system after each iteration and faults them in again on the next, which
    // measures this machine's page faults (slow under virtualisation) more
    // than either library. The memory each tree holds is reported apart.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // Freed memory at the top of the heap is kept until more than 1 GiB of it lies unused. The
    // threshold above it is 32 MiB: requests smaller than that come from the heap, where freed
    // memory can be reused. Setting these values also stops glibc from adjusting the thresholds by
    // itself.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Generate the input and check both sides before timing.
    std::vector<Subject> subjects;
    // The vector is filled completely before the next loop registers anything, because growing it
    // later would move the subjects and leave the registered pointers dangling.
    for (const JSON_document& document : json_documents()) {
        subjects.push_back(
            { document.name, std::make_shared<std::string>(document.text), record(document.text) });
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Subject& subject : subjects) {
        // The first disagreement ends the program here, before any benchmark has run.
        check_subject(subject);
        register_subject(subject);
        // These names must match the ones register_subject builds, character for character, since
        // a pair refers to its benchmarks by name.
        pairs.push_back({ "engine_tokens/" + subject.name, "rapidjson_sax/" + subject.name });
        pairs.push_back({ "engine_tree/" + subject.name, "rapidjson_document/" + subject.name });
        pairs.push_back({ "engine_writer/" + subject.name, "rapidjson_writer/" + subject.name });
    }
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    // The registered lambdas run in this call and read from subjects, which has to be still alive
    // and unchanged.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
