#include "geometry/QmlAngularUnit.h"

#include "core/AngularUnit.h"

namespace {
constexpr int kDefaultWkid = 9101;
}

QmlAngularUnit::QmlAngularUnit(QObject* parent)
    : QmlAngularUnit(kDefaultWkid, parent)
{ }

QmlAngularUnit::QmlAngularUnit(int wkid, QObject* parent)
    : QmlUnit(parent)
{
    initialise(wkid, kDefaultWkid);
}

QmlAngularUnit::~QmlAngularUnit() = default;

double QmlAngularUnit::convertFromRadians(double radians) const
{
    return radians / baseFactor();
}

double QmlAngularUnit::convertToRadians(double unitValue) const
{
    return unitValue * baseFactor();
}

VexaRuntimeQt::Unit* QmlAngularUnit::makeUnit(int wkid)
{
    return new VexaRuntimeQt::AngularUnit(wkid, this);
}
