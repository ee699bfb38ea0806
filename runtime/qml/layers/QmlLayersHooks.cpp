#include "layers/QmlLayersHooks.h"

#include "features/QmlQuery.h"
#include "layers/QmlDynamicLayerInfo.h"

namespace QmlLayersHooks {

void install()
{
    QmlQuery::setDynamicLayerInfoMaker(
        [](QObject* rtInfo) -> QmlObject* { return QmlObject::wrapperFor<QmlDynamicLayerInfo>(rtInfo, nullptr); });
}

} // namespace QmlLayersHooks
