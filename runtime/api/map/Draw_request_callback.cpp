/*
 * Defaulted constructor and destructor only; moc generates the draw_requested body.
 */
#include "map/Draw_request_callback.h"

namespace VexaRuntimeQt {

Draw_request_callback::Draw_request_callback() = default;

Draw_request_callback::~Draw_request_callback() = default;

} // namespace VexaRuntimeQt
