#pragma once

// The files in which a sync task's server jobs keep what they need to be
// taken up after a crash or a cancel. They are the user's alone (folders
// 0700, files 0600) and always whole: a file is written beside itself and
// renamed over the old one, so a crash leaves the old text or the new one.

#include <QString>

namespace VexaRuntimeQt {

// The folder with every missing parent; those it creates are 0700.
bool make_recovery_folder(const QString& path);
// The text as UTF-8, 0600, replacing any file of the name whole.
bool write_recovery_file(const QString& path, const QString& text);
// The file's text; empty when it is missing, unreadable or larger than
// max_recovery_file_size (no record of a job is that large).
QString read_recovery_file(const QString& path);

inline constexpr qint64 max_recovery_file_size = 1024 * 1024;

} // namespace VexaRuntimeQt
