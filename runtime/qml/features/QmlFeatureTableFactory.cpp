#include "features/QmlFeatureTableFactory.h"

#include "features/QmlFeatureTable.h"
#include "geometry/QmlScriptOwned.h"

#include "data/FeatureTable.h"
#include "data/FeatureTableType.h"

#include <atomic>

namespace {

std::atomic<QmlFeatureTableFactory::Maker>& geodatabaseMaker()
{
    static std::atomic<QmlFeatureTableFactory::Maker> maker { nullptr };
    return maker;
}

} // namespace

QmlFeatureTable* QmlFeatureTableFactory::create(VexaRuntimeQt::FeatureTable* table, QObject* parent)
{
    if (!table)
        return nullptr;
    const int type = table->featureTableType();
    if (type == VexaRuntimeQt::FeatureTableTypeGeodatabaseFeatureTable
        || type == VexaRuntimeQt::FeatureTableTypeGeodatabaseFeatureServiceTable) {
        if (Maker maker = geodatabaseMaker().load())
            return maker(table, parent);
    }
    return qmlScriptOwned(new QmlFeatureTable(table, parent));
}

void QmlFeatureTableFactory::setGeodatabaseMaker(Maker maker)
{
    geodatabaseMaker().store(maker);
}
