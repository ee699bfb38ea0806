/*
 * Holds what the frame buffers of every graphics API share: the constructor's settings, a fresh
 * number and the printed description.
 */
#include "hal/resources/Frame_buffer.h"

#include "hal/resources/Texture.h"
#include "hal/resources/resource_numbers.h"

#include <ostream>

namespace Vexa_runtimecore::HAL {

Frame_buffer::Frame_buffer(Usage usage, bool rgba_output, bool no_depth_stencil)
    : m_usage(usage)
    , m_rgba_output(rgba_output)
    , m_no_depth_stencil(no_depth_stencil)
    , m_id(next_resource_number<Frame_buffer>())
{ }

void Frame_buffer::print(std::ostream& stream) const
{
    stream << "Frame_buffer " << m_id << '\n';
    // Pointers to the members avoid copying the shared pointers; an empty attachment is skipped.
    for (const auto* attachment : { &m_color_attachment, &m_depth_stencil_attachment })
        if (*attachment) {
            stream << ' ';
            (*attachment)->print(stream);
        }
}

} // namespace Vexa_runtimecore::HAL
