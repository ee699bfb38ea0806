/*
 * Only the defaulted constructor and destructor are defined here; Qt's moc generates the signal's
 * body.
 */
#include "map/Callback_spatial_reference_initialized.h"

namespace VexaRuntimeQt {

Callback_spatial_reference_initialized::Callback_spatial_reference_initialized() = default;

Callback_spatial_reference_initialized::~Callback_spatial_reference_initialized() = default;

} // namespace VexaRuntimeQt
