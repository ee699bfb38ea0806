/*
 * Lets a 3D source stand in for a 2D one: queries pass through unchanged, and features are
 * converted one at a time as they are fetched.
 */
#pragma once

#include "labeling/engine/Feature_data_3D_.h"
#include "labeling/engine/Label_data_source.h"

#include <memory>

namespace Vexa_runtimecore::Labeling {

// A 3D source feeding the 2D engine: its features with z dropped.
class Label_data_source_adapter_3d_2d : public Label_data_source<2>
{
public:
    explicit Label_data_source_adapter_3d_2d(std::shared_ptr<Label_data_source<3>> source)
        : source_(std::move(source))
    { }

    void begin_query(const std::shared_ptr<Label_class_>& label_class, const std::shared_ptr<const Extent>& view,
        const std::vector<Feature_key>& keys, const std::shared_ptr<Feature_recognizer>& recognizer) override
    {
        source_->begin_query(label_class, view, keys, recognizer);
    }
    bool next_feature(Feature_data<2>& record) override;

private:
    std::shared_ptr<Label_data_source<3>> source_;
    // Refilled by each `next_feature` call, so calls on one adapter must not overlap.
    Feature_data_3D_ scratch_;
};

} // namespace Vexa_runtimecore::Labeling
