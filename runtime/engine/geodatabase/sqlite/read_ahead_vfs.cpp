#include "geodatabase/sqlite/read_ahead_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Vexa_runtimecore::Geodatabase {

// Named as well: a unity build merges the anonymous namespaces of its files.
namespace {
namespace read_ahead {

constexpr int buffer_bytes = 64 * 1024;

// What SQLite holds for a file of this VFS; the default VFS's own file
// follows it in the same allocation.
struct Read_ahead_file
{
    sqlite3_file base; // first, as SQLite reads it
    sqlite3_file* real;
    bool main_database;
    // Where the last read ended: a read starting there continues a run.
    sqlite3_int64 next_offset;
    unsigned char* buffer;
    sqlite3_int64 buffer_offset;
    int buffer_size; // 0: nothing held
};

constexpr std::size_t real_file_offset = (sizeof(Read_ahead_file) + 7) / 8 * 8;

// The default VFS when this one was registered: every call goes on to it.
sqlite3_vfs* real_vfs = nullptr;

Read_ahead_file& of(sqlite3_file* file)
{
    return *reinterpret_cast<Read_ahead_file*>(file);
}

sqlite3_file* real(sqlite3_file* file)
{
    return of(file).real;
}

const sqlite3_io_methods& methods_of(sqlite3_file* file)
{
    return *real(file)->pMethods;
}

void drop_buffer(sqlite3_file* file)
{
    of(file).buffer_size = 0;
    of(file).next_offset = -1;
}

// The buffer read from offset on, as far as the file and the buffer go; false,
// with nothing held, where that would not cover amount bytes or the read
// fails: the caller then reads the amount alone, so that an error is the one
// that read meets.
bool fill(Read_ahead_file& file, sqlite3_int64 offset, int amount)
{
    file.buffer_size = 0;
    sqlite3_file* real_file = file.real;
    sqlite3_int64 size = 0;
    if (real_file->pMethods->xFileSize(real_file, &size) != SQLITE_OK || size - offset < amount)
        return false;
    if (file.buffer == nullptr) {
        file.buffer = static_cast<unsigned char*>(sqlite3_malloc(buffer_bytes));
        if (file.buffer == nullptr)
            return false;
    }
    const int bytes = int(std::min<sqlite3_int64>(buffer_bytes, size - offset));
    if (real_file->pMethods->xRead(real_file, file.buffer, bytes, offset) != SQLITE_OK)
        return false;
    file.buffer_offset = offset;
    file.buffer_size = bytes;
    return true;
}

int read_file(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset)
{
    Read_ahead_file& f = of(file);
    if (f.main_database) {
        const bool held
            = f.buffer_size > 0 && offset >= f.buffer_offset && offset + amount <= f.buffer_offset + f.buffer_size;
        if (held || (offset == f.next_offset && amount <= buffer_bytes / 2 && fill(f, offset, amount))) {
            std::memcpy(out, f.buffer + (offset - f.buffer_offset), std::size_t(amount));
            f.next_offset = offset + amount;
            return SQLITE_OK;
        }
        f.next_offset = offset + amount;
    }
    return methods_of(file).xRead(real(file), out, amount, offset);
}

int close_file(sqlite3_file* file)
{
    Read_ahead_file& f = of(file);
    sqlite3_free(f.buffer);
    f.buffer = nullptr;
    f.buffer_size = 0;
    return methods_of(file).xClose(real(file));
}

int write_file(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    drop_buffer(file);
    return methods_of(file).xWrite(real(file), data, amount, offset);
}

int truncate_file(sqlite3_file* file, sqlite3_int64 size)
{
    drop_buffer(file);
    return methods_of(file).xTruncate(real(file), size);
}

int sync_file(sqlite3_file* file, int flags)
{
    return methods_of(file).xSync(real(file), flags);
}

int size_of_file(sqlite3_file* file, sqlite3_int64* size)
{
    return methods_of(file).xFileSize(real(file), size);
}

// Another connection may change the file between two transactions: what is
// held goes with every lock change.
int lock_file(sqlite3_file* file, int level)
{
    drop_buffer(file);
    return methods_of(file).xLock(real(file), level);
}

int unlock_file(sqlite3_file* file, int level)
{
    drop_buffer(file);
    return methods_of(file).xUnlock(real(file), level);
}

int check_reserved_lock_of(sqlite3_file* file, int* out)
{
    return methods_of(file).xCheckReservedLock(real(file), out);
}

int control_file(sqlite3_file* file, int operation, void* argument)
{
    drop_buffer(file);
    return methods_of(file).xFileControl(real(file), operation, argument);
}

int sector_size_of(sqlite3_file* file)
{
    return methods_of(file).xSectorSize(real(file));
}

int characteristics_of(sqlite3_file* file)
{
    return methods_of(file).xDeviceCharacteristics(real(file));
}

int map_shared_memory(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    drop_buffer(file);
    return methods_of(file).xShmMap(real(file), region, size, extend, out);
}

// A WAL read transaction begins with a lock of the shared memory.
int lock_shared_memory(sqlite3_file* file, int offset, int count, int flags)
{
    drop_buffer(file);
    return methods_of(file).xShmLock(real(file), offset, count, flags);
}

void shared_memory_barrier(sqlite3_file* file)
{
    methods_of(file).xShmBarrier(real(file));
}

int unmap_shared_memory(sqlite3_file* file, int delete_flag)
{
    drop_buffer(file);
    return methods_of(file).xShmUnmap(real(file), delete_flag);
}

int fetch_file(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return methods_of(file).xFetch(real(file), offset, amount, out);
}

int unfetch_file(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    return methods_of(file).xUnfetch(real(file), offset, pointer);
}

// One table for each version a default VFS's files may have: SQLite asks of
// a file only what its version offers.
constexpr sqlite3_io_methods methods_of_version(int version)
{
    return { version, close_file, read_file, write_file, truncate_file, sync_file, size_of_file, lock_file, unlock_file,
        check_reserved_lock_of, control_file, sector_size_of, characteristics_of, map_shared_memory, lock_shared_memory,
        shared_memory_barrier, unmap_shared_memory, fetch_file, unfetch_file };
}

constexpr sqlite3_io_methods methods[] = { methods_of_version(1), methods_of_version(2), methods_of_version(3) };

int open_file(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags)
{
    Read_ahead_file& f = of(file);
    f.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + real_file_offset);
    f.real->pMethods = nullptr;
    f.main_database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    f.next_offset = -1;
    f.buffer = nullptr;
    f.buffer_offset = 0;
    f.buffer_size = 0;
    const int rc = real_vfs->xOpen(real_vfs, name, f.real, flags, out_flags);
    // A failed open the default VFS left a file to close is closed through
    // this one too.
    const sqlite3_io_methods* real_methods = f.real->pMethods;
    file->pMethods = real_methods ? &methods[std::clamp(real_methods->iVersion, 1, 3) - 1] : nullptr;
    return rc;
}

sqlite3_vfs* make_vfs()
{
    real_vfs = sqlite3_vfs_find(nullptr);
    if (real_vfs == nullptr)
        return nullptr;
    static sqlite3_vfs vfs {};
    vfs.iVersion = std::min(real_vfs->iVersion, 3);
    vfs.szOsFile = int(real_file_offset) + real_vfs->szOsFile;
    vfs.mxPathname = real_vfs->mxPathname;
    vfs.zName = "tallyform-read-ahead";
    vfs.xOpen = open_file;
    vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync_directory) {
        return real_vfs->xDelete(real_vfs, name, sync_directory);
    };
    vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
        return real_vfs->xAccess(real_vfs, name, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
        return real_vfs->xFullPathname(real_vfs, name, size, out);
    };
    vfs.xDlOpen = [](sqlite3_vfs*, const char* name) { return real_vfs->xDlOpen(real_vfs, name); };
    vfs.xDlError = [](sqlite3_vfs*, int size, char* out) { real_vfs->xDlError(real_vfs, size, out); };
    vfs.xDlSym
        = [](sqlite3_vfs*, void* library, const char* symbol) { return real_vfs->xDlSym(real_vfs, library, symbol); };
    vfs.xDlClose = [](sqlite3_vfs*, void* library) { real_vfs->xDlClose(real_vfs, library); };
    vfs.xRandomness = [](sqlite3_vfs*, int size, char* out) { return real_vfs->xRandomness(real_vfs, size, out); };
    vfs.xSleep = [](sqlite3_vfs*, int microseconds) { return real_vfs->xSleep(real_vfs, microseconds); };
    vfs.xCurrentTime = [](sqlite3_vfs*, double* out) { return real_vfs->xCurrentTime(real_vfs, out); };
    vfs.xGetLastError = [](sqlite3_vfs*, int size, char* out) { return real_vfs->xGetLastError(real_vfs, size, out); };
    vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) { return real_vfs->xCurrentTimeInt64(real_vfs, out); };
    vfs.xSetSystemCall = [](sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
        return real_vfs->xSetSystemCall(real_vfs, name, call);
    };
    vfs.xGetSystemCall = [](sqlite3_vfs*, const char* name) { return real_vfs->xGetSystemCall(real_vfs, name); };
    vfs.xNextSystemCall = [](sqlite3_vfs*, const char* name) { return real_vfs->xNextSystemCall(real_vfs, name); };
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK)
        return nullptr;
    return &vfs;
}

} // namespace read_ahead
} // namespace

const char* read_ahead_vfs()
{
    static sqlite3_vfs* const vfs = read_ahead::make_vfs();
    return vfs ? vfs->zName : nullptr;
}

} // namespace Vexa_runtimecore::Geodatabase
