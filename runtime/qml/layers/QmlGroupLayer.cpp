/*
 * Builds the QML wrapper around a new public group or one passed in; the base class does the rest.
 */
#include "layers/QmlGroupLayer.h"

#include "layers/GroupLayer.h"

QmlGroupLayer::QmlGroupLayer(QObject* parent)
    : QmlGroupLayerBase(new VexaRuntimeQt::GroupLayer(nullptr), parent)
{ }

QmlGroupLayer::QmlGroupLayer(QObject* rtObject, QObject* parent)
    : QmlGroupLayerBase(rtObject, parent)
{ }

QmlGroupLayer::~QmlGroupLayer() = default;

#include "moc_QmlGroupLayer.cpp"
