#pragma once

// Names of the folders and files in which generate, sync and export jobs keep
// what they need to resume after a restart. Each file holds one item as text.

#include "vocabulary/latin1_literal.h"

#include <QLatin1String>

namespace VexaRuntimeQt {

namespace generate_job {

// Parent of the generate jobs' folders, directly under the recovery folder.
inline constexpr QLatin1String folder { "GenerateGeodatabaseRequest"_latin1 };
// The job's status information (JSON); read back to resume the job.
inline constexpr QLatin1String status_info_file { "GeodatabaseSyncStatusInfo"_latin1 };
// The job's request parameters (JSON).
inline constexpr QLatin1String request_parameters_file { "RequestParameters"_latin1 };
// The path of the geodatabase being generated ("Geodatbase" is spelled as
// published; do not correct).
inline constexpr QLatin1String geodatabase_path_file { "GeodatbasePath"_latin1 };

} // namespace generate_job

namespace sync_job {

// Parent of the sync jobs' folders, directly under the recovery folder.
inline constexpr QLatin1String folder { "SyncGeodatabaseRequest"_latin1 };
// The sync parameters (JSON).
inline constexpr QLatin1String parameters_file { "SyncParameters"_latin1 };
// The path of the geodatabase being synchronised.
inline constexpr QLatin1String geodatabase_file { "GeodatabaseFile"_latin1 };
// Where the sync keeps its own recovery information.
inline constexpr QLatin1String process_recovery_info { "SyncProcessRecoveryInfo"_latin1 };
// The path of the server delta being downloaded, named before the download
// starts: a resumed job continues it, and a job that ends removes it.
inline constexpr QLatin1String server_delta_file { "ServerDeltaFile"_latin1 };

} // namespace sync_job

namespace export_tile_cache_job {

// The job's status information (JSON).
inline constexpr QLatin1String status_file { "ExportTileCacheStatus"_latin1 };
// The job's request parameters (JSON); the same text as the generate job's
// file, kept apart because the two jobs' layouts change independently.
inline constexpr QLatin1String request_parameters_file { "RequestParameters"_latin1 };
// The path of the tile cache being written.
inline constexpr QLatin1String tile_cache_path_file { "TileCachePath"_latin1 };

} // namespace export_tile_cache_job

} // namespace VexaRuntimeQt
