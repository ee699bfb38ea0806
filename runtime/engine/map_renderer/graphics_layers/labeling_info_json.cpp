/*
 * Parses the objects of a JSON array into label classes, gathers them in a list, and hands them to
 * the layer once the closing bracket is reached. The caller gets back the same shared objects that
 * were passed to the layer.
 */
#include "map_renderer/graphics_layers/labeling_info_json.h"

#include "common/json/JSON_parser.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/classes/label_class_json.h"
#include "map_renderer/graphics_layers/Labelable.h"
#include "map_renderer/symbols/Label_text_symbol_impl.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

std::vector<std::shared_ptr<Labeling::Label_class_>> add_label_classes_from_json(
    Labelable<2>& layer, const std::string& labeling_info)
{
    using Common::JSON_token;
    Common::JSON_parser parser(labeling_info);
    if (labeling_info.empty() || parser.next_token() != JSON_token::start_array)
        return {};
    std::vector<std::shared_ptr<Labeling::Label_class_>> classes;
    for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        // The reader throws on a truncated text; should it ever answer the
        // end instead, the array is as malformed.
        if (token == JSON_token::none)
            return {};
        if (token != JSON_token::start_object) {
            // Steps over a nested array whole; otherwise its closing bracket would be taken for
            // the end of the outer one and the entries after it lost. In [[1], {...}] the object
            // is still read.
            parser.skip_children();
            continue;
        }
        // A new symbol for each entry, so that no two classes start out sharing one.
        auto label_class = Labeling::create_label_class_from_json(
            parser.current_value_text(), std::make_shared<Label_text_symbol_impl<Texture_font_symbol>>());
        if (label_class)
            classes.push_back(std::move(label_class));
    }
    for (const auto& label_class : classes)
        layer.add_label_class(label_class);
    return classes;
}

} // namespace Vexa_runtimecore::Map_renderer
