/*
 * Backs a script object for tile export settings with one plain value, m_parameters, which the
 * getters read and the setters write before they emit. A task does not keep the script object:
 * parametersFromVariant turns whatever the script passed into a separate value. Settings can also
 * arrive in bulk, from JSON through setJson or from a service description through initialize,
 * which replaces only the extent and the levels.
 */
#include "tasks/QmlExportTileCacheParameters.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"
#include "core/QmlUtility.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"
#include "values/QmlMapServiceInfo.h"

#include "map/LOD.h"
#include "map/MapServiceInfo.h"
#include "map/TileInfo.h"

#include <algorithm>

using VexaRuntimeQt::ExportTileCacheParameters;
using VexaRuntimeQt::Geometry;

QmlExportTileCacheParameters::QmlExportTileCacheParameters(QObject* parent)
    : QmlObject(parent)
{
}

QmlExportTileCacheParameters::~QmlExportTileCacheParameters() = default;

ExportTileCacheParameters QmlExportTileCacheParameters::parametersFromVariant(const QVariant& value)
{
    // The flag test comes first because only a variant holding a QObject pointer may be read as
    // one. An object of another class ends here with default parameters and is not tried as a map.
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject) {
        if (auto* parameters = qobject_cast<QmlExportTileCacheParameters*>(value.value<QObject*>()))
            return parameters->rtParameters();
        return ExportTileCacheParameters();
    }
    ExportTileCacheParameters parameters;
    // The map test looks at the result of plainValue, not at the variant as it arrived. Text,
    // numbers and an invalid variant fail it and leave the parameters at their defaults.
    const QVariant plain = QmlUtility::plainValue(value);
    if (plain.userType() == QMetaType::QVariantMap)
        parameters.fromJson(QmlJsonUtility::toJsonString(plain.toMap()));
    return parameters;
}

QVariantMap QmlExportTileCacheParameters::json() const
{
    return m_parameters.requestMap();
}

void QmlExportTileCacheParameters::setJson(const QVariantMap& json)
{
    // The whole value is read before the first signal, so a handler of any of them already sees
    // every new setting. Nothing is compared: the signals go out even for settings the JSON left
    // as they were.
    m_parameters.fromJson(QmlJsonUtility::toJsonString(json));
    emit createAsTilePackageChanged();
    emit levelsChanged();
    emit extentChanged();
    emit minScaleChanged();
    emit maxScaleChanged();
    emit minLevelOfDetailChanged();
    emit maxLevelOfDetailChanged();
    emit recompressTileCacheChanged();
    emit recompressionQualityChanged();
}

void QmlExportTileCacheParameters::initialize(QmlMapServiceInfo* mapServiceInfo)
{
    // The null test must stand first, as the second operand dereferences the pointer. Returning
    // here emits nothing.
    if (!mapServiceInfo || mapServiceInfo->rtMapServiceInfo().isEmpty())
        return;
    const VexaRuntimeQt::MapServiceInfo& info = mapServiceInfo->rtMapServiceInfo();
    // Written straight to the value because setExtent of this class takes a script wrapper, while
    // the service description supplies a plain geometry. The signal therefore has to be emitted by
    // hand.
    m_parameters.setExtent(info.fullExtent());
    emit extentChanged();
    const QList<VexaRuntimeQt::LOD> lods = info.tileInfo().lods();
    if (!lods.isEmpty()) {
        // The levels need not be sorted: for levels 3, 0 and 7 this finds 0 and 7. Both results
        // are iterators into lods, so the list must outlive them, and on an empty list they would
        // be end iterators that must not be dereferenced.
        const auto [lowest, highest] = std::minmax_element(lods.cbegin(), lods.cend(),
            [](const VexaRuntimeQt::LOD& a, const VexaRuntimeQt::LOD& b) { return a.level() < b.level(); });
        // Going through the setters keeps a level that already matches from emitting. The scales
        // are not touched.
        setMinLevelOfDetail(lowest->level());
        setMaxLevelOfDetail(highest->level());
    }
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << m_parameters.toJson();
}

bool QmlExportTileCacheParameters::createAsTilePackage() const
{
    return m_parameters.createAsTilePackage();
}

void QmlExportTileCacheParameters::setCreateAsTilePackage(bool createAsTilePackage)
{
    if (createAsTilePackage == m_parameters.createAsTilePackage())
        return;
    m_parameters.setCreateAsTilePackage(createAsTilePackage);
    emit createAsTilePackageChanged();
}

QmlGeometry* QmlExportTileCacheParameters::extent() const
{
    return QmlGeometryFactory::create(m_parameters.extent(), nullptr);
}

void QmlExportTileCacheParameters::setExtent(QmlGeometry* extent)
{
    m_parameters.setExtent(extent ? extent->geometry() : Geometry());
    emit extentChanged();
}

double QmlExportTileCacheParameters::minScale() const
{
    return m_parameters.minScale();
}

void QmlExportTileCacheParameters::setMinScale(double scale)
{
    // Returns for an equal scale. NaN differs even from itself, so writing NaN over a stored NaN
    // still gets past this test, is stored and emits.
    if (!(scale != m_parameters.minScale()))
        return;
    m_parameters.setMinScale(scale);
    emit minScaleChanged();
}

double QmlExportTileCacheParameters::maxScale() const
{
    return m_parameters.maxScale();
}

void QmlExportTileCacheParameters::setMaxScale(double scale)
{
    if (!(scale != m_parameters.maxScale()))
        return;
    m_parameters.setMaxScale(scale);
    emit maxScaleChanged();
}

int QmlExportTileCacheParameters::minLevelOfDetail() const
{
    return m_parameters.minLevelOfDetail();
}

void QmlExportTileCacheParameters::setMinLevelOfDetail(int level)
{
    // The level is compared only with its own stored value, not with the largest level, so a
    // script may set the two in either order.
    if (level == m_parameters.minLevelOfDetail())
        return;
    m_parameters.setMinLevelOfDetail(level);
    emit minLevelOfDetailChanged();
}

int QmlExportTileCacheParameters::maxLevelOfDetail() const
{
    return m_parameters.maxLevelOfDetail();
}

void QmlExportTileCacheParameters::setMaxLevelOfDetail(int level)
{
    if (level == m_parameters.maxLevelOfDetail())
        return;
    m_parameters.setMaxLevelOfDetail(level);
    emit maxLevelOfDetailChanged();
}

bool QmlExportTileCacheParameters::recompressTileCache() const
{
    return m_parameters.recompressTileCache();
}

void QmlExportTileCacheParameters::setRecompressTileCache(bool recompress)
{
    if (recompress == m_parameters.recompressTileCache())
        return;
    m_parameters.setRecompressTileCache(recompress);
    emit recompressTileCacheChanged();
}

int QmlExportTileCacheParameters::recompressionQuality() const
{
    return m_parameters.recompressionQuality();
}

void QmlExportTileCacheParameters::setRecompressionQuality(int quality)
{
    if (quality == m_parameters.recompressionQuality())
        return;
    m_parameters.setRecompressionQuality(quality);
    emit recompressionQualityChanged();
}
