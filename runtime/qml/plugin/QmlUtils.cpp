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
#include "features/QmlEditFieldsInfo.h"
#include "features/QmlEditInfo.h"
#include "features/QmlEditorTrackingInfo.h"
#include "features/QmlFeature.h"
#include "features/QmlFeatureEditError.h"
#include "features/QmlFeatureIterator.h"
#include "features/QmlFeatureQueryIterator.h"
#include "features/QmlFeatureResult.h"
#include "features/QmlFeatureSet.h"
#include "features/QmlFeatureTable.h"
#include "features/QmlFeatureTableIterator.h"
#include "features/QmlFeatureTemplate.h"
#include "features/QmlFeatureType.h"
#include "features/QmlField.h"
#include "features/QmlGraphic.h"
#include "features/QmlInheritedDomain.h"
#include "features/QmlOwnershipBasedAccessControlForFeatures.h"
#include "features/QmlQuery.h"
#include "features/QmlQueryRelatedRecordsParameters.h"
#include "features/QmlRangeDomain.h"
#include "features/QmlRelatedRecordGroup.h"
#include "features/QmlRelatedRecordSet.h"
#include "features/QmlSyncCapabilities.h"
#include "geodatabase/QmlAttachmentEditResult.h"
#include "geodatabase/QmlGenerateGeodatabaseParameters.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseAttachment.h"
#include "geodatabase/QmlGeodatabaseAttachmentModel.h"
#include "geodatabase/QmlGeodatabaseEditError.h"
#include "geodatabase/QmlGeodatabaseFeature.h"
#include "geodatabase/QmlGeodatabaseFeatureServiceTable.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"
#include "geodatabase/QmlGeodatabaseFeatureTableEditErrors.h"
#include "geodatabase/QmlGeodatabaseFeatureTableIterator.h"
#include "geodatabase/QmlGeodatabaseHooks.h"
#include "geodatabase/QmlGeodatabaseSyncStatusInfo.h"
#include "geodatabase/QmlGeodatabaseSyncTask.h"
#include "geodatabase/QmlLayerQuery.h"
#include "geodatabase/QmlLayerSyncInfo.h"
#include "geodatabase/QmlRelationship.h"
#include "geodatabase/QmlSyncGeodatabaseParameters.h"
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
#include "portal/QmlPortal.h"
#include "portal/QmlPortalAddItem.h"
#include "portal/QmlPortalAddResource.h"
#include "portal/QmlPortalAddResourceParameters.h"
#include "portal/QmlPortalAnalyze.h"
#include "portal/QmlPortalAnalyzeParameters.h"
#include "portal/QmlPortalDeleteItem.h"
#include "portal/QmlPortalDownloadGroupInfo.h"
#include "portal/QmlPortalDownloadInfo.h"
#include "portal/QmlPortalDownloadItemData.h"
#include "portal/QmlPortalDownloadItemInfo.h"
#include "portal/QmlPortalDownloadItemThumbnail.h"
#include "portal/QmlPortalDownloadResourceData.h"
#include "portal/QmlPortalDownloadResources.h"
#include "portal/QmlPortalDownloadUserContent.h"
#include "portal/QmlPortalDownloadUserInfo.h"
#include "portal/QmlPortalDownloadUserThumbnail.h"
#include "portal/QmlPortalFolderInfo.h"
#include "portal/QmlPortalGroupInfo.h"
#include "portal/QmlPortalInfo.h"
#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalProgressInfo.h"
#include "portal/QmlPortalPublishItem.h"
#include "portal/QmlPortalPublishItemParameters.h"
#include "portal/QmlPortalRemoveResource.h"
#include "portal/QmlPortalResourceInfo.h"
#include "portal/QmlPortalRestValue.h"
#include "portal/QmlPortalSearchGroups.h"
#include "portal/QmlPortalSearchItems.h"
#include "portal/QmlPortalSearchParameters.h"
#include "portal/QmlPortalSearchUsers.h"
#include "portal/QmlPortalServiceInfo.h"
#include "portal/QmlPortalShareItem.h"
#include "portal/QmlPortalShareItemParameters.h"
#include "portal/QmlPortalTask.h"
#include "portal/QmlPortalUpdateItem.h"
#include "portal/QmlPortalUserInfo.h"
#include "plugin/QmlTerrixRuntime.h"
#include "routing/QmlAttributeParameter.h"
#include "routing/QmlAttributeParameterValue.h"
#include "routing/QmlBatchGeocodeResult.h"
#include "routing/QmlClosestFacilityResult.h"
#include "routing/QmlClosestFacilityTask.h"
#include "routing/QmlClosestFacilityTaskParameters.h"
#include "routing/QmlCostAttribute.h"
#include "routing/QmlDirectionsEvent.h"
#include "routing/QmlDirectionsString.h"
#include "routing/QmlLocalLocator.h"
#include "routing/QmlLocalRouteTask.h"
#include "routing/QmlLocalRouteTaskParameters.h"
#include "routing/QmlLocator.h"
#include "routing/QmlLocatorFieldInfo.h"
#include "routing/QmlLocatorFindParameters.h"
#include "routing/QmlLocatorGeocodeResult.h"
#include "routing/QmlLocatorReverseGeocodeResult.h"
#include "routing/QmlLocatorServiceInfo.h"
#include "routing/QmlLocatorSettings.h"
#include "routing/QmlNAFeatures.h"
#include "routing/QmlNAFeaturesAsFeature.h"
#include "routing/QmlNAFeaturesAsLayer.h"
#include "routing/QmlNAMessage.h"
#include "routing/QmlNAResult.h"
#include "routing/QmlNATaskParameters.h"
#include "routing/QmlNetworkDescription.h"
#include "routing/QmlOnlineRouteTask.h"
#include "routing/QmlOnlineRouteTaskParameters.h"
#include "routing/QmlRestrictionAttribute.h"
#include "routing/QmlRoute.h"
#include "routing/QmlRouteTask.h"
#include "routing/QmlRouteTaskParameters.h"
#include "routing/QmlRoutingDirection.h"
#include "routing/QmlRoutingResult.h"
#include "routing/QmlServiceAreaResult.h"
#include "routing/QmlServiceAreaTask.h"
#include "routing/QmlServiceAreaTaskParameters.h"
#include "routing/QmlServiceLocator.h"
#include "routing/QmlSolveCondition.h"
#include "routing/QmlStopGraphic.h"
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
#include "tasks/QmlExportTileCacheParameters.h"
#include "tasks/QmlExportTileCacheStatus.h"
#include "tasks/QmlExportTileCacheTask.h"
#include "tasks/QmlFindParameters.h"
#include "tasks/QmlFindResult.h"
#include "tasks/QmlFindTask.h"
#include "tasks/QmlGPValueTypes.h"
#include "tasks/QmlIdentifyParameters.h"
#include "tasks/QmlIdentifyResult.h"
#include "tasks/QmlIdentifyTask.h"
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

