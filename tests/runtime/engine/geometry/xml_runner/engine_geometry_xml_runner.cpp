// engine_geometry_xml_runner [options] <file.xml>
//
// Runs the geometry peer's XML test cases through the engine's operators and
// compares each result with the expected one in the peer's normal form. Every
// op of a case is counted as a case of its own. A failure is printed with
// both results; the last line is "N cases, M failed, K skipped", and the exit
// status is 1 when a case failed, 2 when the file could not be run at all.
//
// The operands are read by the engine's own WKT and WKB readers
// (support/Xml_operand.h). Skipped, with the reason: an op the runner does
// not know, an operand the engine has no geometry for (a
// GEOMETRYCOLLECTION), a precision model other than floating where it could
// change the answer (an op that computes coordinates, or an input off the
// model's grid), and the calls where the engine's specified answer differs
// from the peer's (the op says which). Overlay results are compared as
// point sets, measured with GEOS (xml_runner/point_set_comparison.h).
// With --accelerate-a, each case's geometry A is accelerated for the
// relations before its ops run, as the peer's prepared-geometry files ask.

#include "geometry/support/Expected_geometry.h"
#include "geometry/support/Feature_parts.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/xml_runner/Xml_case_file.h"
#include "geometry/xml_runner/point_set_comparison.h"
#include "geometry/xml_runner/xml_ops.h"

#include "common/errors/Exception.h"
#include "geometry/model/Geometry.h"
#include "geometry/topology_operators/relational/Operator_relate.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <strings.h>
#include <variant>

using namespace Vexa_runtimecore;

