/*
 * Holds the settings of an identify request in one public value and lets QML read and write them.
 * Writes go to m_parameters and then signal: plain numbers, flags and the version only when the
 * written value differs from the stored one, the others each time. Time options and dynamic layers
 * are also cached as guarded references, pruned and written back whenever the lists are read or
 * the value is handed out. Both the request and the JSON text go through rtParameters(), so
 * neither carries an entry freed after it was cached.
 */
#include "tasks/QmlIdentifyParameters.h"

#include "core/QmlJsonUtility.h"
#include "core/variant_integers.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"
#include "geometry/QmlScriptOwned.h"
#include "layers/QmlLayerInfo.h"
#include "layers/QmlLayerTimeOptions.h"
#include "tasks/QmlGuardedList.h"
#include "values/QmlTimeExtent.h"

#include "core/TimeExtent.h"
#include "features/LayerInfo.h"
#include "features/LayerTimeOptions.h"
#include "geometry/Envelope.h"

#include <QMap>

using VexaRuntimeQt::Envelope;
using VexaRuntimeQt::Geometry;
using VexaRuntimeQt::IdentifyParameters;
using VexaRuntimeQt::LayerInfo;
using VexaRuntimeQt::LayerTimeOptions;

QmlIdentifyParameters::QmlIdentifyParameters(QObject* parent)
    : QmlObject(parent)
{
}

QmlIdentifyParameters::~QmlIdentifyParameters() = default;

IdentifyParameters QmlIdentifyParameters::parametersFromVariant(const QVariant& value)
{
    // The flag is tested first, so that a QObject pointer is asked only of a variant that holds
    // one. A null pointer or an object of another class then fails the cast and ends in the
    // default value below.
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject) {
        if (auto* parameters = qobject_cast<QmlIdentifyParameters*>(value.value<QObject*>()))
            return parameters->rtParameters();
    }
    return IdentifyParameters();
}

IdentifyParameters QmlIdentifyParameters::rtParameters() const
{
    // Both calls are made for their side effect: they write the pruned lists back into
    // m_parameters, so the copy returned below takes along no pointer to an entry freed since it
    // was cached.
    liveTimeOptions();
    liveDynamicLayers();
    return m_parameters;
}

QString QmlIdentifyParameters::runtimeJsonText() const
{
    return rtParameters().toJson();
}

void QmlIdentifyParameters::setJson(const QVariantMap& json)
{
    // The public value takes in the map before the first signal, so a handler already reads the
    // new settings. The signals go out without comparing, also for a setting that stayed the same.
    m_parameters.setJson(QmlJsonUtility::toJsonString(json));
    emit geometryChanged();
    emit mapExtentChanged();
    emit layerModeChanged();
    emit mapWidthChanged();
    emit mapHeightChanged();
    emit DPIChanged();
    emit toleranceChanged();
    emit geometryPrecisionChanged();
}

QmlGeometry* QmlIdentifyParameters::geometry() const
{
    return QmlGeometryFactory::create(m_parameters.geometry(), nullptr);
}

void QmlIdentifyParameters::setGeometry(QmlGeometry* geometry)
{
    m_parameters.setGeometry(geometry ? geometry->geometry() : Geometry());
    emit geometryChanged();
}

QmlEnvelope* QmlIdentifyParameters::mapExtent() const
{
    // Unlike geometry(), this wraps an empty extent too instead of answering null.
    return qmlScriptOwned(new QmlEnvelope(m_parameters.mapExtent(), nullptr));
}

void QmlIdentifyParameters::setMapExtent(QmlEnvelope* extent)
{
    // Null stores an empty extent; the signal follows without a comparison.
    m_parameters.setMapExtent(extent ? Envelope(extent->geometry()) : Envelope());
    emit mapExtentChanged();
}

QmlEnums::LayerMode QmlIdentifyParameters::layerMode() const
{
    // The cast goes by number here and in the setter, so both LayerMode enumerations must keep
    // matching values.
    return static_cast<QmlEnums::LayerMode>(m_parameters.layerMode());
}

void QmlIdentifyParameters::setLayerMode(QmlEnums::LayerMode mode)
{
    m_parameters.setLayerMode(static_cast<VexaRuntimeQt::LayerMode>(mode));
    emit layerModeChanged();
}

