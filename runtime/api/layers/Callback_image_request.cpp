/*
 * Passes an engine picture request on as a Qt signal with size and extent unchanged; the context
 * bytes are left out.
 */
#include "layers/Callback_image_request.h"

namespace VexaRuntimeQt {

Callback_image_request::Callback_image_request() = default;

Callback_image_request::~Callback_image_request() = default;

void Callback_image_request::request_image(
    std::int32_t width, std::int32_t height, double xmin, double ymin, double xmax, double ymax, const std::uint8_t*)
{
    emit process_request_image(width, height, xmin, ymin, xmax, ymax);
}

} // namespace VexaRuntimeQt
