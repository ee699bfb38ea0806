#include "map/Layer_spatial_reference_status_callback.h"

namespace VexaRuntimeQt {

Layer_spatial_reference_status_callback::Layer_spatial_reference_status_callback() = default;

Layer_spatial_reference_status_callback::~Layer_spatial_reference_status_callback() = default;

void Layer_spatial_reference_status_callback::spatial_reference_status_settled(std::int32_t status)
{
    emit spatial_reference_status(int(status));
}

} // namespace VexaRuntimeQt
