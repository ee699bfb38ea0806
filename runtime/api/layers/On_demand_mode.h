#pragma once

#include "layers/Base_mode.h"

#include "geometry/Envelope.h"

namespace VexaRuntimeQt {

// The features of the map's visible extent, asked again for every new
// extent, also one inside the last.
class On_demand_mode : public Base_mode
{
public:
    explicit On_demand_mode(Terrix_feature_layer_impl* layer);
    ~On_demand_mode() override;

    bool refresh_check() override;
    void query(const bool& requested) override;

    Envelope last_extent() const { return m_last_extent; }

private:
    Envelope m_last_extent;
};

// Whether `a` holds `b`, edges included; false when either is null or empty.
bool covers(const Envelope& a, const Envelope& b);

} // namespace VexaRuntimeQt
