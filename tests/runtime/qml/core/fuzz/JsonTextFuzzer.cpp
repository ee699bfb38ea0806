// Fuzz target of the runtime QML layer's JSON text reader: any text gives a
// map (empty for what is no object) without crashing, and a map it gives
// writes as JSON that reads back to the same text.

#include "core/QmlJsonUtility.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        return true;
    }();
    Q_UNUSED(quiet)
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QVariantMap map = QmlJsonUtility::toVariantMap(text);
    const QString written = QmlJsonUtility::toJsonString(map);
    if (QmlJsonUtility::toJsonString(QmlJsonUtility::toVariantMap(written)) != written)
        std::abort();
    return 0;
}
