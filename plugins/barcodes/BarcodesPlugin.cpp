#include "BarcodesPlugin.h"

#include "BarcodeDecoder.h"

#include <QQmlEngine>

void VelkitBarcodesPlugin::registerTypes(const char* uri)
{
    qmlRegisterType<BarcodeDecoder>(uri, 1, 0, "BarcodeDecoder");
}
