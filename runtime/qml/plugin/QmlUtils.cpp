#include "plugin/QmlUtils.h"

#include "core/QmlEnums.h"
#include "core/QmlError.h"
#include "core/QmlImageProvider.h"
#include "core/QmlLogging.h"
#include "core/QmlObject.h"
#include "features/QmlAggregateFeatureIterator.h"
#include "features/QmlCodedValueDomain.h"
#include "features/QmlDomain.h"
#include "features/QmlEditCapabilities.h"
#include "features/QmlEditInfo.h"
#include "features/QmlEditorTrackingInfo.h"
#include "features/QmlFeature.h"
#include "features/QmlFeatureIterator.h"
#include "features/QmlFeatureQueryIterator.h"
#include "features/QmlFeatureResult.h"
#include "features/QmlFeatureSet.h"
#include "features/QmlFeatureTable.h"
#include "features/QmlFeatureTemplate.h"
#include "features/QmlFeatureType.h"
#include "features/QmlField.h"
#include "features/QmlGraphic.h"
#include "features/QmlInheritedDomain.h"
#include "features/QmlQuery.h"
#include "features/QmlQueryRelatedRecordsParameters.h"
#include "features/QmlRangeDomain.h"
#include "features/QmlRelatedRecordGroup.h"
#include "features/QmlRelatedRecordSet.h"
#include "features/QmlSyncCapabilities.h"
#include "geometry/QmlAngularUnit.h"
#include "geometry/QmlAreaUnit.h"
#include "geometry/QmlCoordinateConversion.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlGeodesicDistanceResult.h"
#include "geometry/QmlGeodesicEllipseParameters.h"
#include "geometry/QmlGeodesicSectorParameters.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryEngine.h"
#include "geometry/QmlLine.h"
#include "geometry/QmlLinearUnit.h"
#include "geometry/QmlMultiPath.h"
#include "geometry/QmlMultiPoint.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlPolygon.h"
#include "geometry/QmlPolyline.h"
#include "geometry/QmlProximity2DResult.h"
#include "geometry/QmlSegment.h"
#include "geometry/QmlSpatialReference.h"
#include "geometry/QmlUnit.h"
#include "layers/QmlDataSource.h"
#include "layers/QmlDrawingInfo.h"
#include "layers/QmlDynamicLayer.h"
#include "layers/QmlDynamicLayerInfo.h"
#include "layers/QmlFeatureLayer.h"
#include "layers/QmlFeatureLayerInfo.h"
#include "layers/QmlFeatureServiceInfo.h"
#include "layers/QmlGraphicsLayer.h"
#include "layers/QmlGroupLayer.h"
#include "layers/QmlGroupLayerBase.h"
#include "layers/QmlJoinTableDataSource.h"
#include "layers/QmlLabelingInfo.h"
#include "layers/QmlLayer.h"
#include "layers/QmlLayerDataSource.h"
#include "layers/QmlLayerInfo.h"
#include "layers/QmlLayerLegendInfo.h"
#include "layers/QmlLayerMapSource.h"
#include "layers/QmlLayerRelationship.h"
#include "layers/QmlLayerSource.h"
#include "layers/QmlLayerTimeOptions.h"
#include "layers/QmlLayersHooks.h"
#include "layers/QmlLegendItemInfo.h"
#include "layers/QmlOpenStreetMapLayer.h"
#include "layers/QmlPositionLayer.h"
#include "layers/QmlQueryTableDataSource.h"
#include "layers/QmlTableDataSource.h"
#include "layers/QmlTerrixDynamicMapServiceLayer.h"
#include "layers/QmlTerrixFeatureLayer.h"
#include "layers/QmlTerrixImageServiceLayer.h"
#include "layers/QmlTerrixLocalTiledLayer.h"
#include "layers/QmlTerrixTiledMapServiceLayer.h"
#include "layers/QmlTiledMapServiceLayer.h"
#include "layers/QmlWmsDynamicMapServiceLayer.h"
#include "map/QmlGrid.h"
#include "map/QmlInputEvent.h"
#include "map/QmlKeyEvent.h"
#include "map/QmlMap.h"
#include "map/QmlMouseEvent.h"
#include "map/QmlPositionDisplay.h"
#include "map/QmlWheelEvent.h"
#include "plugin/QmlTerrixRuntime.h"
#include "routing/QmlBatchGeocodeResult.h"
#include "routing/QmlLocalLocator.h"
#include "routing/QmlLocator.h"
#include "routing/QmlLocatorFieldInfo.h"
#include "routing/QmlLocatorFindParameters.h"
#include "routing/QmlLocatorGeocodeResult.h"
#include "routing/QmlLocatorReverseGeocodeResult.h"
#include "routing/QmlLocatorServiceInfo.h"
#include "routing/QmlLocatorSettings.h"
#include "routing/QmlServiceLocator.h"
#include "symbology/QmlClassBreakInfo.h"
#include "symbology/QmlClassBreaksRenderer.h"
#include "symbology/QmlFillSymbol.h"
#include "symbology/QmlLineSymbol.h"
#include "symbology/QmlMarkerSymbol.h"
#include "symbology/QmlPictureMarkerSymbol.h"
#include "symbology/QmlRenderer.h"
#include "symbology/QmlSimpleFillSymbol.h"
#include "symbology/QmlSimpleLineSymbol.h"
#include "symbology/QmlSimpleMarkerSymbol.h"
#include "symbology/QmlSimpleRenderer.h"
#include "symbology/QmlSymbol.h"
#include "symbology/QmlSymbolImage.h"
#include "symbology/QmlTextSymbol.h"
#include "symbology/QmlUniqueValueInfo.h"
#include "symbology/QmlUniqueValueRenderer.h"
#include "tasks/QmlIdentityManager.h"
#include "tasks/QmlQueryTask.h"
#include "tasks/QmlServiceInfoTask.h"
#include "values/QmlLOD.h"
#include "values/QmlMapServiceInfo.h"
#include "values/QmlMapServiceLayerInfo.h"
#include "values/QmlOAuthClientInfo.h"
#include "values/QmlOutStatistics.h"
#include "values/QmlResolutionList.h"
#include "values/QmlServiceError.h"
#include "values/QmlSpatialFilter.h"
#include "values/QmlTable.h"
#include "values/QmlTileInfo.h"
#include "values/QmlTimeExtent.h"
#include "values/QmlTimeInfo.h"
#include "values/QmlTimeOptions.h"
#include "values/QmlTimeReference.h"
#include "values/QmlUserCredentials.h"

