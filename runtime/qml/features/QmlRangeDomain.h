#pragma once

#include "features/QmlDomain.h"

// A domain of values between two bounds.
class QmlRangeDomain : public QmlDomain
{
    Q_OBJECT
    Q_PROPERTY(double minValue READ minValue NOTIFY minValueChanged)
    Q_PROPERTY(double maxValue READ maxValue NOTIFY maxValueChanged)

public:
    // Declared in QML: a new public domain of its own.
    explicit QmlRangeDomain(QObject* parent = nullptr);
    QmlRangeDomain(QObject* rtObject, QObject* parent);
    ~QmlRangeDomain() override;

    double minValue() const;
    double maxValue() const;

signals:
    void minValueChanged();
    void maxValueChanged();

protected:
    void jsonAssigned() override;
};
