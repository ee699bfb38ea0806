#include "labeling/engine/Render_position_2D_.h"

#include "labeling/engine/Label_family.h"
#include "labeling/engine/Position_record.h"

#include <cmath>

namespace Vexa_runtimecore::Labeling {

double Render_position_2D_::angle() const
{
    return -std::atan2(direction_.y, direction_.x) * 57.29577951308232;
}

bool Render_position_2D_::equals(const Render_position<2>& other) const
{
    return point_ == other.point() && offset_ == other.offset() && direction_ == other.direction()
        && follows_line_ == other.follows_line();
}

std::shared_ptr<const Map_renderer::Text_layout> Render_position_2D_::text_layout() const
{
    if (!owner_)
        return nullptr;
    return owner_->family().text_layout();
}

} // namespace Vexa_runtimecore::Labeling
