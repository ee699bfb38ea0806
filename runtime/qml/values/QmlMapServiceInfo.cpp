#include "values/QmlMapServiceInfo.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlSpatialReference.h"
#include "values/QmlMapServiceLayerInfo.h"
#include "values/QmlTable.h"
#include "values/QmlTileInfo.h"
#include "values/QmlTimeInfo.h"

#include "core/TimeInfo.h"
#include "map/MapServiceLayerInfo.h"

#include <QQmlEngine>

using VexaRuntimeQt::MapServiceInfo;
using VexaRuntimeQt::MapServiceLayerInfo;
using VexaRuntimeQt::MapServiceTable;

namespace {

template <typename T>
T* scriptOwned(T* wrapper)
{
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

} // namespace

QmlMapServiceInfo::QmlMapServiceInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlMapServiceInfo::QmlMapServiceInfo(const MapServiceInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{ }

QmlMapServiceInfo::~QmlMapServiceInfo() = default;

QString QmlMapServiceInfo::toText() const
{
    return m_info.toString();
}

// The public reader rebuilds its layer and table lists, so the caches go
// too: kept, they would list the layers the write deleted.
void QmlMapServiceInfo::setJson(const QVariantMap& json)
{
    const QString url = m_info.url();
    if (url.isEmpty()) {
        raiseError(QmlEnums::CategoryProperty,
            QStringLiteral("The %1 property must be set before accessing the json WRITE property for this object.")
                .arg(QStringLiteral("url")));
        return;
    }
    m_info.readJson(QmlJsonUtility::toJsonString(json), url);
    m_layers.clear();
    m_tables.clear();
    emit changed();
}

QString QmlMapServiceInfo::url() const
{
    return m_info.url();
}

QString QmlMapServiceInfo::capabilities() const
{
    return m_info.capabilities();
}

QString QmlMapServiceInfo::copyrightText() const
{
    return m_info.copyrightText();
}

QString QmlMapServiceInfo::description() const
{
    return m_info.description();
}

QString QmlMapServiceInfo::serviceDescription() const
{
    return m_info.serviceDescription();
}

QString QmlMapServiceInfo::supportedImageFormatTypes() const
{
    return m_info.supportedImageFormatTypes();
}

QString QmlMapServiceInfo::mapName() const
{
    return m_info.mapName();
}

int QmlMapServiceInfo::maximumRecordCount() const
{
    return m_info.maximumRecordCount();
}

double QmlMapServiceInfo::minScale() const
{
    return m_info.minScale();
}

double QmlMapServiceInfo::maxScale() const
{
    return m_info.maxScale();
}

bool QmlMapServiceInfo::isDynamicLayersSupported() const
{
    return m_info.isDynamicLayersSupported();
}

bool QmlMapServiceInfo::isSingleFusedMapCache() const
{
    return m_info.isSingleFusedMapCache();
}

QString QmlMapServiceInfo::units() const
{
    return m_info.units();
}

QmlEnvelope* QmlMapServiceInfo::fullExtent() const
{
    return scriptOwned(new QmlEnvelope(m_info.fullExtent(), nullptr));
}

QmlEnvelope* QmlMapServiceInfo::initialExtent() const
{
    return scriptOwned(new QmlEnvelope(m_info.initialExtent(), nullptr));
}

QmlTileInfo* QmlMapServiceInfo::tileInfo() const
{
    return scriptOwned(new QmlTileInfo(m_info.tileInfo(), nullptr));
}

// The time info belongs to the public information; the wrapper watches it
// and answers empty values should it go first.
QmlTimeInfo* QmlMapServiceInfo::timeInfo() const
{
    return QmlObject::wrapperFor<QmlTimeInfo>(m_info.timeInfo(), nullptr);
}

bool QmlMapServiceInfo::exportTilesAllowed() const
{
    return m_info.exportTilesAllowed();
}

double QmlMapServiceInfo::maxExportTilesCount() const
{
    return double(m_info.maxExportTilesCount());
}

QmlSpatialReference* QmlMapServiceInfo::spatialReference() const
{
    return scriptOwned(new QmlSpatialReference(m_info.spatialReference(), nullptr));
}

QQmlListProperty<QmlMapServiceLayerInfo> QmlMapServiceInfo::layers()
{
    return QQmlListProperty<QmlMapServiceLayerInfo>(
        this, this, &QmlMapServiceInfo::layerCount, &QmlMapServiceInfo::layerAt);
}

QQmlListProperty<QmlTable> QmlMapServiceInfo::tables()
{
    return QQmlListProperty<QmlTable>(this, this, &QmlMapServiceInfo::tableCount, &QmlMapServiceInfo::tableAt);
}

void QmlMapServiceInfo::fillLayers()
{
    if (!m_layers.isEmpty())
        return;
    for (MapServiceLayerInfo* layer : m_info.layers())
        m_layers.append(layer);
}

void QmlMapServiceInfo::fillTables()
{
    if (m_tables.isEmpty())
        m_tables = m_info.tables();
}

int QmlMapServiceInfo::layerCount(QQmlListProperty<QmlMapServiceLayerInfo>* list)
{
    auto* self = static_cast<QmlMapServiceInfo*>(list->data);
    self->fillLayers();
    return self->m_layers.size();
}

QmlMapServiceLayerInfo* QmlMapServiceInfo::layerAt(QQmlListProperty<QmlMapServiceLayerInfo>* list, int index)
{
    auto* self = static_cast<QmlMapServiceInfo*>(list->data);
    self->fillLayers();
    if (index < 0 || index >= self->m_layers.size())
        return nullptr;
    return QmlObject::wrapperFor<QmlMapServiceLayerInfo>(self->m_layers.at(index), nullptr);
}

int QmlMapServiceInfo::tableCount(QQmlListProperty<QmlTable>* list)
{
    auto* self = static_cast<QmlMapServiceInfo*>(list->data);
    self->fillTables();
    return self->m_tables.size();
}

QmlTable* QmlMapServiceInfo::tableAt(QQmlListProperty<QmlTable>* list, int index)
{
    auto* self = static_cast<QmlMapServiceInfo*>(list->data);
    self->fillTables();
    const MapServiceTable table
        = index >= 0 && index < self->m_tables.size() ? self->m_tables.at(index) : MapServiceTable();
    return scriptOwned(new QmlTable(table, nullptr));
}

#include "moc_QmlMapServiceInfo.cpp"
