#include "tasks/result_feature.h"

#include "features/Feature.h"
#include "features/Feature_impl.h"
#include "features/Feature_json_parts.h"
#include "tasks/Result_element.h"

#include <utility>

namespace VexaRuntimeQt {

namespace {

// A member brings a quote (its key): "{}" and blanks hold none.
bool has_members(const std::optional<std::string>& object)
{
    return object && object->find('"') != std::string::npos;
}

} // namespace

Feature* result_feature(Result_element& element, QObject* parent)
{
    Feature_json_parts parts;
    if (has_members(element.attributes))
        parts.attributes = std::move(element.attributes);
    if (has_members(element.geometry))
        parts.geometry = std::move(element.geometry);
    auto* feature = new Feature(parent);
    feature->get_impl()->read_json_parts(parts, SpatialReference(), QString());
    return feature;
}

} // namespace VexaRuntimeQt
