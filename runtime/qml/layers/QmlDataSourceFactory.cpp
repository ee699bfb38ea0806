#include "layers/QmlDataSourceFactory.h"

#include "core/QmlLogging.h"
#include "layers/QmlJoinTableDataSource.h"
#include "layers/QmlQueryTableDataSource.h"
#include "layers/QmlRasterDataSource.h"
#include "layers/QmlTableDataSource.h"

#include "features/DataSource.h"

QmlDataSource* QmlDataSourceFactory::create(VexaRuntimeQt::DataSource* source, QObject* parent)
{
    if (!source)
        return nullptr;
    switch (source->dataSourceType()) {
    case QmlEnums::DataSourceTypeJoinTable:
        return QmlObject::wrapperFor<QmlJoinTableDataSource>(source, parent);
    case QmlEnums::DataSourceTypeQueryTable:
        return QmlObject::wrapperFor<QmlQueryTableDataSource>(source, parent);
    case QmlEnums::DataSourceTypeRaster:
        return QmlObject::wrapperFor<QmlRasterDataSource>(source, parent);
    case QmlEnums::DataSourceTypeTable:
        return QmlObject::wrapperFor<QmlTableDataSource>(source, parent);
    default:
        qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Unhandled data source type" << source->dataSourceType();
        return nullptr;
    }
}