QList<int> QmlIdentifyParameters::layers() const
{
    return m_parameters.layers();
}

void QmlIdentifyParameters::setLayers(const QList<int>& layers)
{
    m_parameters.setLayers(layers);
    emit layersChanged();
}

int QmlIdentifyParameters::mapWidth() const
{
    return m_parameters.mapWidth();
}

void QmlIdentifyParameters::setMapWidth(int width)
{
    // Writing the stored value back ends here without a signal, which keeps properties bound to
    // each other from signalling in circles. The setters below that start with such a test follow
    // the same rule.
    if (width == m_parameters.mapWidth())
        return;
    m_parameters.setMapWidth(width);
    emit mapWidthChanged();
}

int QmlIdentifyParameters::mapHeight() const
{
    return m_parameters.mapHeight();
}

void QmlIdentifyParameters::setMapHeight(int height)
{
    if (height == m_parameters.mapHeight())
        return;
    m_parameters.setMapHeight(height);
    emit mapHeightChanged();
}

int QmlIdentifyParameters::DPI() const
{
    return m_parameters.DPI();
}

void QmlIdentifyParameters::setDPI(int dpi)
{
    if (dpi == m_parameters.DPI())
        return;
    m_parameters.setDPI(dpi);
    emit DPIChanged();
}

double QmlIdentifyParameters::tolerance() const
{
    return m_parameters.tolerance();
}

void QmlIdentifyParameters::setTolerance(double tolerance)
{
    // The untruncated number is compared: with 3 stored, 3.0 stops here, while 3.9 goes on and is
    // stored as 3. NaN equals nothing, so it passes this test and is stopped by the range check.
    if (tolerance == double(m_parameters.tolerance()))
        return;
    // A tolerance beyond an int (or NaN) keeps the one set.
    const std::optional<int> whole = VexaRuntimeQt::bounded_int32(tolerance, VexaRuntimeQt::Fraction::truncate);
    if (!whole)
        return;
    m_parameters.setTolerance(*whole);
    emit toleranceChanged();
}

int QmlIdentifyParameters::geometryPrecision() const
{
    return m_parameters.geometryPrecision();
}

void QmlIdentifyParameters::setGeometryPrecision(int precision)
{
    if (precision == m_parameters.geometryPrecision())
        return;
    m_parameters.setGeometryPrecision(precision);
    emit geometryPrecisionChanged();
}

bool QmlIdentifyParameters::returnGeometry() const
{
    return m_parameters.returnGeometry();
}

void QmlIdentifyParameters::setReturnGeometry(bool returnGeometry)
{
    if (returnGeometry == m_parameters.returnGeometry())
        return;
    m_parameters.setReturnGeometry(returnGeometry);
    emit returnGeometryChanged();
}

bool QmlIdentifyParameters::returnZ() const
{
    return m_parameters.returnZ();
}

void QmlIdentifyParameters::setReturnZ(bool returnZ)
{
    if (returnZ == m_parameters.returnZ())
        return;
    m_parameters.setReturnZ(returnZ);
    emit returnZChanged();
}

bool QmlIdentifyParameters::returnM() const
{
    return m_parameters.returnM();
}

void QmlIdentifyParameters::setReturnM(bool returnM)
{
    if (returnM == m_parameters.returnM())
        return;
    m_parameters.setReturnM(returnM);
    emit returnMChanged();
}

QVariantMap QmlIdentifyParameters::layerDefinitions() const
{
    QVariantMap reversed;
    const QMap<int, QString> definitions = m_parameters.layerDefinitions();
    // Ascending ids: of two layers sharing an expression the higher id stays.
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it)
        reversed.insert(it.value(), it.key());
    return reversed;
}

void QmlIdentifyParameters::setLayerDefinitions(const QVariantMap& definitions)
{
    QMap<int, QString> byLayer;
    // Expressions come in ascending order and a later insert replaces an earlier one with the same
    // id: {"A": 3, "B": 3} stores only "B" for layer 3.
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it)
        byLayer.insert(VexaRuntimeQt::variant_to_int32(it.value()), it.key());
    m_parameters.setLayerDefinitions(byLayer);
    emit layerDefinitionsChanged();
}

QmlTimeExtent* QmlIdentifyParameters::timeExtent() const
{
    VexaRuntimeQt::TimeExtent* extent = m_parameters.timeExtent();
    return extent ? qmlScriptOwned(new QmlTimeExtent(static_cast<QObject*>(extent), nullptr)) : nullptr;
}

