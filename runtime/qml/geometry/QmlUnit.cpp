/*
 * Answers the unit properties from an engine unit that the subclass makes, and swaps that unit
 * when another id is written. The QPointer turns null if the engine unit is deleted elsewhere, and
 * the readers then fall back to -1, an empty text, NaN or no type. A subclass has to call
 * initialise() itself, because makeUnit() is still pure virtual while this base is constructed.
 */
#include "geometry/QmlUnit.h"

#include "core/QmlLogging.h"

#include "core/Unit.h"

#include <exception>
#include <limits>

QmlUnit::QmlUnit(QObject* parent)
    : QmlObject(parent)
{ }

QmlUnit::~QmlUnit() = default;

void QmlUnit::initialise(int wkid, int defaultWkid)
{
    try {
        m_unit = makeUnit(wkid);
    } catch (const std::exception& error) {
        qCWarning(qmlGeometryCategory) << Q_FUNC_INFO << "Unknown unit" << wkid << error.what();
        // Outside the try, so an error for the default id reaches the caller.
        m_unit = makeUnit(defaultWkid);
    }
}

const VexaRuntimeQt::Unit* QmlUnit::unit() const
{
    return m_unit.data();
}

int QmlUnit::wkid() const
{
    return m_unit ? m_unit->wkid() : -1;
}

void QmlUnit::setWkid(int wkid)
{
    if (wkid == this->wkid())
        return;
    VexaRuntimeQt::Unit* made = nullptr;
    try {
        // Made before the old unit is let go, so a failure leaves everything in place and signals
        // nothing.
        made = makeUnit(wkid);
    } catch (const std::exception& error) {
        qCWarning(qmlGeometryCategory) << Q_FUNC_INFO << "Unknown unit" << wkid << error.what();
        return;
    }
    // Deferred to the event loop, since a caller may still be using the pointer it got from
    // unit().
    if (m_unit)
        m_unit->deleteLater();
    m_unit = made;
    emit wkidChanged();
}

QmlEnums::UnitType QmlUnit::unitType() const
{
    return m_unit ? static_cast<QmlEnums::UnitType>(m_unit->unitType()) : QmlEnums::UnitTypeNoType;
}

QString QmlUnit::name() const
{
    return m_unit ? m_unit->name() : QString();
}

QString QmlUnit::displayName() const
{
    return m_unit ? m_unit->displayName() : QString();
}

QString QmlUnit::pluralDisplayName() const
{
    return m_unit ? m_unit->pluralDisplayName() : QString();
}

QString QmlUnit::abbreviation() const
{
    return m_unit ? m_unit->abbreviation() : QString();
}

double QmlUnit::baseFactor() const
{
    return m_unit ? m_unit->baseFactor() : std::numeric_limits<double>::quiet_NaN();
}

double QmlUnit::conversionFactor(QmlUnit* destinationUnit) const
{
    if (!destinationUnit || !m_unit)
        return 0;
    return m_unit->conversionFactor(destinationUnit->unit());
}

double QmlUnit::unitToBaseFactor() const
{
    return baseFactor();
}

double QmlUnit::convertUnits(double valueIn, QmlUnit* fromUnit) const
{
    if (!fromUnit || !m_unit)
        return 0;
    // Converts into this unit: with metres here and kilometres in fromUnit, 2 gives 2000.
    return VexaRuntimeQt::Unit::convert(valueIn, fromUnit->unit(), m_unit);
}
