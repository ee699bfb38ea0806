/*
 * Converts areas to and from square metres with the unit's base factor, the square metres in one
 * unit.
 */
#include "geometry/QmlAreaUnit.h"

#include "core/AreaUnit.h"

namespace {
constexpr int kDefaultAreaWkid = 109404;
}

QmlAreaUnit::QmlAreaUnit(QObject* parent)
    : QmlAreaUnit(kDefaultAreaWkid, parent)
{ }

QmlAreaUnit::QmlAreaUnit(int wkid, QObject* parent)
    : QmlUnit(parent)
{
    // Runs in this constructor because makeUnit() is virtual and can't reach this class from the
    // base constructor.
    initialise(wkid, kDefaultAreaWkid);
}

QmlAreaUnit::~QmlAreaUnit() = default;

double QmlAreaUnit::convertFromSquareMeters(double squareMeters) const
{
    return squareMeters / baseFactor();
}

double QmlAreaUnit::convertToSquareMeters(double unitValue) const
{
    // With a factor of 10000, 2 units give 20000 square metres.
    return unitValue * baseFactor();
}

VexaRuntimeQt::Unit* QmlAreaUnit::makeUnit(int wkid)
{
    return new VexaRuntimeQt::AreaUnit(wkid, this);
}
