#pragma once

#include "labeling/engine/Label_engine_2D_.h"
#include "labeling/placement/Line_groups.h"

#include <memory>

namespace Vexa_runtimecore::Labeling {

// The 2D label engine whose command processing ends in a placement pass
// that publishes the shown labels to the layer. It keeps touching line
// labels that look the same in chains, of which the pass shows one label.
class Placing_label_engine_2D_ : public Label_engine_2D_
{
public:
    static std::shared_ptr<Placing_label_engine_2D_> create(Label_layer_interface<2>& layer);

protected:
    explicit Placing_label_engine_2D_(Label_layer_interface<2>& layer)
        : Label_engine_2D_(layer)
    { }

    void place() override;
    void feature_updating(Feature_family& feature) override;
    void feature_updated(Feature_family& feature) override;
    void label_family_removing(Label_family& family) override;

private:
    Line_groups line_groups_;
};

} // namespace Vexa_runtimecore::Labeling
