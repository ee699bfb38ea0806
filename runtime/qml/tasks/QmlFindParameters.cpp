/*
 * Exposes the parameters of a find request to scripts. Most properties read and write the plain
 * value m_parameters directly. Dynamic layers are the exception: they are objects that can be
 * deleted elsewhere, so m_dynamicLayers holds guarded pointers to them and is written back to
 * m_parameters before the value is handed out. Every path that changes the layers has to keep the
 * two lists in step.
 */
#include "tasks/QmlFindParameters.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlUtility.h"
#include "core/variant_integers.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "layers/QmlLayerInfo.h"
#include "tasks/QmlGuardedList.h"

#include "features/LayerInfo.h"

#include <QMap>

#include <cmath>

using VexaRuntimeQt::FindParameters;
using VexaRuntimeQt::LayerInfo;

QmlFindParameters::QmlFindParameters(QObject* parent)
    : QmlObject(parent)
{
}

QmlFindParameters::~QmlFindParameters() = default;

QmlFindParameters* QmlFindParameters::fromVariant(const QVariant& value)
{
    // Only a variant that holds a QObject pointer may be read as one. The result is null for a
    // plain value and also for an object of another class.
    if (!(QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject))
        return nullptr;
    return qobject_cast<QmlFindParameters*>(value.value<QObject*>());
}

FindParameters QmlFindParameters::parametersFromVariant(const QVariant& value)
{
    // Going through rtParameters brings the dynamic layers up to date before the copy is made. If
    // the value is not such an object, it is still tried as a script map below, and what is not a
    // map gives default parameters.
    if (QmlFindParameters* parameters = fromVariant(value))
        return parameters->rtParameters();
    FindParameters parameters;
    const QVariant plain = QmlUtility::plainValue(value);
    if (plain.userType() == QMetaType::QVariantMap)
        parameters.setJson(QmlJsonUtility::toJsonString(plain.toMap()));
    return parameters;
}

FindParameters QmlFindParameters::rtParameters() const
{
    // Called for its effect, not its result: it rewrites the layer list in m_parameters from the
    // guarded pointers, so that the copy carries no dangling pointer to a deleted layer.
    liveDynamicLayers();
    return m_parameters;
}

QVariantMap QmlFindParameters::json() const
{
    liveDynamicLayers();
    return m_parameters.toVariantMap();
}

void QmlFindParameters::setJson(const QVariantMap& json)
{
    m_parameters.setJson(QmlJsonUtility::toJsonString(json));
    // The cache still holds the layers from before the JSON. Left filled, it would be written over
    // the newly read ones at the next access; emptied, it is filled again from m_parameters.
    m_dynamicLayers.clear();
    emit searchTextChanged();
    emit containsSearchTextChanged();
    emit searchFieldsChanged();
    emit outputSpatialRefChanged();
    emit layerDefinitionsChanged();
    emit layerIdsChanged();
    emit returnGeometryChanged();
    emit maxAllowableOffsetChanged();
    emit geometryPrecisionChanged();
    emit dynamicLayersChanged();
    emit returnZChanged();
    emit returnMChanged();
    emit geodatabaseVersionChanged();
}

QString QmlFindParameters::searchText() const
{
    return m_parameters.searchText();
}

void QmlFindParameters::setSearchText(const QString& searchText)
{
    if (searchText == m_parameters.searchText())
        return;
    m_parameters.setSearchText(searchText);
    emit searchTextChanged();
}

bool QmlFindParameters::containsSearchText() const
{
    return m_parameters.containsSearchText();
}

void QmlFindParameters::setContainsSearchText(bool contains)
{
    if (contains == m_parameters.containsSearchText())
        return;
    m_parameters.setContainsSearchText(contains);
    emit containsSearchTextChanged();
}

QStringList QmlFindParameters::searchFields() const
{
    return m_parameters.searchFields();
}

