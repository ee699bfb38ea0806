// Fuzz target of the QML symbology's JSON writes: any text, as a map, goes
// through the colour normalisation and into every symbol, renderer and class
// break info without crashing or throwing, and no object changes its kind.
// Web pictures named by the input go to a closed port on 127.0.0.1 only.

#include "core/QmlJsonUtility.h"
#include "network/runtime_proxy.h"
#include "symbology/QmlClassBreakInfo.h"
#include "symbology/QmlClassBreaksRenderer.h"
#include "symbology/QmlPictureMarkerSymbol.h"
#include "symbology/QmlSimpleFillSymbol.h"
#include "symbology/QmlSimpleLineSymbol.h"
#include "symbology/QmlSimpleMarkerSymbol.h"
#include "symbology/QmlSimpleRenderer.h"
#include "symbology/QmlSymbolJson.h"
#include "symbology/QmlTextSymbol.h"
#include "symbology/QmlUniqueValueRenderer.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

template <typename T>
void write(const QVariantMap& map)
{
    T object;
    const QVariant kind
        = object.property("symbolType").isValid() ? object.property("symbolType") : object.property("rendererType");
    object.setJson(map);
    object.json();
    const QVariant after
        = object.property("symbolType").isValid() ? object.property("symbolType") : object.property("rendererType");
    if (after != kind)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "symbology_json_fuzzer";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* app = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
        // Picture markers fetch web pictures their JSON names: every request
        // goes to a closed local port, whatever host the input gives.
        VexaRuntimeQt::setupProxy(QStringLiteral("127.0.0.1:9"), QNetworkProxy::HttpProxy, nullptr);
        return new QCoreApplication(argc, argv);
    }();
    Q_UNUSED(app)
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QVariantMap map = QmlJsonUtility::toVariantMap(text);
    for (const QVariantMap& json : { map, normalizeSymbolColors(map) }) {
        write<QmlSimpleMarkerSymbol>(json);
        write<QmlPictureMarkerSymbol>(json);
        write<QmlTextSymbol>(json);
        write<QmlSimpleLineSymbol>(json);
        write<QmlSimpleFillSymbol>(json);
        write<QmlSimpleRenderer>(json);
        write<QmlClassBreaksRenderer>(json);
        write<QmlUniqueValueRenderer>(json);
        QmlClassBreakInfo info;
        info.setJson(json);
        info.json();
    }
    return 0;
}
