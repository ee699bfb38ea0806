#pragma once

#include "layers/QmlGroupLayerBase.h"

// The group a message processor fills with its symbol layers; handed out by
// the layer factory, never declared in QML.
class QmlMessageGroupLayer : public QmlGroupLayerBase
{
    Q_OBJECT

public:
    enum DictionaryType {
        Mil2525C = 0,
        App6B = 1,
    };
    Q_ENUM(DictionaryType)

    // For a public group (not owned).
    QmlMessageGroupLayer(QObject* rtObject, QObject* parent);
    ~QmlMessageGroupLayer() override;
};
