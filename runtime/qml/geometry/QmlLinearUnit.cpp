/*
 * Converts lengths with the unit's base factor and creates the runtime unit for the base class.
 * With a factor of 0.3048, 3.048 metres become 10 units, and 10 units become 3.048 metres.
 */
#include "geometry/QmlLinearUnit.h"

#include "core/LinearUnit.h"

namespace {
constexpr int kDefaultLinearWkid = 9001;
}

QmlLinearUnit::QmlLinearUnit(QObject* parent)
    : QmlLinearUnit(kDefaultLinearWkid, parent)
{ }

QmlLinearUnit::QmlLinearUnit(int wkid, QObject* parent)
    : QmlUnit(parent)
{
    // Run here and not in the base constructor, where a virtual call could not reach this class's
    // makeUnit.
    initialise(wkid, kDefaultLinearWkid);
}

QmlLinearUnit::~QmlLinearUnit() = default;

double QmlLinearUnit::convertFromMeters(double meters) const
{
    return meters / baseFactor();
}

double QmlLinearUnit::convertToMeters(double unitValue) const
{
    return unitValue * baseFactor();
}

VexaRuntimeQt::Unit* QmlLinearUnit::makeUnit(int wkid)
{
    return new VexaRuntimeQt::LinearUnit(wkid, this);
}
