/*
 * Keeps a solved route's graphic in a shared holder and derives the totals from that graphic's
 * attributes. Copying a route copies the holder's pointer, so the use count tells whether other
 * copies still depend on the graphic.
 */
#include "routing/Route_impl.h"

#include "features/Graphic.h"
#include "routing/Route_graphic_holder.h"
#include "routing/Routing_direction_impl.h"

namespace VexaRuntimeQt {

Route_impl::Route_impl() = default;

Route_impl::Route_impl(const Route_impl& other) = default;

Route_impl::~Route_impl() = default;

Graphic* Route_impl::route() const
{
    return graphic_ ? graphic_->graphic() : nullptr;
}

void Route_impl::set_route(Graphic* graphic)
{
    // A second holder for the same graphic could delete it while copies using the first still need
    // it.
    if (graphic == route())
        return;
    // Only a sole user gives up ownership; with other copies left, their holder goes on owning the
    // graphic.
    if (graphic_ && graphic_.use_count() == 1)
        graphic_->release();
    graphic_ = graphic ? std::make_shared<Route_graphic_holder>(graphic) : nullptr;
}

double Route_impl::total_cost(const QString& attribute_name) const
{
    const Graphic* graphic = route();
    if (!graphic)
        return 0;
    const QVariant value = graphic->attributeValue(QStringLiteral("Total_") + attribute_name);
    // A missing attribute yields an invalid variant, which can't convert; text that is no number
    // converts to 0 as well.
    return value.canConvert<double>() ? value.toDouble() : 0;
}

void Route_impl::convert_units(const QString& time_attribute, const QString& length_attribute, double time_factor,
    double miles_factor, double kilometres_factor)
{
    if (time_attribute.isEmpty() || length_attribute.isEmpty())
        return;
    total_minutes = time_factor * total_cost(time_attribute);
    const double length = total_cost(length_attribute);
    total_miles = miles_factor * length;
    total_kilometers = kilometres_factor * length;
    // These are scaled in place, so convert only once: with factor 60 a stored 1 becomes 60, then
    // 3600 on a second call, while total_minutes, read from the graphic, stays the same.
    total_drive_minutes *= time_factor;
    total_violation_minutes *= time_factor;
    total_wait_minutes *= time_factor;
    for (RoutingDirection& direction : routing_directions)
        direction.get_impl().set_time(direction.time() * time_factor);
}

} // namespace VexaRuntimeQt
