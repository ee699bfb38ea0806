#include "symbology/QmlSymbolFactory.h"

#include "core/QmlEnums.h"
#include "core/QmlLogging.h"
#include "symbology/QmlPictureMarkerSymbol.h"
#include "symbology/QmlSimpleFillSymbol.h"
#include "symbology/QmlSimpleLineSymbol.h"
#include "symbology/QmlSimpleMarkerSymbol.h"
#include "symbology/QmlTextSymbol.h"

#include "symbology/Symbol_impl.h"
#include "symbology/symbol_from_engine.h"

#include <QMetaEnum>
#include <QQmlEngine>

using VexaRuntimeQt::Symbol;

namespace {

QmlSymbol* createOfType(int type, const Symbol& shared, QObject* parent)
{
    switch (type) {
    case QmlEnums::SymbolTypeSimpleMarkerSymbol:
        return new QmlSimpleMarkerSymbol(VexaRuntimeQt::SimpleMarkerSymbol(shared), parent);
    case QmlEnums::SymbolTypePictureMarkerSymbol:
        return new QmlPictureMarkerSymbol(VexaRuntimeQt::PictureMarkerSymbol(shared), parent);
    case QmlEnums::SymbolTypeTextSymbol:
        return new QmlTextSymbol(VexaRuntimeQt::TextSymbol(shared), parent);
    case QmlEnums::SymbolTypeSimpleLineSymbol:
        return new QmlSimpleLineSymbol(VexaRuntimeQt::SimpleLineSymbol(shared), parent);
    case QmlEnums::SymbolTypeSimpleFillSymbol:
        return new QmlSimpleFillSymbol(VexaRuntimeQt::SimpleFillSymbol(shared), parent);
    default:
        return nullptr;
    }
}

} // namespace

// The object's value is a new one over the same engine symbol rather than a
// copy of the given value: a copy would share the value's implementation,
// and the first edit through either side would clone it and part the two.
QmlSymbol* QmlSymbolFactory::create(const Symbol& symbol, QObject* parent)
{
    const int type = symbol.type();
    qCDebug(qmlSymbologyCategory) << Q_FUNC_INFO << baseType(type);
    const Symbol shared = VexaRuntimeQt::symbol_from_engine(VexaRuntimeQt::engine_symbol_of(symbol));
    if (shared.type() != type)
        return nullptr;
    QmlSymbol* object = createOfType(type, shared, parent);
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

int QmlSymbolFactory::baseType(int symbolType)
{
    switch (symbolType) {
    case QmlEnums::SymbolTypeMarkerSymbol:
    case QmlEnums::SymbolTypeSimpleMarkerSymbol:
    case QmlEnums::SymbolTypePictureMarkerSymbol:
    case QmlEnums::SymbolTypeTextureFontMarkerSymbol:
    case QmlEnums::SymbolTypeTextSymbol:
        return QmlEnums::SymbolTypeMarkerSymbol;
    case QmlEnums::SymbolTypeLineSymbol:
    case QmlEnums::SymbolTypeSimpleLineSymbol:
        return QmlEnums::SymbolTypeLineSymbol;
    case QmlEnums::SymbolTypeFillSymbol:
    case QmlEnums::SymbolTypeSimpleFillSymbol:
    case QmlEnums::SymbolTypePictureFillSymbol:
        return QmlEnums::SymbolTypeFillSymbol;
    case QmlEnums::SymbolTypeCompositeSymbol:
        return QmlEnums::SymbolTypeCompositeSymbol;
    default:
        return QmlEnums::SymbolTypeSymbol;
    }
}

QString QmlSymbolFactory::symbolTypeKey(int symbolType)
{
    const char* key = QMetaEnum::fromType<QmlEnums::SymbolType>().valueToKey(symbolType);
    return key ? QString::fromLatin1(key) : QString();
}
