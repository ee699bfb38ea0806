#pragma once

#include "layers/QmlGroupLayerBase.h"

// The group of layers that QML declares.
class QmlGroupLayer : public QmlGroupLayerBase
{
    Q_OBJECT

public:
    // Declared in QML: a new public group of its own.
    explicit QmlGroupLayer(QObject* parent = nullptr);
    // For a public group (not owned).
    QmlGroupLayer(QObject* rtObject, QObject* parent);
    ~QmlGroupLayer() override;
};
