#pragma once

// The delta files a sync keeps beside its geodatabase: the client delta of
// the local edits ("client_delta_<ms>.geodatabase") and the downloaded
// server delta ("server_delta_<ms>.geodatabase", a ".part" while it comes).

#include <QLatin1String>
#include <QString>

namespace VexaRuntimeQt {

namespace sync_delta {

inline constexpr QLatin1String client_prefix { "client_delta_", 13 };
inline constexpr QLatin1String server_prefix { "server_delta_", 13 };

} // namespace sync_delta

// A new name in the geodatabase's folder: the prefix, the milliseconds
// now, ".geodatabase".
QString new_sync_delta_path(const QString& geodatabase_folder, QLatin1String prefix);

// The recorded path when it is one a sync makes: "<prefix><digits>
// .geodatabase" directly in the geodatabase's folder, no link. Anything else
// (a record edited to name another file) is empty, so that no sync reads,
// sends or removes a file it did not make.
QString accepted_sync_delta(const QString& path, const QString& geodatabase_folder, QLatin1String prefix);

// The delta and all a crash may leave of it: its download's pieces and
// SQLite's journals.
void remove_sync_delta(const QString& path);

} // namespace VexaRuntimeQt
