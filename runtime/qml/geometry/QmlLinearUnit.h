#pragma once

#include "geometry/QmlUnit.h"

// A linear unit: lengths, converted through metres; 9001 (metre) by
// default. An id of another kind makes a unit that reports that kind.
class QmlLinearUnit : public QmlUnit
{
    Q_OBJECT

public:
    explicit QmlLinearUnit(QObject* parent = nullptr);
    QmlLinearUnit(int wkid, QObject* parent);
    ~QmlLinearUnit() override;

    Q_INVOKABLE double convertFromMeters(double meters) const;
    Q_INVOKABLE double convertToMeters(double unitValue) const;

protected:
    VexaRuntimeQt::Unit* makeUnit(int wkid) override;
};
