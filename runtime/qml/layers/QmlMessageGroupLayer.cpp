#include "layers/QmlMessageGroupLayer.h"

QmlMessageGroupLayer::QmlMessageGroupLayer(QObject* rtObject, QObject* parent)
    : QmlGroupLayerBase(rtObject, parent)
{ }

QmlMessageGroupLayer::~QmlMessageGroupLayer() = default;

#include "moc_QmlMessageGroupLayer.cpp"
