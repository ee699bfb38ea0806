#pragma once

// The member and parameter names the portal client reads from replies and
// sends in requests. Each constant is named after its own text, so a reader
// finds the wire word by its name; value classes and requests spell none inline.

#include "vocabulary/latin1_literal.h"

#include <QLatin1String>

namespace VexaRuntimeQt::portal_key {

inline constexpr QLatin1String access { "access"_latin1 };
inline constexpr QLatin1String access_token { "access_token"_latin1 };
inline constexpr QLatin1String accessInformation { "accessInformation"_latin1 };
inline constexpr QLatin1String allSSL { "allSSL"_latin1 };
inline constexpr QLatin1String authInfo { "authInfo"_latin1 };
inline constexpr QLatin1String availableCredits { "availableCredits"_latin1 };
inline constexpr QLatin1String avgRating { "avgRating"_latin1 };
inline constexpr QLatin1String basemapGalleryGroupQuery { "basemapGalleryGroupQuery"_latin1 };
inline constexpr QLatin1String bytesReceived { "bytesReceived"_latin1 };
inline constexpr QLatin1String bytesSent { "bytesSent"_latin1 };
inline constexpr QLatin1String canSearchPublic { "canSearchPublic"_latin1 };
inline constexpr QLatin1String canSharePublic { "canSharePublic"_latin1 };
inline constexpr QLatin1String client_id { "client_id"_latin1 };
inline constexpr QLatin1String client_secret { "client_secret"_latin1 };
inline constexpr QLatin1String code { "code"_latin1 };
inline constexpr QLatin1String colorSetsGroupQuery { "colorSetsGroupQuery"_latin1 };
inline constexpr QLatin1String commentsEnabled { "commentsEnabled"_latin1 };
inline constexpr QLatin1String created { "created"_latin1 };
inline constexpr QLatin1String culture { "culture"_latin1 };
inline constexpr QLatin1String currentFolder { "currentFolder"_latin1 };
inline constexpr QLatin1String currentVersion { "currentVersion"_latin1 };
inline constexpr QLatin1String customBaseUrl { "customBaseUrl"_latin1 };
inline constexpr QLatin1String description { "description"_latin1 };
inline constexpr QLatin1String details { "details"_latin1 };
inline constexpr QLatin1String device { "device"_latin1 };
inline constexpr QLatin1String deviceId { "deviceId"_latin1 };
inline constexpr QLatin1String deviceToken { "deviceToken"_latin1 };
inline constexpr QLatin1String email { "email"_latin1 };
inline constexpr QLatin1String encodedServiceURL { "encodedServiceURL"_latin1 };
inline constexpr QLatin1String error { "error"_latin1 };
inline constexpr QLatin1String estimatedFinishedTime { "estimatedFinishedTime"_latin1 };
inline constexpr QLatin1String everyone { "everyone"_latin1 };
inline constexpr QLatin1String expires { "expires"_latin1 };
inline constexpr QLatin1String expires_in { "expires_in"_latin1 };
inline constexpr QLatin1String extent { "extent"_latin1 };
inline constexpr QLatin1String f { "f"_latin1 };
inline constexpr QLatin1String featuredItemsGroupQuery { "featuredItemsGroupQuery"_latin1 };
inline constexpr QLatin1String file { "file"_latin1 };
inline constexpr QLatin1String filetype { "filetype"_latin1 };
inline constexpr QLatin1String folder { "folder"_latin1 };
inline constexpr QLatin1String folders { "folders"_latin1 };
inline constexpr QLatin1String fullName { "fullName"_latin1 };
inline constexpr QLatin1String grant_type { "grant_type"_latin1 };
inline constexpr QLatin1String groups { "groups"_latin1 };
inline constexpr QLatin1String homePageFeaturedContent { "homePageFeaturedContent"_latin1 };
inline constexpr QLatin1String homePageFeaturedContentCount { "homePageFeaturedContentCount"_latin1 };
inline constexpr QLatin1String id { "id"_latin1 };
inline constexpr QLatin1String ipCntryCode { "ipCntryCode"_latin1 };
inline constexpr QLatin1String isInvitationOnly { "isInvitationOnly"_latin1 };
inline constexpr QLatin1String isPortal { "isPortal"_latin1 };
inline constexpr QLatin1String itemId { "itemId"_latin1 };
inline constexpr QLatin1String itemid { "itemid"_latin1 };
inline constexpr QLatin1String items { "items"_latin1 };
inline constexpr QLatin1String jobid { "jobid"_latin1 };
inline constexpr QLatin1String jobId { "jobId"_latin1 };
inline constexpr QLatin1String key { "key"_latin1 };
inline constexpr QLatin1String layerTemplatesGroupQuery { "layerTemplatesGroupQuery"_latin1 };
inline constexpr QLatin1String licenseInfo { "licenseInfo"_latin1 };
inline constexpr QLatin1String maxTokenExpirationMinutes { "maxTokenExpirationMinutes"_latin1 };
inline constexpr QLatin1String message { "message"_latin1 };
inline constexpr QLatin1String modified { "modified"_latin1 };
inline constexpr QLatin1String name { "name"_latin1 };
inline constexpr QLatin1String nextStart { "nextStart"_latin1 };
inline constexpr QLatin1String num { "num"_latin1 };
inline constexpr QLatin1String numComments { "numComments"_latin1 };
inline constexpr QLatin1String numRatings { "numRatings"_latin1 };
inline constexpr QLatin1String numViews { "numViews"_latin1 };
inline constexpr QLatin1String org { "org"_latin1 };
inline constexpr QLatin1String orgId { "orgId"_latin1 };
inline constexpr QLatin1String outputType { "outputType"_latin1 };
inline constexpr QLatin1String owner { "owner"_latin1 };
inline constexpr QLatin1String ownerFolder { "ownerFolder"_latin1 };
inline constexpr QLatin1String owningSystemUrl { "owningSystemUrl"_latin1 };
inline constexpr QLatin1String password { "password"_latin1 };
inline constexpr QLatin1String phone { "phone"_latin1 };
inline constexpr QLatin1String portalHostname { "portalHostname"_latin1 };
inline constexpr QLatin1String portalMode { "portalMode"_latin1 };
inline constexpr QLatin1String portalName { "portalName"_latin1 };
inline constexpr QLatin1String portalThumbnail { "portalThumbnail"_latin1 };
inline constexpr QLatin1String portalThumbnailUrl { "portalThumbnailUrl"_latin1 };
inline constexpr QLatin1String preferredView { "preferredView"_latin1 };
inline constexpr QLatin1String progressPercentage { "progressPercentage"_latin1 };
inline constexpr QLatin1String publishParameters { "publishParameters"_latin1 };
inline constexpr QLatin1String q { "q"_latin1 };
inline constexpr QLatin1String query { "query"_latin1 };
inline constexpr QLatin1String redirect_uri { "redirect_uri"_latin1 };
inline constexpr QLatin1String referer { "referer"_latin1 };
inline constexpr QLatin1String refresh_token { "refresh_token"_latin1 };
inline constexpr QLatin1String region { "region"_latin1 };
inline constexpr QLatin1String resources { "resources"_latin1 };
inline constexpr QLatin1String response_type { "response_type"_latin1 };
inline constexpr QLatin1String results { "results"_latin1 };
inline constexpr QLatin1String role { "role"_latin1 };
inline constexpr QLatin1String serviceItemId { "serviceItemId"_latin1 };
inline constexpr QLatin1String services { "services"_latin1 };
inline constexpr QLatin1String serviceurl { "serviceurl"_latin1 };
inline constexpr QLatin1String showHomePageDescription { "showHomePageDescription"_latin1 };
inline constexpr QLatin1String size { "size"_latin1 };
inline constexpr QLatin1String snippet { "snippet"_latin1 };
inline constexpr QLatin1String sortField { "sortField"_latin1 };
inline constexpr QLatin1String spatialReference { "spatialReference"_latin1 };
inline constexpr QLatin1String ssl { "ssl"_latin1 };
inline constexpr QLatin1String start { "start"_latin1 };
inline constexpr QLatin1String startTime { "startTime"_latin1 };
inline constexpr QLatin1String status { "status"_latin1 };
inline constexpr QLatin1String statusMessage { "statusMessage"_latin1 };
inline constexpr QLatin1String storageQuota { "storageQuota"_latin1 };
inline constexpr QLatin1String storageUsage { "storageUsage"_latin1 };
inline constexpr QLatin1String success { "success"_latin1 };
inline constexpr QLatin1String supportsOAuth { "supportsOAuth"_latin1 };
inline constexpr QLatin1String symbolSetsGroupQuery { "symbolSetsGroupQuery"_latin1 };
inline constexpr QLatin1String tags { "tags"_latin1 };
inline constexpr QLatin1String templatesGroupQuery { "templatesGroupQuery"_latin1 };
inline constexpr QLatin1String text { "text"_latin1 };
inline constexpr QLatin1String thumbnail { "thumbnail"_latin1 };
inline constexpr QLatin1String thumbnailUrl { "thumbnailUrl"_latin1 };
inline constexpr QLatin1String title { "title"_latin1 };
inline constexpr QLatin1String token { "token"_latin1 };
inline constexpr QLatin1String tokenServicesUrl { "tokenServicesUrl"_latin1 };
inline constexpr QLatin1String total { "total"_latin1 };
inline constexpr QLatin1String totalBytesToReceive { "totalBytesToReceive"_latin1 };
inline constexpr QLatin1String totalBytesToSend { "totalBytesToSend"_latin1 };
inline constexpr QLatin1String type { "type"_latin1 };
inline constexpr QLatin1String typeKeywords { "typeKeywords"_latin1 };
inline constexpr QLatin1String url { "url"_latin1 };
inline constexpr QLatin1String urlKey { "urlKey"_latin1 };
inline constexpr QLatin1String user { "user"_latin1 };
inline constexpr QLatin1String userMembership { "userMembership"_latin1 };
inline constexpr QLatin1String username { "username"_latin1 };

} // namespace VexaRuntimeQt::portal_key