void QmlIdentifyParameters::setTimeExtent(QmlTimeExtent* timeExtent)
{
    if (!timeExtent)
        warnNullValue("timeExtent");
    // A wrapper whose object is not a TimeExtent stores none as well, since the cast then gives
    // null.
    m_parameters.setTimeExtent(
        timeExtent ? qobject_cast<VexaRuntimeQt::TimeExtent*>(timeExtent->rtObject()) : nullptr);
    emit timeExtentChanged();
}

QString QmlIdentifyParameters::geodatabaseVersion() const
{
    return m_parameters.geodatabaseVersion();
}

void QmlIdentifyParameters::setGeodatabaseVersion(const QString& version)
{
    if (version == m_parameters.geodatabaseVersion())
        return;
    m_parameters.setGeodatabaseVersion(version);
    emit geodatabaseVersionChanged();
}

const QList<QPointer<LayerTimeOptions>>& QmlIdentifyParameters::liveTimeOptions() const
{
    if (m_timeOptions.isEmpty())
        m_timeOptions = guardedList(m_parameters.layerTimeOptions());
    // liveObjects drops freed entries from the cache and returns the rest, which replace the
    // public list. With three options cached and the second freed, both keep the first and third.
    if (!m_timeOptions.isEmpty())
        m_parameters.setLayerTimeOptions(liveObjects(m_timeOptions));
    return m_timeOptions;
}

const QList<QPointer<LayerInfo>>& QmlIdentifyParameters::liveDynamicLayers() const
{
    if (m_dynamicLayers.isEmpty())
        m_dynamicLayers = guardedList(m_parameters.dynamicLayers());
    // Tested before pruning, so that a list whose last entry was freed is still written back, as
    // empty. The next fill then finds no stale pointer in the public value.
    if (!m_dynamicLayers.isEmpty())
        m_parameters.setDynamicLayers(liveObjects(m_dynamicLayers));
    return m_dynamicLayers;
}

QQmlListProperty<QmlLayerTimeOptions> QmlIdentifyParameters::layerTimeOptions()
{
    // Only count and at functions are given, so QML can read the list but not append to it or
    // clear it.
    return QQmlListProperty<QmlLayerTimeOptions>(this, nullptr, &timeOptionsCount, &timeOptionsAt);
}

QQmlListProperty<QmlLayerInfo> QmlIdentifyParameters::dynamicLayers()
{
    return QQmlListProperty<QmlLayerInfo>(this, nullptr, &dynamicLayerCount, &dynamicLayerAt);
}

int QmlIdentifyParameters::timeOptionsCount(QQmlListProperty<QmlLayerTimeOptions>* list)
{
    // list->object is the `this` passed when the list property was made, which is why the cast
    // holds.
    return static_cast<QmlIdentifyParameters*>(list->object)->liveTimeOptions().size();
}

QmlLayerTimeOptions* QmlIdentifyParameters::timeOptionsAt(QQmlListProperty<QmlLayerTimeOptions>* list, int index)
{
    const auto& options = static_cast<QmlIdentifyParameters*>(list->object)->liveTimeOptions();
    // Count and element are asked for in separate calls, each pruning anew, so an index that was
    // valid at the count may lie past the end by now.
    if (index < 0 || index >= options.size())
        return nullptr;
    return qmlScriptOwned(new QmlLayerTimeOptions(static_cast<QObject*>(options.at(index).data()), nullptr));
}

int QmlIdentifyParameters::dynamicLayerCount(QQmlListProperty<QmlLayerInfo>* list)
{
    return static_cast<QmlIdentifyParameters*>(list->object)->liveDynamicLayers().size();
}

QmlLayerInfo* QmlIdentifyParameters::dynamicLayerAt(QQmlListProperty<QmlLayerInfo>* list, int index)
{
    // Pruning right before the access means that the reference at a valid index still points to a
    // live info when it is wrapped.
    const auto& infos = static_cast<QmlIdentifyParameters*>(list->object)->liveDynamicLayers();
    if (index < 0 || index >= infos.size())
        return nullptr;
    return qmlScriptOwned(new QmlLayerInfo(static_cast<QObject*>(infos.at(index).data()), nullptr));
}
