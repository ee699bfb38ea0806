#pragma once

#include "features/QmlDomain.h"

// A domain that takes its rule from the field's domain on the parent type.
class QmlInheritedDomain : public QmlDomain
{
    Q_OBJECT

public:
    // Declared in QML: a new public domain of its own.
    explicit QmlInheritedDomain(QObject* parent = nullptr);
    QmlInheritedDomain(QObject* rtObject, QObject* parent);
    ~QmlInheritedDomain() override;
};
