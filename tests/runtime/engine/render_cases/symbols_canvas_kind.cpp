// Kind "symbols/canvas": display symbol JSON ("vexaSLS", "vexaSFS",
// "vexaSMS", "vexaPMS", "vexaPFS") drawn like "cim/canvas", through the
// symbol's drawing rasterizer symbol. Member "measure": an array of
// {"axis": "row" | "column", "at": pixel, "period": pixels, "tolerance":
// pixels}: along that row or column the runs of ink (alpha of at least half)
// must start one period apart, within the tolerance: the dash period of a
// line and the spacing of a hatch, from the symbol's numbers × dpi / 72.
#include "kinds.h"

#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Exception.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Render_cases {

using namespace Vexa_runtimecore;
using Common::JSON_value;

namespace {

// Tells display symbol JSON from CIM JSON by whether the text of "type" begins with "vexa". JSON
// that is no object, or has no text "type", counts as not a display symbol.
bool names_display_symbol(const JSON_value& symbol_json)
{
    if (symbol_json.get_type() != Common::value_object)
        return false;
    Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(symbol_json));
    while (it.next()) {
        // With position 0, rfind tries only the start of the text, so "vexa" further in does not
        // match.
        if (it.current_key() == "type" && it.current()->get_type() == Common::value_string)
            return static_cast<const Common::JSON_string&>(*it.current()).value().rfind("vexa", 0) == 0;
    }
    return false;
}

// One check along a single pixel line. Besides the members named above, "from" and "to" narrow the
// stretch looked at, and "runs" says how many runs of ink make up one period.
struct Measure
{
    bool along_row = true;
    int at = 0;
    int from = 0;
    // Exclusive end; a negative value means up to the image's edge.
    int to = -1;
    // A dash-dot line has two runs in each period, so there a start is compared with the one two
    // before it.
    int runs = 1;
    double period = 0;
    double tolerance = 1;
};

Measure measure_of(const JSON_value& value)
{
    if (value.get_type() != Common::value_object)
        throw Case_error("a \"measure\" entry is not an object");
    Measure m;
    bool has_period = false;
    Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(value));
    while (it.next()) {
        const auto& key = it.current_key();
        // An "axis" that is not text fails this test and ends in the unknown member error below.
        if (key == "axis" && it.current()->get_type() == Common::value_string) {
            const auto& axis = static_cast<const Common::JSON_string&>(*it.current()).value();
            if (axis != "row" && axis != "column")
                throw Case_error("\"axis\" is neither \"row\" nor \"column\"");
            m.along_row = axis == "row";
        } else if (key == "at") {
            m.at = static_cast<int>(number_of(*it.current(), "measure \"at\""));
        } else if (key == "from") {
            m.from = static_cast<int>(number_of(*it.current(), "measure \"from\""));
        } else if (key == "to") {
            m.to = static_cast<int>(number_of(*it.current(), "measure \"to\""));
        } else if (key == "runs") {
            m.runs = static_cast<int>(number_of(*it.current(), "measure \"runs\""));
        } else if (key == "period") {
            m.period = number_of(*it.current(), "measure \"period\"");
            has_period = true;
        } else if (key == "tolerance") {
            m.tolerance = number_of(*it.current(), "measure \"tolerance\"");
        } else {
            throw Case_error("unknown measure member \"" + key + "\"");
        }
    }
    // Written as a negation so that a NaN is refused too.
    if (!has_period || !(m.period > 0))
        throw Case_error("a measure needs a \"period\" above 0");
    if (m.runs < 1)
        throw Case_error("measure \"runs\" below 1");
    return m;
}

// Where runs of ink start along the row or column.
std::vector<int> run_starts(const Kit::Bitmap& image, const Measure& m)
{
    const int length = m.along_row ? image.width() : image.height();
    const int across = m.along_row ? image.height() : image.width();
    // A row or column outside the image would make the pixel reads below run out of bounds.
    if (m.at < 0 || m.at >= across)
        throw Case_error("measure \"at\" lies outside the image");
    std::vector<int> starts;
    bool inked = false;
    // The stretch is clipped to the image at both ends.
    const int end = m.to < 0 ? length : std::min(m.to, length);
    for (int i = std::max(m.from, 0); i < end; ++i) {
        const auto pixel = m.along_row ? image.pixel(i, m.at) : image.pixel(m.at, i);
        // Alpha is the top byte of the pixel, so 128 of 255 is the least that counts as ink.
        const bool ink = (pixel >> 24) >= 128;
        // Only a change from clear to ink starts a run. Ink on the first pixel looked at counts as
        // a start there, even if the run began earlier.
        if (ink && !inked)
            starts.push_back(i);
        inked = ink;
    }
    return starts;
}

// Compares each start with the one m.runs before it. With runs 1, period 10 and starts 3, 12, 22,
// 32, 39, the steps checked are 22 - 12 and 32 - 22; the starts 3 and 39 are not used.
void check_measure(const Kit::Bitmap& image, const Measure& m)
{
    const auto starts = run_starts(image, m);
    const std::string where = std::string(m.along_row ? "row " : "column ") + std::to_string(m.at);
    // The first and last runs may be cut short by the line's ends or the
    // window, so only the runs between them are measured.
    const auto runs = static_cast<std::size_t>(m.runs);
    // With runs + 3 starts the loop below makes exactly one comparison; with fewer it would make
    // none and the check would pass without measuring.
    if (starts.size() < runs + 3)
        throw Case_error(where + ": " + std::to_string(starts.size()) + " runs of ink, too few to measure");
    for (std::size_t i = runs + 1; i + 1 < starts.size(); ++i) {
        const int step = starts[i] - starts[i - runs];
        // Starts are whole pixels, so a period of 10.5 shows up as steps of 10 or 11; the default
        // tolerance of 1 allows both.
        if (std::abs(step - m.period) > m.tolerance)
            throw Case_error(where + ": a run starts " + std::to_string(step) + " pixels after the one before, not "
                + std::to_string(m.period));
    }
}

} // namespace

// Gives both kinds of symbol JSON as a rasterizer symbol, so the drawing code need not tell them
// apart. CIM JSON is read directly, display symbol JSON through the map renderer's symbol reader.
std::shared_ptr<Cim_rasterizer::Symbol> read_case_symbol(const JSON_value& symbol_json)
{
    if (!names_display_symbol(symbol_json))
        return Cim_rasterizer::Symbol::from_json_text(symbol_json.to_string());
    Common::JSON_parser parser(symbol_json.to_string());
    const auto symbol = Map_renderer::read_symbol(parser);
    if (!symbol)
        throw Case_error("\"symbol\" names no display symbol");
    return symbol->rasterizer_symbol(0);
}

void render_symbols_canvas(const Render_case& c, Kit::Bitmap& image)
{
    // Read before anything is drawn, so a malformed entry fails at once. The checks run after the
    // drawing because they read the finished image, and the first one that fails throws.
    std::vector<Measure> measures;
    if (const auto json = c.member("measure")) {
        if (json->get_type() != Common::value_array)
            throw Case_error("\"measure\" is not an array");
        const auto& array = static_cast<const Common::JSON_array&>(*json);
        for (std::size_t i = 0; i < array.size(); ++i)
            measures.push_back(measure_of(*array.get_value(i)));
    }
    render_cim_canvas(c, image);
    for (const auto& m : measures)
        check_measure(image, m);
}

} // namespace Render_cases
