#pragma once

#include "geometry/QmlUnit.h"

// An angular unit: angles, converted through radians; 9101 (radian) by
// default. An id of another kind makes a unit that reports that kind.
class QmlAngularUnit : public QmlUnit
{
    Q_OBJECT

public:
    explicit QmlAngularUnit(QObject* parent = nullptr);
    QmlAngularUnit(int wkid, QObject* parent);
    ~QmlAngularUnit() override;

    Q_INVOKABLE double convertFromRadians(double radians) const;
    Q_INVOKABLE double convertToRadians(double unitValue) const;

protected:
    VexaRuntimeQt::Unit* makeUnit(int wkid) override;
};
