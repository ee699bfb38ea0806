#pragma once

#include "features/QmlDomain.h"

#include <QVariantList>

// A domain of named codes; its list of {"code", "name"} maps is cached on
// the first read that finds values and emptied by a JSON assignment.
class QmlCodedValueDomain : public QmlDomain
{
    Q_OBJECT
    Q_PROPERTY(QVariantList codedValues READ codedValues NOTIFY codedValuesChanged)

public:
    // Declared in QML: a new public domain of its own.
    explicit QmlCodedValueDomain(QObject* parent = nullptr);
    QmlCodedValueDomain(QObject* rtObject, QObject* parent);
    ~QmlCodedValueDomain() override;

    QVariantList codedValues() const;

signals:
    void codedValuesChanged();

protected:
    void jsonAssigned() override;

private:
    mutable QVariantList m_codedValues;
};
