#pragma once

namespace VexaRuntimeQt {

// Where a server job of offline sync stands (generate, synchronise, register
// or unregister); the wire texts are GeodatabaseSyncStatusInfo's.
enum GeodatabaseStatus : int {
    GeodatabaseStatusPending = 0,
    GeodatabaseStatusInProgress = 1,
    GeodatabaseStatusUploadingDelta = 2,
    GeodatabaseStatusCompleted = 3,
    GeodatabaseStatusCancelled = 4,
    GeodatabaseStatusFailed = 5,
    GeodatabaseStatusFailedImportChanges = 6,
    GeodatabaseStatusExportChanges = 7,
    GeodatabaseStatusExportingData = 8,
    GeodatabaseStatusExportingSnapshot = 9,
    GeodatabaseStatusExportAttachments = 10,
    GeodatabaseStatusImportAttachments = 11,
    GeodatabaseStatusProvisioningReplica = 12,
    GeodatabaseStatusUnregisteringReplica = 13,
    GeodatabaseStatusCompletedWithErrors = 14,
};

// Completed, Cancelled, Failed, FailedImportChanges and CompletedWithErrors:
// a job in one of them is no longer followed.
bool is_final_geodatabase_status(GeodatabaseStatus status);

} // namespace VexaRuntimeQt
