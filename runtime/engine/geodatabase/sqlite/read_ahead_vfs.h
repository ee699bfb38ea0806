#pragma once

namespace Vexa_runtimecore::Geodatabase {

// The name of an SQLite VFS over the process's default one, registered on the
// first call (thread-safe), that reads a database file ahead: a page read
// that follows the one before it fills a buffer of the next 64 KiB in one
// read, and the pages after it are copied from there. A scan of a table then
// costs a sixteenth of the system calls, without mapping the file (an I/O
// error stays an error code instead of a signal). The buffer is dropped on
// every lock change, write, truncation and file control, so that a read
// transaction sees only what SQLite's own page cache could; journals, WAL
// and temporary files are read as the default VFS reads them.
const char* read_ahead_vfs();

} // namespace Vexa_runtimecore::Geodatabase