void QmlFindParameters::setSearchFields(const QStringList& fields)
{
    // List comparison takes order into account, so the same fields in another order count as a
    // change.
    if (fields == m_parameters.searchFields())
        return;
    m_parameters.setSearchFields(fields);
    emit searchFieldsChanged();
}

QmlSpatialReference* QmlFindParameters::outputSpatialRef() const
{
    return qmlScriptOwned(new QmlSpatialReference(m_parameters.outputSpatialRef(), nullptr));
}

void QmlFindParameters::setOutputSpatialRef(QmlSpatialReference* spatialReference)
{
    // Null resets the reference to a default one after a warning; it does not keep the old one.
    // Nothing is compared, so every write emits.
    if (spatialReference) {
        m_parameters.setOutputSpatialRef(spatialReference->spatialReference());
    } else {
        warnNullValue("outputSpatialRef");
        m_parameters.setOutputSpatialRef(VexaRuntimeQt::SpatialReference());
    }
    emit outputSpatialRefChanged();
}

// Turns the stored map around for scripts: the expression becomes the key and the layer id the
// value. With 0 and 3 both mapped to "A>1", the script gets the single entry "A>1": 3.
QVariantMap QmlFindParameters::layerDefinitions() const
{
    QVariantMap reversed;
    const QMap<int, QString> definitions = m_parameters.layerDefinitions();
    // Ascending ids: of two layers sharing an expression the higher id stays.
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it)
        reversed.insert(it.value(), it.key());
    return reversed;
}

void QmlFindParameters::setLayerDefinitions(const QVariantMap& definitions)
{
    QMap<int, QString> byLayer;
    // The reverse of the getter: ids come from the values. Keys are visited in ascending text
    // order and a later insert replaces an earlier one, so {"A=1": 2, "B=1": 2} leaves layer 2
    // with "B=1".
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it)
        byLayer.insert(VexaRuntimeQt::variant_to_int32(it.value()), it.key());
    m_parameters.setLayerDefinitions(byLayer);
    emit layerDefinitionsChanged();
}

QList<int> QmlFindParameters::layerIds() const
{
    return m_parameters.layerIds();
}

void QmlFindParameters::setLayerIds(const QList<int>& ids)
{
    // Order counts here too: [1, 2] and [2, 1] are different lists, and writing one over the other
    // emits.
    if (ids == m_parameters.layerIds())
        return;
    m_parameters.setLayerIds(ids);
    emit layerIdsChanged();
}

bool QmlFindParameters::returnGeometry() const
{
    return m_parameters.returnGeometry();
}

void QmlFindParameters::setReturnGeometry(bool returnGeometry)
{
    if (returnGeometry == m_parameters.returnGeometry())
        return;
    m_parameters.setReturnGeometry(returnGeometry);
    emit returnGeometryChanged();
}

double QmlFindParameters::maxAllowableOffset() const
{
    return m_parameters.maxAllowableOffset();
}

void QmlFindParameters::setMaxAllowableOffset(double offset)
{
    // An equal offset returns; NaN compares as different from everything, itself included, so
    // writing it always stores and emits.
    if (!(offset != m_parameters.maxAllowableOffset()))
        return;
    m_parameters.setMaxAllowableOffset(offset);
    emit maxAllowableOffsetChanged();
}

int QmlFindParameters::geometryPrecision() const
{
    return m_parameters.geometryPrecision();
}

void QmlFindParameters::setGeometryPrecision(int precision)
{
    if (precision == m_parameters.geometryPrecision())
        return;
    m_parameters.setGeometryPrecision(precision);
    emit geometryPrecisionChanged();
}

bool QmlFindParameters::returnZ() const
{
    return m_parameters.returnZ();
}

void QmlFindParameters::setReturnZ(bool returnZ)
{
    if (returnZ == m_parameters.returnZ())
        return;
    m_parameters.setReturnZ(returnZ);
    emit returnZChanged();
}

bool QmlFindParameters::returnM() const
{
    return m_parameters.returnM();
}