namespace {

const char usage[] = "usage: engine_geometry_xml_runner [-v | --verbose] [--accelerate-a <degree>] <file.xml>\n"
                     "  -v, --verbose             also print the cases that pass and the skipped ones\n"
                     "  --accelerate-a <degree>   accelerate each case's geometry A for the relations first\n"
                     "                            (degree 0, 1 or 2), as a prepared geometry\n";

std::string number_text(double value)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string wkt_or_why(const Geometry::Geometry& g)
{
    try {
        return write_xml_result(g);
    } catch (const std::exception& e) {
        return std::string("(no WKT: ") + e.what() + ")";
    }
}

// The text of a number or truth value an op answered where an exception was
// expected.
std::string value_text(double value)
{
    return number_text(value);
}

std::string value_text(bool value)
{
    return value ? "true" : "false";
}

std::string value_text(const std::shared_ptr<Geometry::Geometry>& value)
{
    return value ? wkt_or_why(*value) : "null";
}

std::string value_text(const Xml_buffer_area& value)
{
    return value.area ? wkt_or_why(*value.area) : "null";
}

std::string value_text(const Xml_point_set& value)
{
    std::string text;
    for (const auto& part : value.parts)
        if (part)
            text += (text.empty() ? "" : " + ") + wkt_or_why(*part);
    return text.empty() ? "nothing" : text;
}


bool lies_on_grid(const Geometry::Geometry& g, double scale)
{
    for (const auto& part : Feature_parts::of(g).parts)
        for (const auto& list : part)
            for (const auto& v : list)
                if (std::round(v.x * scale) / scale != v.x || std::round(v.y * scale) / scale != v.y)
                    return false;
    return true;
}

// Why a case is not run under this precision model, or nothing.
std::optional<std::string> precision_skip(
    const Xml_case_file::Precision_model& model, const Xml_op& op, const Xml_op_call& call)
{
    using Kind = Xml_case_file::Precision_model::Kind;
    if (model.kind == Kind::floating)
        return std::nullopt;
    if (model.kind == Kind::floating_single)
        return std::string("FLOATING_SINGLE precision model");
    const std::string fixed = "FIXED precision model (scale " + number_text(model.scale) + ")";
    if (op.computes_coordinates)
        return fixed + ": " + std::string(op.name) + " computes coordinates the peer rounds to its grid";
    for (const auto* g : { call.a.get(), call.b.get() })
        if (g && !lies_on_grid(*g, model.scale))
            return fixed + ": an input lies off its grid";
    return std::nullopt;
}

// Why the op is not run on this call: the precision model, or the op's own
// reason. A call whose arguments the op's test cannot read is run, to fail.
std::optional<std::string> op_skip(
    const Xml_case_file::Precision_model& model, const Xml_op& op, const Xml_op_call& call)
{
    if (auto skip = precision_skip(model, op, call))
        return skip;
    if (!op.skip)
        return std::nullopt;
    try {
        return op.skip(call);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

struct Outcome
{
    bool passed = false;
    std::string why;
    std::string actual;
};

// A number within 1e-12 relative of the expected one.
Outcome compare_number(double actual, const std::string& expected)
{
    Outcome outcome;
    outcome.actual = number_text(actual);
    double wanted = 0.0;
    const auto [end, status] = std::from_chars(expected.data(), expected.data() + expected.size(), wanted);
    if (status != std::errc() || end != expected.data() + expected.size()) {
        outcome.why = "cannot compare: the expected result is not a number";
        return outcome;
    }
    outcome.passed = std::fabs(actual - wanted) <= 1e-12 * std::fabs(wanted);
    if (!outcome.passed)
        outcome.why = "the number differs by more than 1e-12 relative";
    return outcome;
}

Outcome compare_truth(bool actual, const std::string& expected)
{
    Outcome outcome;
    outcome.actual = actual ? "true" : "false";
    if (strcasecmp(expected.c_str(), "true") != 0 && strcasecmp(expected.c_str(), "false") != 0) {
        outcome.why = "cannot compare: the expected result is neither true nor false";
        return outcome;
    }
    outcome.passed = strcasecmp(expected.c_str(), outcome.actual.c_str()) == 0;
    if (!outcome.passed)
        outcome.why = "the other truth value";
    return outcome;
}

Outcome compare_point_set(const Xml_point_set& actual, const std::string& expected)
{
    Outcome outcome;
    outcome.actual = value_text(actual);
    try {
        outcome.passed = same_point_set(actual.parts, expected, outcome.why);
    } catch (const std::exception& e) {
        outcome.why = std::string("cannot compare: ") + e.what();
    }
    return outcome;
}

Outcome compare_buffer_area(const Xml_buffer_area& actual, const std::string& expected)
{
    Outcome outcome;
    outcome.actual = value_text(actual);
    if (!actual.area) {
        outcome.why = "no result";
        return outcome;
    }
    try {
        outcome.passed = same_buffer_area(*actual.area, actual.distance, actual.circle_vertices, expected, outcome.why);
    } catch (const std::exception& e) {
        outcome.why = std::string("cannot compare: ") + e.what();
    }
    return outcome;
}

Outcome run_test(const Xml_op& op, const Xml_op_call& call, const std::string& expected)
{
    // The peer's word for a case whose op must fail.
    const bool exception_expected = expected == "exception";
    Xml_op_result answer;
    try {
        answer = op.run(call);
    } catch (const Common::Exception& e) {
        if (exception_expected)
            return { true, {}, "exception" };
        return { false, "the engine threw",
            e.message().empty() ? e.what() : std::string(e.what()) + ": " + e.message() };
    } catch (const std::exception& e) {
        // A fault of the case file (a missing argument) or a standard
        // exception of the engine: neither is the engine's failure.
        return { false, std::string("not an engine exception: ") + e.what(), {} };
    }
    if (exception_expected && !std::holds_alternative<std::shared_ptr<Geometry::Geometry>>(answer))
        return { false, "no exception", std::visit([](const auto& value) { return value_text(value); }, answer) };
    if (const auto* point_set = std::get_if<Xml_point_set>(&answer))
        return compare_point_set(*point_set, expected);
    if (const auto* buffer = std::get_if<Xml_buffer_area>(&answer))
        return compare_buffer_area(*buffer, expected);
    if (const double* number = std::get_if<double>(&answer))
        return compare_number(*number, expected);
    if (const bool* truth = std::get_if<bool>(&answer))
        return compare_truth(*truth, expected);
    const std::shared_ptr<Geometry::Geometry>& result = std::get<std::shared_ptr<Geometry::Geometry>>(answer);
    if (!result)
        return { false, "no result", "null" };
    Outcome outcome;
    outcome.actual = wkt_or_why(*result);
    if (exception_expected) {
        outcome.why = "no exception";
        return outcome;
    }
    try {
        outcome.passed = Expected_geometry(expected).matches(*result, outcome.why);
    } catch (const std::exception& e) {
        outcome.why = std::string("cannot compare: ") + e.what();
    }
    return outcome;
}

struct Tally
{
    int cases = 0;
    int failed = 0;
    int skipped = 0;
};

std::string test_title(
    const std::string& path, const Xml_case_file::Case& c, int case_number, const Xml_case_file::Test& test)
{
    std::string title = path + ":" + std::to_string(test.line) + ": case " + std::to_string(case_number);
    if (!c.description.empty())
        title += " \"" + c.description + "\"";
    title += ", " + test.op + "(";
    bool first = true;
    for (const auto& [name, value] : test.arguments) {
        title += (first ? "" : ", ") + name + "=" + value;
        first = false;
    }
    return title + ")";
}

void run_case(const std::string& path, const Xml_case_file::Precision_model& model, const Xml_case_file::Case& c,
    int case_number, bool verbose, int accelerate_a, Tally& tally)
{
    Xml_op_call call;
    std::string input_error;
    std::optional<std::string> input_skip;
    try {
        call.a = read_xml_operand(c.a);
        if (accelerate_a >= 0)
            Geometry::Operator_relate::local()->accelerate_geometry(*call.a, nullptr, accelerate_a);
        if (!c.b.empty())
            call.b = read_xml_operand(c.b);
    } catch (const Xml_operand_skip& e) {
        input_skip = e.what();
    } catch (const Common::Exception& e) {
        input_error = std::string(e.what()) + (e.message().empty() ? "" : " " + e.message());
    } catch (const std::exception& e) {
        input_error = e.what();
    }
    for (const Xml_case_file::Test& test : c.tests) {
        ++tally.cases;
        const std::string title = test_title(path, c, case_number, test);
        const Xml_op* op = find_xml_op(test.op);
        std::optional<std::string> skip;
        if (!op)
            skip = "unknown op " + test.op;
        else if (input_skip)
            skip = *input_skip;
        else if (input_error.empty())
            skip = op_skip(model, *op, { call.a, call.b, &test.arguments });
        if (skip) {
            ++tally.skipped;
            if (verbose)
                std::cout << title << ": skipped (" << *skip << ")\n";
            continue;
        }
        call.arguments = &test.arguments;
        const Outcome outcome = input_error.empty() ? run_test(*op, call, test.expected)
                                                    : Outcome { false, "unreadable input: " + input_error, {} };
        if (outcome.passed) {
            if (verbose)
                std::cout << title << ": ok\n";
            continue;
        }
        ++tally.failed;
        std::cout << title << ": FAILED: " << outcome.why << "\n  expected: " << test.expected << "\n";
        if (!outcome.actual.empty())
            std::cout << "  actual:   " << outcome.actual << "\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool verbose = false;
    int accelerate_a = -1;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0 || std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[i], "--accelerate-a") == 0 && i + 1 < argc && argv[i + 1][0] >= '0'
            && argv[i + 1][0] <= '2' && argv[i + 1][1] == 0) {
            accelerate_a = argv[++i][0] - '0';
        } else if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::cout << usage;
            return 0;
        } else if (argv[i][0] == '-' || path) {
            std::cerr << "engine_geometry_xml_runner: unexpected argument " << argv[i] << "\n" << usage;
            return 2;
        } else {
            path = argv[i];
        }
    }
    if (!path) {
        std::cerr << usage;
        return 2;
    }

    Xml_case_file file;
    try {
        file = Xml_case_file::read(path);
    } catch (const std::exception& e) {
        std::cerr << "engine_geometry_xml_runner: " << e.what() << "\n";
        return 2;
    }
    Tally tally;
    int case_number = 0;
    for (const Xml_case_file::Run& run : file.runs)
        for (const Xml_case_file::Case& c : run.cases)
            run_case(path, run.precision_model, c, ++case_number, verbose, accelerate_a, tally);
    if (tally.cases == 0) {
        std::cerr << "engine_geometry_xml_runner: " << path << ": no cases\n";
        return 2;
    }
    std::cout << tally.cases << " cases, " << tally.failed << " failed, " << tally.skipped << " skipped\n";
    return tally.failed == 0 ? 0 : 1;
}