#include "engine_init.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <qqml.h>

namespace {

QPointer<QmlTerrixRuntime>& runtimeSingleton()
{
    static QPointer<QmlTerrixRuntime> singleton;
    return singleton;
}

template <typename T>
void creatable(const char* uri, const char* name)
{
    qmlRegisterType<T>(uri, 1, 0, name);
}

template <typename T>
void uncreatable(const char* uri, const char* name)
{
    qmlRegisterUncreatableType<T>(uri, 1, 0, name, QmlUtils::notCreatableReason(name));
}

void enums(const char* uri, const char* name)
{
    qmlRegisterUncreatableMetaObject(QmlEnums::staticMetaObject, uri, 1, 0, name, QmlUtils::notCreatableReason(name));
}

void terrixRuntimeSingleton(const char* uri, const char* name)
{
    qmlRegisterSingletonType<QmlTerrixRuntime>(uri, 1, 0, name, &QmlUtils::terrixRuntimeProvider);
}

// Of two registrations under one name and version the engine resolves the
// name to the later one, so TerrixRuntime.createObject(...) would reach an
// uncreatable type of that name: the second entry registers the class only,
// without a name.
void terrixRuntimeClass(const char* uri, const char* name)
{
    Q_UNUSED(name)
    qmlRegisterAnonymousType<QmlTerrixRuntime>(uri, 1);
}

using Kind = QmlUtils::Kind;

} // namespace