void QmlFindParameters::setReturnM(bool returnM)
{
    if (returnM == m_parameters.returnM())
        return;
    m_parameters.setReturnM(returnM);
    emit returnMChanged();
}

QString QmlFindParameters::geodatabaseVersion() const
{
    return m_parameters.geodatabaseVersion();
}

void QmlFindParameters::setGeodatabaseVersion(const QString& version)
{
    // An empty text equals the null default.
    if (version == m_parameters.geodatabaseVersion())
        return;
    m_parameters.setGeodatabaseVersion(version);
    emit geodatabaseVersionChanged();
}

// Fills the cache on first use and then stores it back on every call, so even a read updates
// m_parameters. A layer deleted elsewhere keeps its place in the cache as a null pointer, so the
// count and the indexes of the others do not shift.
const QList<QPointer<LayerInfo>>& QmlFindParameters::liveDynamicLayers() const
{
    // Empty also stands for "not filled yet". A list that really is empty is simply read again
    // each time, with the same result.
    if (m_dynamicLayers.isEmpty())
        m_dynamicLayers = guardedList(m_parameters.dynamicLayers());
    storeDynamicLayers();
    return m_dynamicLayers;
}

// Called with the cache filled: an empty cache means an empty public list.
void QmlFindParameters::storeDynamicLayers() const
{
    // With nothing on either side the value is not written, so reading an empty list leaves it
    // alone.
    if (m_dynamicLayers.isEmpty() && m_parameters.dynamicLayers().isEmpty())
        return;
    m_parameters.setDynamicLayers(liveObjects(m_dynamicLayers));
}

QQmlListProperty<QmlLayerInfo> QmlFindParameters::dynamicLayers()
{
    // The list holds no data of its own. The static callbacks get this object back through
    // list->object, which is why each begins with a cast.
    return QQmlListProperty<QmlLayerInfo>(
        this, nullptr, &appendDynamicLayer, &dynamicLayerCount, &dynamicLayerAt, &clearDynamicLayers);
}

void QmlFindParameters::appendDynamicLayer(QQmlListProperty<QmlLayerInfo>* list, QmlLayerInfo* info)
{
    auto* self = static_cast<QmlFindParameters*>(list->object);
    // A null entry, or a wrapper without a layer behind it, is dropped without a signal.
    if (!info || !info->rtLayerInfo())
        return;
    // The cache must be filled before the append. If JSON had supplied two layers and the cache
    // were still empty, the new layer would become its only entry and storing it would drop those
    // two; filled first, it ends up with three.
    self->liveDynamicLayers();
    self->m_dynamicLayers.append(info->rtLayerInfo());
    self->storeDynamicLayers();
    emit self->dynamicLayersChanged();
}

int QmlFindParameters::dynamicLayerCount(QQmlListProperty<QmlLayerInfo>* list)
{
    return static_cast<QmlFindParameters*>(list->object)->liveDynamicLayers().size();
}

QmlLayerInfo* QmlFindParameters::dynamicLayerAt(QQmlListProperty<QmlLayerInfo>* list, int index)
{
    const auto& infos = static_cast<QmlFindParameters*>(list->object)->liveDynamicLayers();
    // An index out of range gives a wrapper around null instead of a null pointer, the same as a
    // layer that has since been deleted.
    if (index < 0 || index >= infos.size())
        return qmlScriptOwned(new QmlLayerInfo(static_cast<QObject*>(nullptr), nullptr));
    return qmlScriptOwned(new QmlLayerInfo(static_cast<QObject*>(infos.at(index).data()), nullptr));
}

void QmlFindParameters::clearDynamicLayers(QQmlListProperty<QmlLayerInfo>* list)
{
    auto* self = static_cast<QmlFindParameters*>(list->object);
    self->m_dynamicLayers.clear();
    // Both lists have to be emptied: with only the cache cleared, the next access would fill it
    // again from m_parameters. The signal follows even if the list was already empty.
    self->m_parameters.setDynamicLayers({});
    emit self->dynamicLayersChanged();
}
