#pragma once

#include "core/Object.h"
#include "core/UnitType.h"

#include <QString>

namespace VexaRuntimeQt {

class Unit_impl;

// A unit of measure of a well-known id: its names and its factor to the base
// unit of its kind (metre, radian, square metre). Immutable.
//
// A unit without an implementation answers -1, UnitTypeNoType, empty names
// and a NaN factor.
class Unit : public Object
{
    Q_OBJECT

public:
    // Adopts the implementation (null for a unit without one).
    explicit Unit(Unit_impl* impl, QObject* parent = nullptr);
    ~Unit() override;

    // A LinearUnit, AngularUnit or AreaUnit for an id of the supported lists,
    // null for any other id; the lists alone decide, the engine is not asked.
    static Unit* create(int wkid, QObject* parent = nullptr);
    // `value` in `from` expressed in `to`; 0 for a null unit or units of two kinds.
    static double convert(double value, const Unit* from, const Unit* to);

    // A new unit of the same public class over a fresh engine unit of the id.
    virtual Unit* clone(QObject* parent = nullptr) const;

    int wkid() const;
    UnitType unitType() const;
    QString name() const;
    QString displayName() const;
    QString pluralDisplayName() const;
    QString abbreviation() const;
    // Metres, radians or square metres per unit.
    double baseFactor() const;
    // The factor that turns a value in this unit into one in `destination`;
    // 0 when it is null or of another kind.
    double conversionFactor(const Unit* destination) const;

protected:
    // The conversions to and from the base unit of LinearUnit, AngularUnit and AreaUnit.
    double toBase(double value) const;
    double fromBase(double value) const;

private:
    Unit_impl* m_impl;
};

} // namespace VexaRuntimeQt