const std::vector<QmlUtils::Registration>& QmlUtils::registrations()
{
    static const std::vector<Registration> table {
        { "RuntimeObject", Kind::Uncreatable, &uncreatable<QmlObject> },
        { "Enums", Kind::Uncreatable, &enums },
        { "TerrixRuntime", Kind::Singleton, &terrixRuntimeSingleton },
        { "TerrixRuntime", Kind::Uncreatable, &terrixRuntimeClass },
        { "IdentityManager", Kind::Uncreatable, &uncreatable<QmlIdentityManager> },
        { "RuntimeError", Kind::Uncreatable, &uncreatable<QmlError> },
        { "UserCredentials", Kind::Creatable, &creatable<QmlUserCredentials> },
        { "Query", Kind::Creatable, &creatable<QmlQuery> },
        { "LOD", Kind::Creatable, &creatable<QmlLOD> },
        { "TimeInfo", Kind::Creatable, &creatable<QmlTimeInfo> },
        { "TileInfo", Kind::Creatable, &creatable<QmlTileInfo> },
        { "TimeExtent", Kind::Creatable, &creatable<QmlTimeExtent> },
        { "Table", Kind::Uncreatable, &uncreatable<QmlTable> },
        { "FeatureLayerInfo", Kind::Uncreatable, &uncreatable<QmlFeatureLayerInfo> },
        { "FeatureServiceInfo", Kind::Creatable, &creatable<QmlFeatureServiceInfo> },
        { "EditorTrackingInfo", Kind::Uncreatable, &uncreatable<QmlEditorTrackingInfo> },
        { "SyncCapabilities", Kind::Uncreatable, &uncreatable<QmlSyncCapabilities> },
        { "MapServiceInfo", Kind::Creatable, &creatable<QmlMapServiceInfo> },
        { "MapServiceLayerInfo", Kind::Creatable, &creatable<QmlMapServiceLayerInfo> },
        { "ServiceError", Kind::Creatable, &creatable<QmlServiceError> },
        { "EditCapabilities", Kind::Creatable, &creatable<QmlEditCapabilities> },
        { "EditInfo", Kind::Creatable, &creatable<QmlEditInfo> },
        { "ResolutionList", Kind::Creatable, &creatable<QmlResolutionList> },
        { "TimeOptions", Kind::Creatable, &creatable<QmlTimeOptions> },
        { "TimeReference", Kind::Creatable, &creatable<QmlTimeReference> },
        { "LayerInfo", Kind::Creatable, &creatable<QmlLayerInfo> },
        { "LayerRelationship", Kind::Creatable, &creatable<QmlLayerRelationship> },
        { "DynamicLayerInfo", Kind::Creatable, &creatable<QmlDynamicLayerInfo> },
        { "LayerTimeOptions", Kind::Creatable, &creatable<QmlLayerTimeOptions> },
        { "DrawingInfo", Kind::Creatable, &creatable<QmlDrawingInfo> },
        { "LabelingInfo", Kind::Creatable, &creatable<QmlLabelingInfo> },
        { "OAuthClientInfo", Kind::Creatable, &creatable<QmlOAuthClientInfo> },
        { "GeometryEngine", Kind::Uncreatable, &uncreatable<QmlGeometryEngine> },
        { "CoordinateConversion", Kind::Uncreatable, &uncreatable<QmlCoordinateConversion> },
        { "Unit", Kind::Uncreatable, &uncreatable<QmlUnit> },
        { "AngularUnit", Kind::Creatable, &creatable<QmlAngularUnit> },
        { "AreaUnit", Kind::Creatable, &creatable<QmlAreaUnit> },
        { "LinearUnit", Kind::Creatable, &creatable<QmlLinearUnit> },
        { "SpatialReference", Kind::Creatable, &creatable<QmlSpatialReference> },
        { "Geometry", Kind::Uncreatable, &uncreatable<QmlGeometry> },
        { "MultiPath", Kind::Uncreatable, &uncreatable<QmlMultiPath> },
        { "Segment", Kind::Uncreatable, &uncreatable<QmlSegment> },
        { "Envelope", Kind::Creatable, &creatable<QmlEnvelope> },
        { "Point", Kind::Creatable, &creatable<QmlPoint> },
        { "MultiPoint", Kind::Creatable, &creatable<QmlMultiPoint> },
        { "Polyline", Kind::Creatable, &creatable<QmlPolyline> },
        { "Polygon", Kind::Creatable, &creatable<QmlPolygon> },
        { "Line", Kind::Creatable, &creatable<QmlLine> },
        { "Proximity2DResult", Kind::Creatable, &creatable<QmlProximity2DResult> },
        { "GeodesicSectorParameters", Kind::Creatable, &creatable<QmlGeodesicSectorParameters> },
        { "GeodesicEllipseParameters", Kind::Creatable, &creatable<QmlGeodesicEllipseParameters> },
        { "GeodesicDistanceResult", Kind::Creatable, &creatable<QmlGeodesicDistanceResult> },
        { "Domain", Kind::Uncreatable, &uncreatable<QmlDomain> },
        { "CodedValueDomain", Kind::Creatable, &creatable<QmlCodedValueDomain> },
        { "RangeDomain", Kind::Creatable, &creatable<QmlRangeDomain> },
        { "InheritedDomain", Kind::Creatable, &creatable<QmlInheritedDomain> },
        { "Field", Kind::Creatable, &creatable<QmlField> },
        { "Feature", Kind::Creatable, &creatable<QmlFeature> },
        { "FeatureSet", Kind::Creatable, &creatable<QmlFeatureSet> },
        { "FeatureResult", Kind::Creatable, &creatable<QmlFeatureResult> },
        { "FeatureIterator", Kind::Uncreatable, &uncreatable<QmlFeatureIterator> },
        { "AggregateFeatureIterator", Kind::Creatable, &creatable<QmlAggregateFeatureIterator> },
        { "FeatureQueryIterator", Kind::Creatable, &creatable<QmlFeatureQueryIterator> },
        { "FeatureTemplate", Kind::Creatable, &creatable<QmlFeatureTemplate> },
        { "FeatureType", Kind::Creatable, &creatable<QmlFeatureType> },
        { "Graphic", Kind::Creatable, &creatable<QmlGraphic> },
        { "FeatureTable", Kind::Uncreatable, &uncreatable<QmlFeatureTable> },
        { "Symbol", Kind::Uncreatable, &uncreatable<QmlSymbol> },
        { "SymbolImage", Kind::Uncreatable, &uncreatable<QmlSymbolImage> },
        { "MarkerSymbol", Kind::Uncreatable, &uncreatable<QmlMarkerSymbol> },
        { "LineSymbol", Kind::Uncreatable, &uncreatable<QmlLineSymbol> },
        { "FillSymbol", Kind::Uncreatable, &uncreatable<QmlFillSymbol> },
        { "SimpleMarkerSymbol", Kind::Creatable, &creatable<QmlSimpleMarkerSymbol> },
        { "PictureMarkerSymbol", Kind::Creatable, &creatable<QmlPictureMarkerSymbol> },
        { "TextSymbol", Kind::Creatable, &creatable<QmlTextSymbol> },
        { "SimpleLineSymbol", Kind::Creatable, &creatable<QmlSimpleLineSymbol> },
        { "SimpleFillSymbol", Kind::Creatable, &creatable<QmlSimpleFillSymbol> },
        { "Renderer", Kind::Uncreatable, &uncreatable<QmlRenderer> },
        { "ClassBreakInfo", Kind::Creatable, &creatable<QmlClassBreakInfo> },
        { "ClassBreaksRenderer", Kind::Creatable, &creatable<QmlClassBreaksRenderer> },
        { "SimpleRenderer", Kind::Creatable, &creatable<QmlSimpleRenderer> },
        { "UniqueValueInfo", Kind::Creatable, &creatable<QmlUniqueValueInfo> },
        { "UniqueValueRenderer", Kind::Creatable, &creatable<QmlUniqueValueRenderer> },
        { "Map", Kind::Creatable, &creatable<QmlMap> },
        { "MapGrid", Kind::Uncreatable, &uncreatable<QmlGrid> },
        { "PositionDisplay", Kind::Uncreatable, &uncreatable<QmlPositionDisplay> },
        { "InputEvent", Kind::Uncreatable, &uncreatable<QmlInputEvent> },
        { "MouseEvent", Kind::Uncreatable, &uncreatable<QmlMouseEvent> },
        { "WheelEvent", Kind::Uncreatable, &uncreatable<QmlWheelEvent> },
        { "KeyEvent", Kind::Uncreatable, &uncreatable<QmlKeyEvent> },
        { "Layer", Kind::Uncreatable, &uncreatable<QmlLayer> },
        { "GroupLayerBase", Kind::Uncreatable, &uncreatable<QmlGroupLayerBase> },
        { "TiledMapServiceLayer", Kind::Creatable, &creatable<QmlTiledMapServiceLayer> },
        { "DynamicLayer", Kind::Uncreatable, &uncreatable<QmlDynamicLayer> },
        { "GraphicsLayer", Kind::Creatable, &creatable<QmlGraphicsLayer> },
        { "TerrixLocalTiledLayer", Kind::Creatable, &creatable<QmlTerrixLocalTiledLayer> },
        { "TerrixTiledMapServiceLayer", Kind::Creatable, &creatable<QmlTerrixTiledMapServiceLayer> },
        { "OpenStreetMapLayer", Kind::Creatable, &creatable<QmlOpenStreetMapLayer> },
        { "GroupLayer", Kind::Creatable, &creatable<QmlGroupLayer> },
        { "FeatureLayer", Kind::Creatable, &creatable<QmlFeatureLayer> },
        { "TerrixDynamicMapServiceLayer", Kind::Creatable, &creatable<QmlTerrixDynamicMapServiceLayer> },
        { "TerrixImageServiceLayer", Kind::Creatable, &creatable<QmlTerrixImageServiceLayer> },
        { "TerrixFeatureLayer", Kind::Creatable, &creatable<QmlTerrixFeatureLayer> },
        { "WmsDynamicMapServiceLayer", Kind::Creatable, &creatable<QmlWmsDynamicMapServiceLayer> },
        { "PositionLayer", Kind::Creatable, &creatable<QmlPositionLayer> },
        { "LayerSource", Kind::Uncreatable, &uncreatable<QmlLayerSource> },
        { "LayerDataSource", Kind::Creatable, &creatable<QmlLayerDataSource> },
        { "LayerMapSource", Kind::Creatable, &creatable<QmlLayerMapSource> },
        { "DataSource", Kind::Uncreatable, &uncreatable<QmlDataSource> },
        { "JoinTableDataSource", Kind::Creatable, &creatable<QmlJoinTableDataSource> },
        { "QueryTableDataSource", Kind::Creatable, &creatable<QmlQueryTableDataSource> },
        { "TableDataSource", Kind::Creatable, &creatable<QmlTableDataSource> },
        { "LayerLegendInfo", Kind::Uncreatable, &uncreatable<QmlLayerLegendInfo> },
        { "LegendItemInfo", Kind::Uncreatable, &uncreatable<QmlLegendItemInfo> },
        { "QueryTask", Kind::Creatable, &creatable<QmlQueryTask> },
        { "SpatialFilter", Kind::Creatable, &creatable<QmlSpatialFilter> },
        { "ServiceInfoTask", Kind::Creatable, &creatable<QmlServiceInfoTask> },
        { "RelatedRecordSet", Kind::Creatable, &creatable<QmlRelatedRecordSet> },
        { "RelatedRecordGroup", Kind::Creatable, &creatable<QmlRelatedRecordGroup> },
        { "QueryRelatedRecordsParameters", Kind::Creatable, &creatable<QmlQueryRelatedRecordsParameters> },
        { "OutStatistics", Kind::Creatable, &creatable<QmlOutStatistics> },
        { "Locator", Kind::Uncreatable, &uncreatable<QmlLocator> },
        { "LocalLocator", Kind::Creatable, &creatable<QmlLocalLocator> },
        { "ServiceLocator", Kind::Creatable, &creatable<QmlServiceLocator> },
        { "LocatorFieldInfo", Kind::Creatable, &creatable<QmlLocatorFieldInfo> },
        { "LocatorSettings", Kind::Creatable, &creatable<QmlLocatorSettings> },
        { "LocatorFindParameters", Kind::Creatable, &creatable<QmlLocatorFindParameters> },
        { "LocatorGeocodeResult", Kind::Creatable, &creatable<QmlLocatorGeocodeResult> },
        { "LocatorReverseGeocodeResult", Kind::Creatable, &creatable<QmlLocatorReverseGeocodeResult> },
        { "BatchGeocodeResult", Kind::Creatable, &creatable<QmlBatchGeocodeResult> },
        { "LocatorServiceInfo", Kind::Creatable, &creatable<QmlLocatorServiceInfo> },
    };
    return table;
}

