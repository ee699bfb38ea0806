/*
 * By default a drawable stays in use from attach to detach.
 */
#include "map_renderer/map/Drawable.h"

namespace Vexa_runtimecore::Map_renderer {

void Drawable::attach(const std::shared_ptr<Map>&)
{
    begin_use();
}

void Drawable::detach()
{
    end_use();
}

} // namespace Vexa_runtimecore::Map_renderer