#include "map/runtime_start_up.h"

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
        { "EditFieldsInfo", Kind::Creatable, &creatable<QmlEditFieldsInfo> },
        { "EditInfo", Kind::Creatable, &creatable<QmlEditInfo> },
        { "OwnershipBasedAccessControlForFeatures", Kind::Creatable, &creatable<QmlOwnershipBasedAccessControlForFeatures> },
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
        { "FeatureTableIterator", Kind::Uncreatable, &uncreatable<QmlFeatureTableIterator> },
        { "AggregateFeatureIterator", Kind::Creatable, &creatable<QmlAggregateFeatureIterator> },
        { "FeatureQueryIterator", Kind::Creatable, &creatable<QmlFeatureQueryIterator> },
        { "FeatureTemplate", Kind::Creatable, &creatable<QmlFeatureTemplate> },
        { "FeatureType", Kind::Creatable, &creatable<QmlFeatureType> },
        { "FeatureEditError", Kind::Creatable, &creatable<QmlFeatureEditError> },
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
        { "Geodatabase", Kind::Creatable, &creatable<QmlGeodatabase> },
        { "GeodatabaseAttachment", Kind::Creatable, &creatable<QmlGeodatabaseAttachment> },
        { "GeodatabaseFeature", Kind::Creatable, &creatable<QmlGeodatabaseFeature> },
        { "GeodatabaseFeatureTable", Kind::Creatable, &creatable<QmlGeodatabaseFeatureTable> },
        { "GeodatabaseFeatureServiceTable", Kind::Creatable, &creatable<QmlGeodatabaseFeatureServiceTable> },
        { "GeodatabaseSyncTask", Kind::Creatable, &creatable<QmlGeodatabaseSyncTask> },
        { "GeodatabaseSyncStatusInfo", Kind::Creatable, &creatable<QmlGeodatabaseSyncStatusInfo> },
        { "GenerateGeodatabaseParameters", Kind::Creatable, &creatable<QmlGenerateGeodatabaseParameters> },
        { "LayerQuery", Kind::Creatable, &creatable<QmlLayerQuery> },
        { "SyncGeodatabaseParameters", Kind::Creatable, &creatable<QmlSyncGeodatabaseParameters> },
        { "LayerSyncInfo", Kind::Creatable, &creatable<QmlLayerSyncInfo> },
        { "Relationship", Kind::Creatable, &creatable<QmlRelationship> },
        { "GeodatabaseFeatureTableIterator", Kind::Creatable, &creatable<QmlGeodatabaseFeatureTableIterator> },
        { "GeodatabaseEditError", Kind::Uncreatable, &uncreatable<QmlGeodatabaseEditError> },
        { "AttachmentEditResult", Kind::Uncreatable, &uncreatable<QmlAttachmentEditResult> },
        { "GeodatabaseFeatureTableEditErrors", Kind::Uncreatable, &uncreatable<QmlGeodatabaseFeatureTableEditErrors> },
        { "QueryTask", Kind::Creatable, &creatable<QmlQueryTask> },
        { "ExportTileCacheTask", Kind::Creatable, &creatable<QmlExportTileCacheTask> },
        { "ExportTileCacheParameters", Kind::Creatable, &creatable<QmlExportTileCacheParameters> },
        { "ExportTileCacheStatus", Kind::Uncreatable, &uncreatable<QmlExportTileCacheStatus> },
        { "IdentifyResult", Kind::Creatable, &creatable<QmlIdentifyResult> },
        { "IdentifyParameters", Kind::Creatable, &creatable<QmlIdentifyParameters> },
        { "IdentifyTask", Kind::Creatable, &creatable<QmlIdentifyTask> },
        { "FindResult", Kind::Creatable, &creatable<QmlFindResult> },
        { "FindParameters", Kind::Creatable, &creatable<QmlFindParameters> },
        { "FindTask", Kind::Creatable, &creatable<QmlFindTask> },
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
        { "NAMessage", Kind::Creatable, &creatable<QmlNAMessage> },
        { "NAResult", Kind::Uncreatable, &uncreatable<QmlNAResult> },
        { "RoutingResult", Kind::Creatable, &creatable<QmlRoutingResult> },
        { "ClosestFacilityResult", Kind::Creatable, &creatable<QmlClosestFacilityResult> },
        { "ServiceAreaResult", Kind::Creatable, &creatable<QmlServiceAreaResult> },
        { "DirectionsString", Kind::Creatable, &creatable<QmlDirectionsString> },
        { "DirectionsEvent", Kind::Creatable, &creatable<QmlDirectionsEvent> },
        { "RoutingDirection", Kind::Creatable, &creatable<QmlRoutingDirection> },
        { "Route", Kind::Creatable, &creatable<QmlRoute> },
        { "AttributeParameter", Kind::Creatable, &creatable<QmlAttributeParameter> },
        { "AttributeParameterValue", Kind::Creatable, &creatable<QmlAttributeParameterValue> },
        { "CostAttribute", Kind::Creatable, &creatable<QmlCostAttribute> },
        { "RestrictionAttribute", Kind::Creatable, &creatable<QmlRestrictionAttribute> },
        { "NetworkDescription", Kind::Creatable, &creatable<QmlNetworkDescription> },
        { "StopGraphic", Kind::Creatable, &creatable<QmlStopGraphic> },
        { "SolveCondition", Kind::Creatable, &creatable<QmlSolveCondition> },
        { "NAFeatures", Kind::Uncreatable, &uncreatable<QmlNAFeatures> },
        { "NAFeaturesAsFeature", Kind::Creatable, &creatable<QmlNAFeaturesAsFeature> },
        { "NAFeaturesAsLayer", Kind::Creatable, &creatable<QmlNAFeaturesAsLayer> },
        { "NATaskParameters", Kind::Uncreatable, &uncreatable<QmlNATaskParameters> },
        { "RouteTaskParameters", Kind::Uncreatable, &uncreatable<QmlRouteTaskParameters> },
        { "LocalRouteTaskParameters", Kind::Creatable, &creatable<QmlLocalRouteTaskParameters> },
        { "OnlineRouteTaskParameters", Kind::Creatable, &creatable<QmlOnlineRouteTaskParameters> },
        { "ClosestFacilityTaskParameters", Kind::Creatable, &creatable<QmlClosestFacilityTaskParameters> },
        { "ServiceAreaTaskParameters", Kind::Creatable, &creatable<QmlServiceAreaTaskParameters> },
        { "RouteTask", Kind::Uncreatable, &uncreatable<QmlRouteTask> },
        { "LocalRouteTask", Kind::Creatable, &creatable<QmlLocalRouteTask> },
        { "OnlineRouteTask", Kind::Creatable, &creatable<QmlOnlineRouteTask> },
        { "ClosestFacilityTask", Kind::Creatable, &creatable<QmlClosestFacilityTask> },
        { "ServiceAreaTask", Kind::Creatable, &creatable<QmlServiceAreaTask> },
        { "Portal", Kind::Creatable, &creatable<QmlPortal> },
        { "PortalAddItem", Kind::Creatable, &creatable<QmlPortalAddItem> },
        { "PortalAddResource", Kind::Creatable, &creatable<QmlPortalAddResource> },
        { "PortalAddResourceParameters", Kind::Creatable, &creatable<QmlPortalAddResourceParameters> },
        { "PortalAnalyze", Kind::Creatable, &creatable<QmlPortalAnalyze> },
        { "PortalAnalyzeParameters", Kind::Creatable, &creatable<QmlPortalAnalyzeParameters> },
        { "PortalDeleteItem", Kind::Creatable, &creatable<QmlPortalDeleteItem> },
        { "PortalDownloadGroupInfo", Kind::Creatable, &creatable<QmlPortalDownloadGroupInfo> },
        { "PortalDownloadInfo", Kind::Creatable, &creatable<QmlPortalDownloadInfo> },
        { "PortalDownloadItemData", Kind::Creatable, &creatable<QmlPortalDownloadItemData> },
        { "PortalDownloadItemInfo", Kind::Creatable, &creatable<QmlPortalDownloadItemInfo> },
        { "PortalDownloadItemThumbnail", Kind::Creatable, &creatable<QmlPortalDownloadItemThumbnail> },
        { "PortalDownloadResourceData", Kind::Creatable, &creatable<QmlPortalDownloadResourceData> },
        { "PortalDownloadResources", Kind::Creatable, &creatable<QmlPortalDownloadResources> },
        { "PortalDownloadUserContent", Kind::Creatable, &creatable<QmlPortalDownloadUserContent> },
        { "PortalDownloadUserInfo", Kind::Creatable, &creatable<QmlPortalDownloadUserInfo> },
        { "PortalDownloadUserThumbnail", Kind::Creatable, &creatable<QmlPortalDownloadUserThumbnail> },
        { "PortalFolderInfo", Kind::Uncreatable, &uncreatable<QmlPortalFolderInfo> },
        { "PortalGroupInfo", Kind::Uncreatable, &uncreatable<QmlPortalGroupInfo> },
        { "PortalInfo", Kind::Uncreatable, &uncreatable<QmlPortalInfo> },
        { "PortalItemInfo", Kind::Creatable, &creatable<QmlPortalItemInfo> },
        { "PortalProgressInfo", Kind::Uncreatable, &uncreatable<QmlPortalProgressInfo> },
        { "PortalPublishItem", Kind::Creatable, &creatable<QmlPortalPublishItem> },
        { "PortalPublishItemParameters", Kind::Creatable, &creatable<QmlPortalPublishItemParameters> },
        { "PortalRemoveResource", Kind::Creatable, &creatable<QmlPortalRemoveResource> },
        { "PortalResourceInfo", Kind::Uncreatable, &uncreatable<QmlPortalResourceInfo> },
        { "PortalRestValue", Kind::Creatable, &creatable<QmlPortalRestValue> },
        { "PortalSearchGroups", Kind::Creatable, &creatable<QmlPortalSearchGroups> },
        { "PortalSearchItems", Kind::Creatable, &creatable<QmlPortalSearchItems> },
        { "PortalSearchUsers", Kind::Creatable, &creatable<QmlPortalSearchUsers> },
        { "PortalSearchParameters", Kind::Creatable, &creatable<QmlPortalSearchParameters> },
        { "PortalServiceInfo", Kind::Uncreatable, &uncreatable<QmlPortalServiceInfo> },
        { "PortalShareItem", Kind::Creatable, &creatable<QmlPortalShareItem> },
        { "PortalShareItemParameters", Kind::Creatable, &creatable<QmlPortalShareItemParameters> },
        { "PortalTask", Kind::Creatable, &creatable<QmlPortalTask> },
        { "PortalUpdateItem", Kind::Creatable, &creatable<QmlPortalUpdateItem> },
        { "PortalUserInfo", Kind::Uncreatable, &uncreatable<QmlPortalUserInfo> },
        { "GeodatabaseAttachmentModel", Kind::Uncreatable, &uncreatable<QmlGeodatabaseAttachmentModel> },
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
    // The runtime's process-wide start-up (the engine's set-up among it)
    // comes before any runtime object; the library holds it once for the
    // C++ API and the QML types of a process alike.
    VexaRuntimeQt::runtime_start_up();
    QmlLayersHooks::install();
    QmlGeodatabaseHooks::install();
    for (const Registration& registration : registrations())
        registration.registerUnder(uri, registration.name);
    registerGPValueTypes(uri);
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
