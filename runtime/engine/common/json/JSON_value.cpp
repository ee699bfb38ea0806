#include "common/json/JSON_value.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"

namespace Vexa_runtimecore::Common {

std::string JSON_value::to_string() const
{
    std::string text;
    text.reserve(100);
    write(text);
    return text;
}

void release_json_values(std::vector<std::shared_ptr<JSON_value>>& values) noexcept
{
    while (!values.empty()) {
        std::shared_ptr<JSON_value> value = std::move(values.back());
        values.pop_back();
        // A container held elsewhere too stays alive; its last holder releases it.
        if (value == nullptr || value.use_count() != 1)
            continue;
        if (value->get_type() == value_object)
            static_cast<JSON_object&>(*value).move_children_to(values);
        else if (value->get_type() == value_array)
            static_cast<JSON_array&>(*value).move_children_to(values);
        // The value is now childless: destroying it recurses no further.
    }
}

} // namespace Vexa_runtimecore::Common
