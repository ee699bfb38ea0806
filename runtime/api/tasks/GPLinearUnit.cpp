#include "tasks/GPLinearUnit.h"

#include "tasks/GP_linear_unit_impl.h"

namespace VexaRuntimeQt {

GPLinearUnit::GPLinearUnit(const QString& paramName, QObject* parent)
    : GPLinearUnit(new GP_linear_unit_impl, parent)
{
    setParamName(paramName);
}

GPLinearUnit::GPLinearUnit(GP_linear_unit_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPLinearUnit::~GPLinearUnit() = default;

GP_linear_unit_impl* GPLinearUnit::kind_impl() const
{
    return static_cast<GP_linear_unit_impl*>(get_impl());
}

double GPLinearUnit::distance() const
{
    return kind_impl()->distance();
}

void GPLinearUnit::setDistance(double distance)
{
    kind_impl()->set_distance(distance);
}

QString GPLinearUnit::units() const
{
    return kind_impl()->units();
}

void GPLinearUnit::setUnits(const QString& units)
{
    kind_impl()->set_units(units);
}

} // namespace VexaRuntimeQt
