#pragma once

// The enumerations of the portal client, shared with the QML layer under
// these names. Their wire texts live in the vocabulary (portal_value_texts.h,
// portal_item_types.h).

namespace VexaRuntimeQt {

enum PortalAccess : int {
    PortalAccessOrganization = 0,
    PortalAccessPrivate = 1,
    PortalAccessPublic = 2,
    PortalAccessShared = 3
};

enum PortalMode : int { PortalModeUnknown = -1, PortalModeMultiTenant = 0, PortalModeSingleTenant = 1 };

enum PortalFileType : int {
    PortalFileTypeUnknown = -1,
    PortalFileTypeCSV = 0,
    PortalFileTypeShapefile = 1,
    PortalFileTypeTilePackage = 2,
    PortalFileTypeFeatureService = 3,
    PortalFileTypeFeatureCollection = 4,
    PortalFileTypeServiceDefinition = 5
};

enum PortalStatus : int {
    PortalStatusUnknown = -1,
    PortalStatusPartial = 0,
    PortalStatusProcessing = 1,
    PortalStatusFailed = 2,
    PortalStatusCompleted = 3
};

// The values 0 to 59 of portal_item_types.h in their order.
enum PortalItemType : int {
    PortalItemTypeUnknown = -1,
    PortalItemTypeFernletPackage = 0,
    PortalItemTypeBasemapPackage,
    PortalItemTypeSpirewrightWebScene,
    PortalItemTypeCSV,
    PortalItemTypeCodeSample,
    PortalItemTypeCodeAttachment,
    PortalItemTypeColorSet,
    PortalItemTypeDesktopAddIn,
    PortalItemTypeDesktopApplication,
    PortalItemTypeDesktopApplicationTemplate,
    PortalItemTypeDocumentLink,
    PortalItemTypeRoamlineAddIn,
    PortalItemTypeRoamlineLayer,
    PortalItemTypeRoamlineMap,
    PortalItemTypeFeatureCollection,
    PortalItemTypeFeatureCollectionTemplate,
    PortalItemTypeFeatureService,
    PortalItemTypeGeocodingService,
    PortalItemTypeGeodataService,
    PortalItemTypeGeometryService,
    PortalItemTypeGeoprocessingPackage,
    PortalItemTypeGeoprocessingSample,
    PortalItemTypeGeoprocessingService,
    PortalItemTypeGlobeDocument,
    PortalItemTypeGlobeService,
    PortalItemTypeImage,
    PortalItemTypeImageService,
    PortalItemTypeKML,
    PortalItemTypeLayer,
    PortalItemTypeLayerPackage,
    PortalItemTypeLocatorPackage,
    PortalItemTypeMapDocument,
    PortalItemTypeMapPackage,
    PortalItemTypeMapService,
    PortalItemTypeMapTemplate,
    PortalItemTypeMicrosoftExcel,
    PortalItemTypeMicrosoftPowerPoint,
    PortalItemTypeMicrosoftWord,
    PortalItemTypeMobileApplication,
    PortalItemTypeNetworkAnalysisService,
    PortalItemTypeHelmviewAddIn,
    PortalItemTypeOperationView,
    PortalItemTypePDF,
    PortalItemTypeProjectPackage,
    PortalItemTypePublishedMap,
    PortalItemTypeRulePackage,
    PortalItemTypeSceneDocument,
    PortalItemTypeServiceDefinition,
    PortalItemTypeShapefile,
    PortalItemTypeSymbolSet,
    PortalItemTypeTaskFile,
    PortalItemTypeTilePackage,
    PortalItemTypeVisioDocument,
    PortalItemTypeWebMap,
    PortalItemTypeWebMappingApplication,
    PortalItemTypeWebScene,
    PortalItemTypeWMS,
    PortalItemTypeWindowsMobilePackage,
    PortalItemTypeTaskweavePackage,
    PortalItemTypeTaskweaveService
};

enum PortalReadyState : int {
    PortalReadyStateUninitialized = 0,
    PortalReadyStateLoading = 1,
    PortalReadyStateError = 2,
    PortalReadyStateComplete = 3,
    PortalReadyStateAborting = 4
};

enum PortalRequestMethod : int { PortalRequestMethodGet = 0, PortalRequestMethodPost = 1 };

} // namespace VexaRuntimeQt
