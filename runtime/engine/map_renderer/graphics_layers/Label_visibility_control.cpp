#include "map_renderer/graphics_layers/Label_visibility_control.h"

namespace Vexa_runtimecore::Map_renderer {

bool Label_visibility_control::labels_visible_at_scale(double scale) const
{
    if (!m_labels_visible)
        return false;
    // Written as "not within" so that a NaN scale fails a positive limit.
    if (m_label_max_scale > 0 && !(scale >= m_label_max_scale))
        return false;
    if (m_label_min_scale > 0 && !(scale <= m_label_min_scale))
        return false;
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
