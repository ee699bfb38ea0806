/*
 * Keeps a stop's properties in the graphic's attributes instead of in fields of its own. A getter
 * reads its attribute and converts it, and a setter either writes it or removes it, so a value
 * written through the general attribute calls shows up here as well. Removal stands for "not set",
 * which the getters report as an empty text or 0.
 */
#include "routing/StopGraphic.h"

#include "core/variant_integers.h"
#include "features/Stop_graphic_impl.h"

#include "vocabulary/latin1_literal.h"

#include <QLatin1String>

namespace VexaRuntimeQt {

namespace {

// Getter and setter share these keys; a key spelled differently in one of them would break the
// round trip.
constexpr QLatin1String stop_name_key { "Name"_latin1 };
constexpr QLatin1String stop_route_name_key { "RouteName"_latin1 };
constexpr QLatin1String stop_sequence_key { "Sequence"_latin1 };
constexpr QLatin1String stop_window_start_key { "TimeWindowStart"_latin1 };
constexpr QLatin1String stop_window_end_key { "TimeWindowEnd"_latin1 };

} // namespace

StopGraphic::StopGraphic(const Geometry& geometry, QObject* parent)
    : Graphic(new Stop_graphic_impl(geometry), parent)
{ }

StopGraphic::StopGraphic(const Geometry& geometry, const QVariantMap& attributes, QObject* parent)
    : Graphic(new Stop_graphic_impl(geometry, attributes), parent)
{ }

// Used by clone to wrap an implementation that has already been copied.
StopGraphic::StopGraphic(Graphic_impl* impl, QObject* parent)
    : Graphic(impl, parent)
{ }

StopGraphic::~StopGraphic() = default;

Feature* StopGraphic::createInstance(QObject* parent) const
{
    return clone(parent);
}

StopGraphic* StopGraphic::clone(QObject* parent) const
{
    // The cast is not checked at run time: it relies on the copy being a Graphic_impl.
    return new StopGraphic(static_cast<Graphic_impl*>(get_graphic_impl()->clone()), parent);
}

QString StopGraphic::name() const
{
    return attributeValue(stop_name_key).toString();
}

QString StopGraphic::routeName() const
{
    return attributeValue(stop_route_name_key).toString();
}

int StopGraphic::sequence() const
{
    return variant_to_int32(attributeValue(stop_sequence_key));
}

qint64 StopGraphic::timeWindowStart() const
{
    return variant_to_int64(attributeValue(stop_window_start_key));
}

qint64 StopGraphic::timeWindowEnd() const
{
    return variant_to_int64(attributeValue(stop_window_end_key));
}

void StopGraphic::setName(const QString& name)
{
    if (name.isEmpty())
        removeAttribute(stop_name_key);
    else
        setAttributeValue(stop_name_key, name);
}

void StopGraphic::setRouteName(const QString& routeName)
{
    if (routeName.isEmpty())
        removeAttribute(stop_route_name_key);
    else
        setAttributeValue(stop_route_name_key, routeName);
}

void StopGraphic::setSequence(int sequence)
{
    // Sequences count from 1: setting 1 stores it, while 0 or -3 removes the attribute and reads
    // back as 0.
    if (sequence < 1)
        removeAttribute(stop_sequence_key);
    else
        setAttributeValue(stop_sequence_key, sequence);
}

void StopGraphic::setTimeWindowStart(qint64 start)
{
    // Time 0 cannot be stored as a window start, because 0 is what an absent attribute reads as.
    if (start <= 0)
        removeAttribute(stop_window_start_key);
    else
        setAttributeValue(stop_window_start_key, start);
}

void StopGraphic::setTimeWindowEnd(qint64 end)
{
    if (end <= 0)
        removeAttribute(stop_window_end_key);
    else
        setAttributeValue(stop_window_end_key, end);
}

} // namespace VexaRuntimeQt
