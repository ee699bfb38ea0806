/*
 * Wraps the parameters of a geodatabase sync for QML, with the per-layer infos offered as a list
 * property. The list works through four static callbacks that find their object in list->object
 * and use m_infos as the working list. Reading fills an empty m_infos from the parameters;
 * appending and clearing write the list back to them and signal. C++ callers turn whatever a
 * script passed into runtime parameters with rtParameters().
 */
#include "geodatabase/QmlSyncGeodatabaseParameters.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlUtility.h"
#include "geodatabase/QmlLayerSyncInfo.h"
#include "geometry/QmlScriptOwned.h"

using VexaRuntimeQt::LayerSyncInfo;
using VexaRuntimeQt::SyncGeodatabaseParameters;

QmlSyncGeodatabaseParameters::QmlSyncGeodatabaseParameters(QObject* parent)
    : QmlObject(parent)
{ }

QmlSyncGeodatabaseParameters::QmlSyncGeodatabaseParameters(const SyncGeodatabaseParameters& parameters, QObject* parent)
    : QmlObject(parent)
    , m_parameters(parameters)
{ }

QmlSyncGeodatabaseParameters::~QmlSyncGeodatabaseParameters() = default;

SyncGeodatabaseParameters QmlSyncGeodatabaseParameters::rtParameters(const QVariant& value)
{
    const QVariant plain = QmlUtility::plainValue(value);
    // The type flag is tested before the value is read as a QObject pointer. A null pointer or an
    // object of another class fails the cast and ends in default parameters, not in an attempt to
    // read it as a map.
    if (QMetaType::typeFlags(plain.userType()) & QMetaType::PointerToQObject) {
        if (auto* parameters = qobject_cast<QmlSyncGeodatabaseParameters*>(plain.value<QObject*>()))
            return parameters->m_parameters;
        return SyncGeodatabaseParameters();
    }
    SyncGeodatabaseParameters parameters;
    // A value that is neither object nor map, such as a number or an undefined value, leaves the
    // parameters at their defaults.
    if (plain.userType() == QMetaType::QVariantMap)
        parameters.fromJson(QmlJsonUtility::toJsonString(plain.toMap()));
    return parameters;
}

QString QmlSyncGeodatabaseParameters::runtimeJsonText() const
{
    return m_parameters.toJson();
}

void QmlSyncGeodatabaseParameters::setJson(const QVariantMap& json)
{
    m_parameters.fromJson(QmlJsonUtility::toJsonString(json));
    // Both signals go out whatever the JSON contained, without a comparison with the former
    // values.
    emit syncDirectionChanged();
    emit layerSyncInfosChanged();
}

QmlEnums::SyncDirection QmlSyncGeodatabaseParameters::syncDirection() const
{
    return QmlEnums::SyncDirection(m_parameters.syncDirection());
}

void QmlSyncGeodatabaseParameters::setSyncDirection(QmlEnums::SyncDirection direction)
{
    if (int(direction) == int(m_parameters.syncDirection()))
        return;
    m_parameters.setSyncDirection(VexaRuntimeQt::SyncDirection(direction));
    emit syncDirectionChanged();
}

QQmlListProperty<QmlLayerSyncInfo> QmlSyncGeodatabaseParameters::layerSyncInfos()
{
    // The list stores no data pointer; the callbacks get back to this object through the first
    // argument.
    return QQmlListProperty<QmlLayerSyncInfo>(this, nullptr, &appendInfo, &infoCount, &infoAt, &clearInfos);
}

// Appending before the list was read replaces what the parameters held.
void QmlSyncGeodatabaseParameters::appendInfo(QQmlListProperty<QmlLayerSyncInfo>* list, QmlLayerSyncInfo* info)
{
    auto* parameters = static_cast<QmlSyncGeodatabaseParameters*>(list->object);
    if (!info)
        return;
    // Copies the info's present value, so changing the QML element afterwards doesn't alter this
    // list. With two infos held by the parameters, an append after a count gives three, an append
    // without a prior read gives one.
    parameters->m_infos.append(info->layerSyncInfo());
    parameters->m_parameters.setSyncLayers(parameters->m_infos);
    emit parameters->layerSyncInfosChanged();
}

int QmlSyncGeodatabaseParameters::infoCount(QQmlListProperty<QmlLayerSyncInfo>* list)
{
    auto* parameters = static_cast<QmlSyncGeodatabaseParameters*>(list->object);
    // An empty m_infos means either not loaded yet or no layers; reading the parameters again
    // serves both.
    if (parameters->m_infos.isEmpty())
        parameters->m_infos = parameters->m_parameters.syncLayers();
    return parameters->m_infos.size();
}

QmlLayerSyncInfo* QmlSyncGeodatabaseParameters::infoAt(QQmlListProperty<QmlLayerSyncInfo>* list, int index)
{
    auto* parameters = static_cast<QmlSyncGeodatabaseParameters*>(list->object);
    if (parameters->m_infos.isEmpty())
        parameters->m_infos = parameters->m_parameters.syncLayers();
    // An index outside the list yields a default info instead of null, so the caller gets an
    // object in either case.
    const LayerSyncInfo info
        = index >= 0 && index < parameters->m_infos.size() ? parameters->m_infos.at(index) : LayerSyncInfo();
    // A new wrapper per read, without a parent, so this object doesn't delete it.
    return qmlScriptOwned(new QmlLayerSyncInfo(info, nullptr));
}

void QmlSyncGeodatabaseParameters::clearInfos(QQmlListProperty<QmlLayerSyncInfo>* list)
{
    auto* parameters = static_cast<QmlSyncGeodatabaseParameters*>(list->object);
    parameters->m_infos.clear();
    parameters->m_parameters.setSyncLayers({});
    emit parameters->layerSyncInfosChanged();
}

#include "moc_QmlSyncGeodatabaseParameters.cpp"
