#pragma once

#include "labeling/engine/Label_engine_2D_.h"

#include <memory>

namespace Vexa_runtimecore::Labeling {

// The 2D label engine whose command processing ends in a placement pass
// that publishes the shown labels to the layer.
class Placing_label_engine_2D_ : public Label_engine_2D_
{
public:
    static std::shared_ptr<Placing_label_engine_2D_> create(Label_layer_interface<2>& layer);

protected:
    explicit Placing_label_engine_2D_(Label_layer_interface<2>& layer)
        : Label_engine_2D_(layer)
    { }

    void place() override;
};

} // namespace Vexa_runtimecore::Labeling
