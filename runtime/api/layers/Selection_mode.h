#pragma once

#include "layers/Base_mode.h"

namespace VexaRuntimeQt {

// Only what selections add is drawn: the mode itself never queries.
class Selection_mode : public Base_mode
{
public:
    explicit Selection_mode(Terrix_feature_layer_impl* layer);

    bool refresh_check() override;
    void query(const bool& requested) override;
};

} // namespace VexaRuntimeQt
