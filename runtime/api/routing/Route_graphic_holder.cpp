#include "routing/Route_graphic_holder.h"

#include "features/Graphic.h"
#include "features/Graphic_impl.h"

namespace VexaRuntimeQt {

Route_graphic_holder::Route_graphic_holder(Graphic* graphic)
    : graphic_(graphic)
{
    // Direct: the graphic may die on another thread than the route's.
    if (graphic_)
        destroyed_ = QObject::connect(graphic_, &QObject::destroyed, [this] { graphic_ = nullptr; });
}

Route_graphic_holder::~Route_graphic_holder()
{
    if (!graphic_)
        return;
    QObject::disconnect(destroyed_);
    if (owned_ && !graphic_->parent() && !graphic_->get_graphic_impl()->layer())
        delete graphic_;
}

} // namespace VexaRuntimeQt
