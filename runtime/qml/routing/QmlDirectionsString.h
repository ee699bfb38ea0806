#pragma once

#include "core/QmlObject.h"

#include "routing/DirectionsString.h"

// One text of a direction (street name, length, time...), a copy of the
// public value.
class QmlDirectionsString : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::DirectionsStringType directionsStringType READ directionsStringType CONSTANT)
    Q_PROPERTY(QString typeString READ typeString CONSTANT)
    Q_PROPERTY(QString value READ value CONSTANT)

public:
    explicit QmlDirectionsString(QObject* parent = nullptr);
    QmlDirectionsString(const VexaRuntimeQt::DirectionsString& string, QObject* parent);
    ~QmlDirectionsString() override;

    QString toText() const override;

    QmlEnums::DirectionsStringType directionsStringType() const;
    QString typeString() const;
    QString value() const;

private:
    VexaRuntimeQt::DirectionsString m_string;
};
