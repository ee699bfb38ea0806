// Hostile CIM symbol JSON: every prefix of case files, nesting far past any
// symbol's, and huge strings and arrays. Each read ends in a symbol, null
// or one of the listed errors, soon, holding memory of a small multiple of
// the input; the writer then writes whatever was read.

#include "cim_rasterizer/json/Cim_json_reader.h"
#include "cim_rasterizer/json/write_cim_symbol.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Picture_marker.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Exception.h"
#include "support/Heap_bytes.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace cim_json_limits_test {

namespace Cim = Vexa_runtimecore::Cim_rasterizer;
using Cim::Symbol;

// Feeds the reader cut, deeply nested and very large JSON, and checks how each read ends and what
// it costs. outcome_of turns a read, and the writing that follows it, into a short word or
// message; measure wraps it and adds processor time and peak heap use. The tests build their
// inputs in memory or cut them from case files, then compare the outcome and hold both costs to a
// limit. The heap counters are shared by the process, so other work must not allocate while a read
// is measured.
std::string case_text(const std::string& name)
{
    std::ifstream file(std::string(CIM_JSON_CASE_DIR) + "/" + name, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Matches the whole message against a closed list, so a new or reworded std::invalid_argument of
// the reader must be added here before the tests accept it.
bool is_listed_invalid_argument(const std::string& what)
{
    return what == "Invalid JSON. Current token is not a start object" || what == "Invalid JSON. Invalid symbol"
        || what == "Invalid JSON. Unknown property type" || what == "Invalid JSON. Property type should be a string"
        || what == "not a valid layer for a group layer";
}

// What a read ends in: "symbol", "null", the listed text or "code <n>" of
// an engine error (the parser's 60xx, the geometry model's 2002).
std::string outcome_of(const std::string& text)
{
    // The writer runs inside the same try, so an error it throws is reported like one of the
    // reader and the result is not "symbol". Exceptions of other types leave the function and fail
    // the test.
    try {
        const auto symbol = Symbol::from_json_text(text);
        if (!symbol)
            return "null";
        std::string json;
        Cim::write_cim_symbol(*symbol, json);
        return "symbol";
    } catch (const Vexa_runtimecore::Common::Exception& error) {
        return "code " + std::to_string(error.code());
    } catch (const std::invalid_argument& error) {
        if (!is_listed_invalid_argument(error.what()))
            ADD_FAILURE() << "unlisted error: " << error.what();
        return error.what();
    }
}

// A second of processor time; sanitizer builds run several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr double time_limit = 5.0;
#else
constexpr double time_limit = 1.0;
#endif

// The cost of one read: processor time in seconds and the peak of heap bytes above the level at
// the start.
struct Bounds
{
    double seconds;
    std::size_t bytes;
};

// Counts the time of the calling thread alone, so waiting adds nothing, and neither would work
// done on another thread.
double thread_seconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processor time the read took (other work on the machine does not
// count) and the most it held on the heap beyond what was held before it.
Bounds measure(const std::string& text, std::string& outcome)
{
    // The order matters: the held bytes are noted and the peak is reset before the read starts.
    // The input already exists by then, so its own size is not part of the result.
    const std::size_t before = heap_bytes_held();
    reset_heap_bytes_peak();
    const double start = thread_seconds();
    outcome = outcome_of(text);
    // Braced values are evaluated from left to right, so the clock is stopped before the heap is
    // asked. The subtraction is unsigned and relies on a peak no lower than the starting level.
    return { thread_seconds() - start, heap_bytes_peak() - before };
}

TEST(Cim_json_limits, every_prefix_of_a_case_file_reads_or_fails_cleanly)
{
    for (const char* name :
        { "vector_marker_unknown_graphics.json", "decorations_and_polygon_center.json", "text_placement_area.json" }) {
        const std::string text = case_text(name);
        // case_text reports no failed open; a file that cannot be read shows up here as an empty
        // text.
        ASSERT_FALSE(text.empty()) << name;
        // Starts with the empty input and stops one byte short of the whole text, which is checked
        // after the loop. Each prefix is copied and read from its start, so the work grows with
        // the square of the file size.
        for (std::size_t length = 0; length < text.size(); ++length) {
            const std::string outcome = outcome_of(text.substr(0, length));
            // Only the whole document, and prefixes that still hold it, read.
            if (outcome == "symbol") {
                EXPECT_GE(length, text.find_last_of('}')) << name << " cut at " << length;
            }
        }
        EXPECT_EQ(outcome_of(text), "symbol") << name;
    }
}

// Builds depth openings, the core and depth closings: "[", "]", 2 and "1" give "[[1]]". The exact
// size is reserved first, so the text does not reallocate while it grows.
std::string nested(const std::string& open, const std::string& close, std::size_t depth, const std::string& core)
{
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + core.size());
    for (std::size_t i = 0; i < depth; ++i)
        text += open;
    text += core;
    for (std::size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

// The way a deep input ends depends on where the nesting sits: nested symbols and groups are
// refused with a message, nested arrays in place of layers give null, and in a dash template they
// give code 6001. Under an unknown key the nesting is skipped, and the symbol is read.
TEST(Cim_json_limits, nesting_far_past_any_symbol_is_refused_before_the_stack_runs_out)
{
    const std::size_t depth = 100000;
    const struct
    {
        std::string text;
        const char* outcome;
    } rows[] = {
        { R"({"type":"CIMPointSymbol","symbolLayers":[)"
                + nested(R"({"type":"CIMGroupLayer","symbolLayers":[)", "]}", depth, "") + "]}",
            "Invalid JSON. Invalid symbol" },
        // "type" last: every level first reads ahead through all below it.
        { R"({"type":"CIMPointSymbol","symbolLayers":[)"
                + nested(R"({"symbolLayers":[)", R"(],"type":"CIMGroupLayer"})", depth, "") + "]}",
            "Invalid JSON. Invalid symbol" },
        { nested(R"({"type":"CIMTextSymbol","symbol":)", "}", depth, "{}"), "Invalid JSON. Invalid symbol" },
        { R"({"type":"CIMPointSymbol","symbolLayers":[)"
                + nested(
                    R"({"type":"CIMVectorMarker","markerGraphics":[{"type":"CIMMarkerGraphic","geometry":{"x":0,"y":0},)"
                    R"("symbol":{"type":"CIMPointSymbol","symbolLayers":[)",
                    "]}}]}", depth, "")
                + "]}",
            "Invalid JSON. Invalid symbol" },
        { R"({"type":"CIMPointSymbol","symbolLayers":)" + nested("[", "]", depth, "") + "}", "null" },
        { R"({"type":"CIMLineSymbol","effects":[{"type":"CIMGeometricEffectDashes","dashTemplate":)"
                + nested("[", "]", depth, "1") + "}]}",
            "code 6001" },
        { R"({"type":"CIMPointSymbol","unknown":)" + nested(R"({"a":[)", "]}", depth, "") + R"(,"symbolLayers":[]})",
            "symbol" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.outcome);
        std::string outcome;
        const Bounds bounds = measure(row.text, outcome);
        EXPECT_EQ(outcome, row.outcome);
        EXPECT_LT(bounds.seconds, time_limit);
        // The limit is tightest for bare brackets: a level is two characters, so the read may hold
        // about 16 bytes for each.
        EXPECT_LT(bounds.bytes, 8 * row.text.size());
    }
    // 64 levels of groups are still a symbol.
    const std::string deepest = R"({"type":"CIMPointSymbol","symbolLayers":[)"
        + nested(R"({"type":"CIMGroupLayer","symbolLayers":[)", "]}", Cim::Cim_json_reader::max_depth - 1, "") + "]}";
    // One point symbol around max_depth - 1 groups makes max_depth nested objects. The count comes
    // from the reader's constant and follows any change to it.
    EXPECT_EQ(outcome_of(deepest), "symbol");
}

TEST(Cim_json_limits, huge_strings_and_arrays_stay_within_a_small_multiple_of_the_input)
{
    // 50 << 20 is 52428800 bytes, so the limit of eight times the input allows roughly 400 MiB.
    const std::size_t url_size = 50u << 20;
    std::string url_text = R"({"type":"CIMPointSymbol","symbolLayers":[{"type":"CIMPictureMarker","url":")";
    url_text.append(url_size, 'A');
    url_text += R"("}]})";
    std::string dashes = R"({"type":"CIMLineSymbol","effects":[{"type":"CIMGeometricEffectDashes","dashTemplate":[)";
    for (int i = 0; i < 1000000; ++i)
        dashes += i == 0 ? "1.5" : ",1.5";
    dashes += "]}]}";
    std::string color = R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","pattern":)"
                        R"({"type":"CIMSolidPattern","color":[)";
    // A million elements where a colour has four: the result must be null, within the same limits
    // as the inputs that are read.
    for (int i = 0; i < 1000000; ++i)
        color += i == 0 ? "255" : ",255";
    color += "]}}]}";
    const struct
    {
        // A reference, so the rows do not copy the large strings.
        const std::string& text;
        const char* outcome;
    } rows[] = { { url_text, "symbol" }, { dashes, "symbol" }, { color, "null" } };
    for (const auto& row : rows) {
        // Cuts the label to 80 characters; a failure would otherwise print the whole input.
        SCOPED_TRACE(row.text.substr(0, 80));
        std::string outcome;
        const Bounds bounds = measure(row.text, outcome);
        EXPECT_EQ(outcome, row.outcome);
        EXPECT_LT(bounds.seconds, time_limit);
        EXPECT_LT(bounds.bytes, 8 * row.text.size());
    }
    // Reads again outside the measurement to show that the long values arrive complete and not cut
    // short.
    const auto symbol = Symbol::from_json_text(url_text);
    const auto& layer = dynamic_cast<const Cim::Marker_layer&>(*symbol->get_layer(0));
    EXPECT_EQ(dynamic_cast<const Cim::Picture_marker&>(*layer.get_marker()).url.size(), url_size);
    // The temporary symbol lives until the end of the full expression, so its vector still exists
    // when the size is taken.
    EXPECT_EQ(Symbol::from_json_text(dashes)->get_geometric_effect(0)->get_vector(0).size(), 1000000u);
}

} // namespace cim_json_limits_test
