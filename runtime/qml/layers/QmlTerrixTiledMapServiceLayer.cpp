#include "layers/QmlTerrixTiledMapServiceLayer.h"

#include "layers/TerrixTiledMapServiceLayer.h"

QmlTerrixTiledMapServiceLayer::QmlTerrixTiledMapServiceLayer(QObject* parent)
    : QmlTiledMapServiceLayer(new VexaRuntimeQt::TerrixTiledMapServiceLayer(nullptr), parent)
{ }

QmlTerrixTiledMapServiceLayer::QmlTerrixTiledMapServiceLayer(QObject* rtObject, QObject* parent)
    : QmlTiledMapServiceLayer(rtObject, parent)
{ }

QmlTerrixTiledMapServiceLayer::~QmlTerrixTiledMapServiceLayer() = default;

#include "moc_QmlTerrixTiledMapServiceLayer.cpp"
