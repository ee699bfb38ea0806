#include "tasks/Result_feature.h"

#include "features/Feature_impl.h"
#include "features/Feature_json_parts.h"
#include "tasks/Result_element.h"

#include <QThread>

#include <utility>

namespace VexaRuntimeQt {

namespace {

// A member brings a quote (its key): "{}" and blanks hold none.
bool has_members(const std::optional<std::string>& object)
{
    return object && object->find('"') != std::string::npos;
}

} // namespace

Result_feature::Result_feature() = default;

Result_feature::~Result_feature() = default;

void Result_feature::take(Result_element& element)
{
    // The owner deletes a feature handed out before with itself; one read
    // again replaces it now, as a new reading always did.
    delete feature_;
    feature_ = nullptr;
    parts_.reset();
    taken_ = true;
    const bool attributes = has_members(element.attributes);
    const bool geometry = has_members(element.geometry);
    if (!attributes && !geometry)
        return;
    parts_ = std::make_unique<Feature_json_parts>();
    if (attributes)
        parts_->attributes = std::move(element.attributes);
    if (geometry)
        parts_->geometry = std::move(element.geometry);
}

Feature* Result_feature::get(QObject* owner)
{
    if (feature_ || !taken_)
        return feature_;
    Feature_json_parts empty;
    Feature_json_parts& parts = parts_ ? *parts_ : empty;
    // Made in the calling thread, then handed to the owner's: a child must
    // live in its parent's thread.
    auto* feature = new Feature(nullptr);
    feature->get_impl()->read_json_parts(parts, SpatialReference(), QString());
    if (feature->thread() != owner->thread())
        feature->moveToThread(owner->thread());
    feature->setParent(owner);
    parts_.reset();
    feature_ = feature;
    return feature_;
}

} // namespace VexaRuntimeQt
