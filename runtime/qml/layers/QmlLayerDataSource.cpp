/*
 * Reads and writes the data source of a public layer source that the base class holds, wrapping it
 * on each read and unwrapping it on each write.
 */
#include "layers/QmlLayerDataSource.h"

#include "layers/QmlDataSource.h"
#include "layers/QmlDataSourceFactory.h"

#include "features/LayerDataSource.h"

using VexaRuntimeQt::LayerDataSource;

QmlLayerDataSource::QmlLayerDataSource(QObject* parent)
    : QmlLayerSource(new LayerDataSource(nullptr), parent)
{ }

QmlLayerDataSource::QmlLayerDataSource(QObject* rtObject, QObject* parent)
    : QmlLayerSource(rtObject, parent)
{ }

QmlLayerDataSource::~QmlLayerDataSource() = default;

LayerDataSource* QmlLayerDataSource::layerDataSource() const
{
    // Null when the base holds no source or one of another kind; both accessors check for that.
    return qobject_cast<LayerDataSource*>(rtLayerSource());
}

QmlDataSource* QmlLayerDataSource::dataSource() const
{
    LayerDataSource* source = layerDataSource();
    return source ? QmlDataSourceFactory::create(source->dataSource(), nullptr) : nullptr;
}

void QmlLayerDataSource::setDataSource(QmlDataSource* dataSource)
{
    if (!dataSource)
        warnNullValue("dataSource");
    if (LayerDataSource* source = layerDataSource())
        source->setDataSource(dataSource ? dataSource->rtDataSource() : nullptr);
    // Emitted on each write, even of the same source, as nothing is compared.
    emit dataSourceChanged();
}

#include "moc_QmlLayerDataSource.cpp"