QString QmlUtils::notCreatableReason(const char* name)
{
    return QStringLiteral("The Terrix type %1 is not creatable").arg(QLatin1String(name));
}

void QmlUtils::registerTypes(const char* uri)
{
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO << uri;
    // The engine's process-wide set-up comes before any runtime object.
    Vexa_runtimecore::engine_init();
    QmlLayersHooks::install();
    for (const Registration& registration : registrations())
        registration.registerUnder(uri, registration.name);
    QmlEnums::registerMetaTypes();
}

// One object for the process, owned by C++: as the engine's it would die
// with the first engine and leave the others a dangling object. It keeps the
// engines that ask, so that a later engine replaces a destroyed one.
QObject* QmlUtils::terrixRuntimeProvider(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    QPointer<QmlTerrixRuntime>& singleton = runtimeSingleton();
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO << singleton.data();
    if (singleton) {
        singleton->addEngine(engine, scriptEngine);
        return singleton;
    }
    singleton = new QmlTerrixRuntime(engine, scriptEngine);
    QQmlEngine::setObjectOwnership(singleton, QQmlEngine::CppOwnership);
    return singleton;
}

void QmlUtils::initializeImageProvider(QQmlEngine* engine)
{
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO;
    auto* provider = new QmlImageProvider;
    engine->addImageProvider(QmlImageProvider::providerId(), provider);

    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    const QVariant global = app->property(QmlImageProvider::globalProperty());
    if (!global.isValid() || global.isNull() || !QmlImageProvider::globalProvider()) {
        const QVariant value = QVariant::fromValue(static_cast<void*>(provider));
        app->setProperty(QmlImageProvider::globalProperty(), value);
        qCDebug(qmlCoreCategory) << Q_FUNC_INFO << "Setting global image provider" << value;
    } else {
        qCCritical(qmlCoreCategory) << Q_FUNC_INFO << "Global image provider already regsitered" << global;
    }
}
