#pragma once

#include "geometry/QmlUnit.h"

// An area unit: areas, converted through square metres; 109404 (square
// metre) by default. An id of another kind makes a unit that reports that kind.
class QmlAreaUnit : public QmlUnit
{
    Q_OBJECT

public:
    explicit QmlAreaUnit(QObject* parent = nullptr);
    QmlAreaUnit(int wkid, QObject* parent);
    ~QmlAreaUnit() override;

    Q_INVOKABLE double convertFromSquareMeters(double squareMeters) const;
    Q_INVOKABLE double convertToSquareMeters(double unitValue) const;

protected:
    VexaRuntimeQt::Unit* makeUnit(int wkid) override;
};
