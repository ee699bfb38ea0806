/*
 * Holds only the defaulted constructor and destructor; the class's work is its one signal.
 */
#include "layers/Add_graphics_layer_request_callback.h"

namespace VexaRuntimeQt {

Add_graphics_layer_request_callback::Add_graphics_layer_request_callback() = default;

Add_graphics_layer_request_callback::~Add_graphics_layer_request_callback() = default;

} // namespace VexaRuntimeQt
