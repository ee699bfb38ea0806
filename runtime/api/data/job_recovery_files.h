#pragma once

// The files in which a sync task's server jobs keep what they need to be
// taken up after a crash or a cancel. They are the user's alone (folders
// 0700, files 0600) and always whole: a file is written beside itself and
// renamed over the old one, so a crash leaves the old text or the new one.

#include <QString>

namespace VexaRuntimeQt {

// The folder with every missing parent; those it creates are 0700, and the
// folder holding each is flushed to the disk after its creation. False, with
// the reason in `error` when given, when it cannot be made.
bool make_recovery_folder(const QString& path, QString* error = nullptr);
// The folder's entries (names made, renamed or removed in it) on the disk.
bool flush_folder(const QString& path);
// Whether a recovery file reaches the disk before it replaces the old one.
// Flushed, it survives a power loss as well as a crash of the process;
// written only, it survives the process, but after a power loss the name may
// hold the old text, the new one or a spoilt file (which reads as nothing
// recorded). A file that a lost or spoilt copy would make a resumed job send
// something again is flushed: the file, then its folder after the rename.
enum class Recovery_write { flushed, written };

// The text as UTF-8, 0600, replacing any file of the name whole. False, with
// the reason in `error` when given, when it is not so on the disk (the old
// text then stands).
bool write_recovery_file(
    const QString& path, const QString& text, Recovery_write how = Recovery_write::flushed, QString* error = nullptr);
// The file's text; empty when it is missing, unreadable or larger than
// max_recovery_file_size (no record of a job is that large).
QString read_recovery_file(const QString& path);

inline constexpr qint64 max_recovery_file_size = 1024 * 1024;

} // namespace VexaRuntimeQt
