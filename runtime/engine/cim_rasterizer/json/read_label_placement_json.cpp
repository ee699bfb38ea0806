/*
 * Turns label placement JSON into a text placement in two steps: the parser's object is read into
 * a settings value, and build_label_text_placement then fills a new placement from it. Errors come
 * back as null rather than as exceptions.
 */
#include "cim_rasterizer/json/read_label_placement_json.h"

#include "cim_rasterizer/json/Plaxen_label_placement_properties.h"
#include "cim_rasterizer/json/build_label_text_placement.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "common/json/JSON_parser.h"

#include <exception>
#include <stdexcept>

namespace Vexa_runtimecore::Cim_rasterizer {

std::shared_ptr<Text_placement> read_label_placement_json(const std::string& text)
{
    // The try spans parsing, reading and building, so a placement that fails half built is dropped
    // and the caller gets either a finished one or null.
    try {
        Common::JSON_parser parser(text);
        if (parser.current_token() == Common::JSON_token::none)
            parser.next_token();
        if (parser.current_token() != Common::JSON_token::start_object)
            throw std::invalid_argument("Invalid JSON. Current token is not a start object");
        const auto settings = Terrix_rest::CIM::Plaxen_label_placement_properties::read_json(parser);
        auto placement = Text_placement::create();
        build_label_text_placement(*placement, settings);
        return placement;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<Text_placement> Text_placement::from_json_text(const std::string& text)
{
    return text.empty() ? nullptr : read_label_placement_json(text);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
