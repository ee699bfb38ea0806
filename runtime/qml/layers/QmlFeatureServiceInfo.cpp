/*
 * Answers QML reads of a feature service description from m_info, a value member, so the getters
 * need no null test. Value results are wrapped anew on each read, while the entries of the layer
 * list are public objects that are only watched. Both lists are cached on first use by the
 * callbacks of their list properties. A json write replaces the content of m_info under the url it
 * already had, empties both caches and then emits changed.
 */
#include "layers/QmlFeatureServiceInfo.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlEditorTrackingInfo.h"
#include "features/QmlSyncCapabilities.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "layers/QmlFeatureLayerInfo.h"
#include "values/QmlTable.h"

#include "features/FeatureLayerInfo.h"

using VexaRuntimeQt::FeatureLayerInfo;
using VexaRuntimeQt::FeatureServiceInfo;
using VexaRuntimeQt::MapServiceTable;

// m_info is default-made here, and url has no write function, so setJson on such an object ends in
// the url error.
QmlFeatureServiceInfo::QmlFeatureServiceInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlFeatureServiceInfo::QmlFeatureServiceInfo(const FeatureServiceInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{ }

QmlFeatureServiceInfo::~QmlFeatureServiceInfo() = default;

// The public reader replaces its layer infos and tables, so the caches go
// too: kept, they would list the layers the write deleted.
void QmlFeatureServiceInfo::setJson(const QVariantMap& json)
{
    // Taken as a local copy because fromJson rewrites m_info while it still needs this url as its
    // second argument.
    const QString url = m_info.url();
    if (url.isEmpty()) {
        raiseError(QmlEnums::CategoryProperty,
            QStringLiteral("The %1 property must be set before accessing the json WRITE property for this object.")
                .arg(QStringLiteral("url")));
        return;
    }
    m_info.fromJson(QmlJsonUtility::toJsonString(json), url);
    // Both caches go before the signal, since a handler of changed may read the lists at once and
    // would find them still filled.
    m_layers.clear();
    m_tables.clear();
    emit changed();
}

QString QmlFeatureServiceInfo::url() const
{
    return m_info.url();
}

QString QmlFeatureServiceInfo::version() const
{
    return m_info.version();
}

QString QmlFeatureServiceInfo::copyrightText() const
{
    return m_info.copyrightText();
}

QString QmlFeatureServiceInfo::description() const
{
    return m_info.description();
}

QString QmlFeatureServiceInfo::serviceDescription() const
{
    return m_info.serviceDescription();
}

QString QmlFeatureServiceInfo::capabilities() const
{
    return m_info.capabilities();
}

QString QmlFeatureServiceInfo::supportedQueryFormats() const
{
    return m_info.supportedQueryFormats();
}

int QmlFeatureServiceInfo::maximumRecordCount() const
{
    return m_info.maximumRecordCount();
}

// Made without a parent and handed to the script. A wrapper from an earlier read is a different
// object, so bindings should read the property again after changed.
QmlSpatialReference* QmlFeatureServiceInfo::spatialReference() const
{
    return qmlScriptOwned(new QmlSpatialReference(m_info.spatialReference(), nullptr));
}

QString QmlFeatureServiceInfo::units() const
{
    return m_info.units();
}

QmlEnvelope* QmlFeatureServiceInfo::fullExtent() const
{
    return qmlScriptOwned(new QmlEnvelope(m_info.fullExtent(), nullptr));
}

QmlEnvelope* QmlFeatureServiceInfo::initialExtent() const
{
    return qmlScriptOwned(new QmlEnvelope(m_info.initialExtent(), nullptr));
}

bool QmlFeatureServiceInfo::hasVersionedData() const
{
    return m_info.hasVersionedData();
}

bool QmlFeatureServiceInfo::isDisconnectedEditingSupported() const
{
    return m_info.isDisconnectedEditingSupported();
}

bool QmlFeatureServiceInfo::hasStaticData() const
{
    return m_info.hasStaticData();
}

bool QmlFeatureServiceInfo::allowGeometryUpdates() const
{
    return m_info.allowGeometryUpdates();
}

bool QmlFeatureServiceInfo::isSyncEnabled() const
{
    return m_info.isSyncEnabled();
}

double QmlFeatureServiceInfo::defaultZ() const
{
    return m_info.defaultZ();
}

bool QmlFeatureServiceInfo::isDefaultZEnabled() const
{
    return m_info.isDefaultZEnabled();
}

QmlSyncCapabilities* QmlFeatureServiceInfo::syncCapabilities() const
{
    return qmlScriptOwned(new QmlSyncCapabilities(m_info.syncCapabilities(), nullptr));
}

QmlEditorTrackingInfo* QmlFeatureServiceInfo::editorTrackingInfo() const
{
    return qmlScriptOwned(new QmlEditorTrackingInfo(m_info.editorTrackingInfo(), nullptr));
}

// Only count and at are passed, which makes the list read-only in QML; this as data is how the
// static callbacks find the instance.
QQmlListProperty<QmlFeatureLayerInfo> QmlFeatureServiceInfo::layers()
{
    return QQmlListProperty<QmlFeatureLayerInfo>(
        this, this, &QmlFeatureServiceInfo::layerCount, &QmlFeatureServiceInfo::layerAt);
}

QQmlListProperty<QmlTable> QmlFeatureServiceInfo::tables()
{
    return QQmlListProperty<QmlTable>(this, this, &QmlFeatureServiceInfo::tableCount, &QmlFeatureServiceInfo::tableAt);
}

// An empty cache counts as unread, so a service without layers is asked again on each call, at
// little cost.
void QmlFeatureServiceInfo::fillLayers()
{
    if (!m_layers.isEmpty())
        return;
    // Copied one by one because the public list holds plain pointers while the cache holds
    // QPointers, which turn null if a layer info is deleted.
    for (FeatureLayerInfo* layer : m_info.layers())
        m_layers.append(layer);
}

void QmlFeatureServiceInfo::fillTables()
{
    if (m_tables.isEmpty())
        m_tables = m_info.tables();
}

// Fills the cache before counting, so the count and the indexes taken by layerAt refer to the same
// list.
int QmlFeatureServiceInfo::layerCount(QQmlListProperty<QmlFeatureLayerInfo>* list)
{
    auto* self = static_cast<QmlFeatureServiceInfo*>(list->data);
    self->fillLayers();
    return self->m_layers.size();
}

QmlFeatureLayerInfo* QmlFeatureServiceInfo::layerAt(QQmlListProperty<QmlFeatureLayerInfo>* list, int index)
{
    auto* self = static_cast<QmlFeatureServiceInfo*>(list->data);
    self->fillLayers();
    // QList::at requires a valid index, so the range is tested first: with 2 layers, indexes 0 and
    // 1 go on, while -1 and 2 answer null.
    if (index < 0 || index >= self->m_layers.size())
        return nullptr;
    // The layer info is wrapped in place, not copied: the wrapper watches an object that belongs
    // to the public information.
    return QmlObject::wrapperFor<QmlFeatureLayerInfo>(self->m_layers.at(index), nullptr);
}

int QmlFeatureServiceInfo::tableCount(QQmlListProperty<QmlTable>* list)
{
    auto* self = static_cast<QmlFeatureServiceInfo*>(list->data);
    self->fillTables();
    return self->m_tables.size();
}

// Tables are values, so no range test is needed: value() answers a default-made table for an index
// outside the list. A script gets an empty table here where layerAt gives null.
QmlTable* QmlFeatureServiceInfo::tableAt(QQmlListProperty<QmlTable>* list, int index)
{
    auto* self = static_cast<QmlFeatureServiceInfo*>(list->data);
    self->fillTables();
    return qmlScriptOwned(new QmlTable(self->m_tables.value(index), nullptr));
}

#include "moc_QmlFeatureServiceInfo.cpp"
