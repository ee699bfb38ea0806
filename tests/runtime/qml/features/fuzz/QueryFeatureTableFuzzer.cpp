// Fuzz target of the query and feature-table conversions: any text, read as
// a map, is assigned to a Query, whose JSON map must read back into the same
// map; turned into a public query by rtQuery; and turned into a public
// feature by rtFeature, which must belong to the parent it was given.
// Nothing may crash or throw.

#include "core/QmlJsonUtility.h"
#include "features/QmlFeatureTable.h"
#include "features/QmlQuery.h"

#include "features/Feature.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return true;
    }();
    Q_UNUSED(quiet)
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QVariantMap map = QmlJsonUtility::toVariantMap(text);

    QmlQuery query;
    query.setJson(map);
    const QVariantMap written = query.json();
    QmlQuery copy;
    copy.setJson(written);
    if (copy.json() != written)
        std::abort();
    query.objectIds();
    query.orderByFields();
    QmlQuery::rtQuery(map).toJson();

    QObject parent;
    VexaRuntimeQt::Feature* feature = QmlFeatureTable::rtFeature(map, &parent);
    if (!feature || feature->parent() != &parent)
        std::abort();
    feature->toJson();
    return 0;
}
