#pragma once

#include "core/QmlObject.h"

#include <QPointer>

namespace VexaRuntimeQt {
class Unit;
}

// A unit of measure by its well-known id: everything else comes from the
// engine's definition of that id. Each concrete unit owns one public unit of
// its own kind as its Qt child; writing another id replaces it, and an id the
// engine has no unit for keeps the unit as it was.
class QmlUnit : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int wkid READ wkid WRITE setWkid NOTIFY wkidChanged)
    Q_PROPERTY(QmlEnums::UnitType unitType READ unitType NOTIFY wkidChanged)
    Q_PROPERTY(QString name READ name NOTIFY wkidChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY wkidChanged)
    Q_PROPERTY(QString pluralDisplayName READ pluralDisplayName NOTIFY wkidChanged)
    Q_PROPERTY(QString abbreviation READ abbreviation NOTIFY wkidChanged)
    Q_PROPERTY(double baseFactor READ baseFactor NOTIFY wkidChanged)

public:
    ~QmlUnit() override;

    // The public unit; null only while a subclass could make none.
    virtual const VexaRuntimeQt::Unit* unit() const;

    int wkid() const;
    void setWkid(int wkid);
    QmlEnums::UnitType unitType() const;
    QString name() const;
    QString displayName() const;
    QString pluralDisplayName() const;
    QString abbreviation() const;
    double baseFactor() const;

    Q_INVOKABLE double conversionFactor(QmlUnit* destinationUnit) const;
    Q_INVOKABLE double unitToBaseFactor() const;
    Q_INVOKABLE double convertUnits(double valueIn, QmlUnit* fromUnit) const;

signals:
    void wkidChanged();

protected:
    explicit QmlUnit(QObject* parent);
    // The subclass's public unit of the id, with this object as parent;
    // throws the engine's error for an id it has no unit for.
    virtual VexaRuntimeQt::Unit* makeUnit(int wkid) = 0;
    // The first unit: the id's, else the subclass's default.
    void initialise(int wkid, int defaultWkid);

private:
    QPointer<VexaRuntimeQt::Unit> m_unit;
};
