/*
 * Turns a case file into a checked Render_case. The text is read under a size limit and parsed,
 * then the kind is looked up first, because the permitted members, paths, references and default
 * tolerance depend on it. The remaining members are checked one after another, and the first
 * failure ends the reading with a Case_error.
 */
#include "case_reading.h"

#include "kinds.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Render_cases {

using namespace Vexa_runtimecore::Common;

namespace {

constexpr std::streamsize max_case_bytes = 4 << 20;
constexpr int max_side = 512;

// Members that a case of any kind may have. A name outside this list must be one that the kind
// itself names, so a new common member has to be added here as well as read below.
const char* const common_members[]
    = { "kind", "description", "size", "dpi", "view", "background", "antialias", "path", "tolerance", "reference" };

bool is_common(const std::string& name)
{
    for (const char* member : common_members) {
        if (name == member)
            return true;
    }
    return false;
}

std::string text_of_file(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Case_error("cannot be opened");
    std::string text;
    // One byte more than the limit is asked for, so a file of exactly 4 MiB passes and a longer
    // one shows itself without being read in full.
    text.resize(static_cast<std::size_t>(max_case_bytes) + 1);
    in.read(text.data(), max_case_bytes + 1);
    if (in.gcount() > max_case_bytes)
        throw Case_error("larger than 4 MiB");
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

const std::string& string_of(const JSON_value& value, const std::string& what)
{
    if (value.get_type() != value_string)
        throw Case_error(what + " is not a string");
    return static_cast<const JSON_string&>(value).value();
}

// Starts from the tolerance passed in and replaces just the members given, so {"edge": 8} keeps
// the default interior and edge_share. The string "exact" sets all three to 0.
Tolerance tolerance_of(const JSON_value& value, Tolerance tolerance)
{
    if (value.get_type() == value_string) {
        if (string_of(value, "\"tolerance\"") != "exact")
            throw Case_error("\"tolerance\" is neither \"exact\" nor an object");
        return { 0, 0, 0 };
    }
    if (value.get_type() != value_object)
        throw Case_error("\"tolerance\" is neither \"exact\" nor an object");
    JSON_object_iterator it(static_cast<const JSON_object&>(value));
    while (it.next()) {
        const auto& key = it.current_key();
        const double number = number_of(*it.current(), "\"tolerance\" member \"" + key + "\"");
        // Fractions are cut off, so 2.7 becomes 2. A known key with a value out of range falls
        // through to the final throw, as an unknown key does.
        if (key == "interior" && number >= 0 && number <= 255)
            tolerance.interior = static_cast<int>(number);
        else if (key == "edge" && number >= 0 && number <= 255)
            tolerance.edge = static_cast<int>(number);
        else if (key == "edge_share" && number >= 0 && number <= 1)
            tolerance.edge_share = number;
        else
            throw Case_error("unknown or out-of-range tolerance member \"" + key + "\"");
    }
    return tolerance;
}

// A path without a slash lies in the current folder, hence "."; "cases/line/case.json" gives
// "cases/line".
std::string folder_of(const std::string& file)
{
    const auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// The last part of the folder is the case's name: "cases/line" gives "line".
std::string name_of(const std::string& folder)
{
    const auto slash = folder.find_last_of('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

} // namespace

// The kind found in the table is handed back through the reference parameter; it is null when the
// kind is unknown, in which case this throws.
Render_case read_render_case(const std::string& file, const Kind_table& table, const Render_kind*& kind)
{
    Render_case c;
    c.file = file;
    c.folder = folder_of(file);
    c.name = name_of(c.folder);
    try {
        JSON_parser parser(text_of_file(file));
        if (parser.next_token() != JSON_token::start_object)
            throw Case_error("not a JSON object");
        c.document = parser.read_object();
    } catch (const Exception& e) {
        throw Case_error(std::string("not valid JSON: ") + e.what());
    }
    if (!c.document)
        throw Case_error("not a JSON object");
    const auto required = [&](const char* name) {
        auto value = c.member(name);
        if (!value)
            throw Case_error(std::string("missing member \"") + name + "\"");
        return value;
    };
    c.kind = string_of(*required("kind"), "\"kind\"");
    kind = table.find(c.kind);
    if (!kind)
        throw Case_error("unknown kind \"" + c.kind + "\"");
    // Misspelt members are refused here instead of being silently ignored, which would leave a
    // default in force unnoticed.
    JSON_object_iterator it(*c.document);
    while (it.next()) {
        if (!is_common(it.current_key()) && !table.names_member(*kind, it.current_key()))
            throw Case_error("unknown member \"" + it.current_key() + "\"");
    }
    c.description = string_of(*required("description"), "\"description\"");
    const auto size = numbers_of(*required("size"), 2, "\"size\"");
    // The ranges are written as a negated conjunction so that a NaN fails too. Whole numbers are
    // required, as the values are cast to int below.
    if (!(size[0] >= 1 && size[0] <= max_side && size[1] >= 1 && size[1] <= max_side) || size[0] != std::floor(size[0])
        || size[1] != std::floor(size[1]))
        throw Case_error("size outside 1...512");
    c.width = static_cast<int>(size[0]);
    c.height = static_cast<int>(size[1]);
    const auto view = numbers_of(*required("view"), 4, "\"view\"");
    for (int i = 0; i < 4; ++i)
        c.view[static_cast<std::size_t>(i)] = view[static_cast<std::size_t>(i)];
    const double view_width = view[2] - view[0];
    const double view_height = view[3] - view[1];
    // Rejects empty and reversed rectangles, and those whose width or height overflows to
    // infinity.
    if (!(view_width > 0 && view_height > 0 && std::isfinite(view_width) && std::isfinite(view_height)))
        throw Case_error("\"view\" is not a rectangle");
    // Keeps pixels square, so that the kinds can derive one resolution from the width. A size of
    // 200 by 100 takes the view [0, 0, 20, 10], with a ratio of 2, but not [0, 0, 20, 11].
    if (!(std::fabs(view_width / view_height - static_cast<double>(c.width) / c.height) <= 1e-9))
        throw Case_error("\"view\" aspect differs from the size's");
    if (const auto dpi = c.member("dpi")) {
        c.dpi = number_of(*dpi, "\"dpi\"");
        if (!(c.dpi > 0 && c.dpi <= 2400))
            throw Case_error("\"dpi\" outside (0, 2400]");
    }
    if (const auto background = c.member("background"))
        c.background = rgba_of(*background, "\"background\"");
    if (const auto antialias = c.member("antialias")) {
        if (antialias->get_type() != value_bool)
            throw Case_error("\"antialias\" is not a boolean");
        c.antialias = antialias->to_string() == "true";
    }
    // A path named in the case is never replaced. Without one, the default stands if the kind
    // draws it, and "gpu" is tried only if it does not; the check that follows covers both
    // outcomes.
    if (const auto path = c.member("path"))
        c.path = string_of(*path, "\"path\"");
    else if (!table.draws_path(*kind, c.path) && table.draws_path(*kind, "gpu"))
        c.path = "gpu"; // kinds drawn only on the GPU imply their path
    if (!table.draws_path(*kind, c.path))
        throw Case_error("path \"" + c.path + "\" is not drawn by kind \"" + c.kind + "\"");
    // Has to follow the choice of path, as the defaults differ by kind and path; the case's own
    // tolerance is then laid over them.
    c.tolerance = table.tolerance(*kind, c.path);
    if (const auto tolerance = c.member("tolerance"))
        c.tolerance = tolerance_of(*tolerance, c.tolerance);
    if (const auto reference = c.member("reference")) {
        if (reference->get_type() != value_object)
            throw Case_error("\"reference\" is not an object");
        // Shares the object inside the document rather than copying it. The cast is valid because
        // the type was checked just above.
        c.reference = std::static_pointer_cast<JSON_object>(reference);
        JSON_object_iterator keys(*c.reference);
        while (keys.next()) {
            if (!table.names_reference(*kind, keys.current_key()))
                throw Case_error("unknown reference \"" + keys.current_key() + "\"");
        }
    }
    return c;
}

} // namespace Render_cases
