/*
 * Turns the engine's current state into one placement pass and keeps the line-label chains in step
 * with the features. A feature's labels leave the chains before an update and are registered again
 * after it; a label family being removed is taken out for good.
 */
#include "labeling/placement/Placing_label_engine_2D_.h"

#include "labeling/engine/Feature_family.h"
#include "labeling/placement/Placement_pass.h"

namespace Vexa_runtimecore::Labeling {

std::shared_ptr<Placing_label_engine_2D_> Placing_label_engine_2D_::create(Label_layer_interface<2>& layer)
{
    return std::shared_ptr<Placing_label_engine_2D_>(new Placing_label_engine_2D_(layer));
}

void Placing_label_engine_2D_::place()
{
    // The pass holds the view by reference, so this pointer has to stay alive until run has
    // returned.
    const std::shared_ptr<const Extent> view = current_view();
    if (is_canceled() || !view)
        return;
    Placement_pass::Settings settings;
    settings.rotation = view_rotation();
    settings.size_ratio = size_ratio();
    settings.enabled = enabled_;
    settings.conflict_mode_limit = conflict_mode_limit_;
    settings.canceled = [this] { return is_canceled(); };
    settings.line_groups = &line_groups_;
    settings.source_visible = [this](std::int32_t id) {
        // A label whose data source is not in the map counts as hidden.
        const auto found = data_sources_.find(id);
        return found != data_sources_.end() && found->second.visible;
    };
    Placement_pass pass(layer_, *view, settings);
    // A cancelled pass leaves records marked, so the flag stays as it is.
    if (pass.run(families().list()))
        set_every_record_marked(false);
}

void Placing_label_engine_2D_::feature_updating(Feature_family& feature)
{
    line_groups_.detach_feature(feature);
}

void Placing_label_engine_2D_::feature_updated(Feature_family& feature)
{
    for (const auto& family : feature.label_families)
        line_groups_.register_family(*family);
}

void Placing_label_engine_2D_::label_family_removing(Label_family& family)
{
    line_groups_.unregister_family(family);
}

} // namespace Vexa_runtimecore::Labeling
