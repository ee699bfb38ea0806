/*
 * Gives minizip a set of file functions that read through a small block cache. minizip calls
 * openFile() once and passes the returned CachedFile back as the stream to the others. seekFile()
 * only changes the position; readFile() copies from cached blocks and goes to the disk when a
 * block is missing. closeFile() deletes the object, which closes the descriptor. A handle must not
 * be used by two threads at once, as position and blocks are shared without a lock.
 */
#include "ZipArchiveInput.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

namespace {

// The archive file, with the last blocks read from it. The directory lies at
// the end of the archive and the entries' data before it, so reading the
// entries in order keeps two regions in use at once: a few blocks suffice.
class CachedFile
{
public:
    static constexpr qint64 kBlockSize = 64 * 1024;
    static constexpr int kBlocks = 4;

    explicit CachedFile(int fd)
        : m_fd(fd)
    {
        struct stat info;
        // If the size cannot be found it counts as 0, and every read then returns nothing.
        m_size = ::fstat(fd, &info) == 0 ? qint64(info.st_size) : 0;
    }
    ~CachedFile() { ::close(m_fd); }

    qint64 size() const { return m_size; }
    qint64 position = 0;
    bool failed = false;

    // Reads from position on, as fread would: fewer bytes at the end.
    // minizip reads at most 16 KiB at a time, so everything goes through
    // the blocks.
    qint64 read(char* target, qint64 wanted)
    {
        qint64 done = 0;
        while (done < wanted && position < m_size) {
            // Position 200000 lies in block 3, which starts at 196608, so the offset within it is
            // 3392.
            const Block* block = blockAt(position / kBlockSize);
            if (!block)
                break;
            const qint64 offset = position - block->index * kBlockSize;
            // A read may cross blocks: 10 bytes from position 65530 take 6 from block 0 and 4 from
            // block 1.
            const qint64 count = std::min(wanted - done, block->length - offset);
            // A block can come out shorter than the size noted at opening, if the file has shrunk;
            // without this stop the loop would never end.
            if (count <= 0)
                break;
            std::memcpy(target + done, block->bytes.get() + offset, size_t(count));
            done += count;
            position += count;
        }
        return done;
    }

private:
    struct Block
    {
        qint64 index = -1;
        qint64 length = 0;
        // Taken from a running counter. Unused blocks keep 0 and are therefore filled before any
        // used one is replaced.
        quint64 lastUse = 0;
        std::unique_ptr<char[]> bytes;
    };

    qint64 preadFully(char* target, qint64 wanted, qint64 offset)
    {
        qint64 done = 0;
        while (done < wanted) {
            // pread may return less than asked or be interrupted, so it is repeated until the
            // block is full or the file ends.
            const ssize_t count = ::pread(m_fd, target + done, size_t(wanted - done), off_t(offset + done));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                failed = true;
                return -1;
            }
            if (count == 0)
                break;
            done += count;
        }
        return done;
    }

    const Block* blockAt(qint64 index)
    {
        // While looking for the block, the loop also finds the one used longest ago, which is
        // replaced on a miss.
        Block* oldest = &m_blocks[0];
        for (Block& block : m_blocks) {
            if (block.index == index) {
                block.lastUse = ++m_uses;
                return &block;
            }
            if (block.lastUse < oldest->lastUse)
                oldest = &block;
        }
        if (!oldest->bytes)
            oldest->bytes.reset(new char[kBlockSize]);
        // Marked invalid before it is overwritten, so a failed read cannot leave new bytes under
        // the old index.
        oldest->index = -1;
        const qint64 length = preadFully(oldest->bytes.get(), kBlockSize, index * kBlockSize);
        if (length <= 0)
            return nullptr;
        oldest->index = index;
        oldest->length = length;
        oldest->lastUse = ++m_uses;
        return oldest;
    }

    int m_fd;
    qint64 m_size = 0;
    std::array<Block, kBlocks> m_blocks;
    quint64 m_uses = 0;
};

CachedFile* file(voidpf stream)
{
    return static_cast<CachedFile*>(stream);
}

voidpf ZCALLBACK openFile(voidpf, const void* path, int mode)
{
    // Any mode other than plain reading is refused.
    if (!path || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    const int fd = ::open(static_cast<const char*>(path), O_RDONLY | O_CLOEXEC);
    return fd < 0 ? nullptr : new CachedFile(fd);
}

uLong ZCALLBACK readFile(voidpf, voidpf stream, void* buffer, uLong size)
{
    return uLong(file(stream)->read(static_cast<char*>(buffer), qint64(size)));
}

uLong ZCALLBACK writeFile(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK tellFile(voidpf, voidpf stream)
{
    return ZPOS64_T(file(stream)->position);
}

long ZCALLBACK seekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    CachedFile* f = file(stream);
    qint64 base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = f->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = f->size();
        break;
    default:
        return -1;
    }
    // minizip passes negative moves from the end as wrapped unsigned values.
    const qint64 target = base + qint64(offset);
    if (target < 0)
        return -1;
    // A position past the end is accepted; reading there returns 0 bytes.
    f->position = target;
    return 0;
}

int ZCALLBACK closeFile(voidpf, voidpf stream)
{
    delete file(stream);
    return 0;
}

int ZCALLBACK fileError(voidpf, voidpf stream)
{
    // The flag is never reset, so one failed read marks the stream for good.
    return file(stream)->failed ? 1 : 0;
}

} // namespace

void* ZipArchiveInput::open(const QString& path)
{
    zlib_filefunc64_def functions;
    functions.zopen64_file = openFile;
    functions.zread_file = readFile;
    functions.zwrite_file = writeFile;
    functions.ztell64_file = tellFile;
    functions.zseek64_file = seekFile;
    functions.zclose_file = closeFile;
    functions.zerror_file = fileError;
    functions.opaque = nullptr;
    // The encoded path is a temporary that lasts until this call returns, long enough because
    // openFile() uses it at once.
    return unzOpen2_64(QFile::encodeName(path).constData(), &functions);
}
