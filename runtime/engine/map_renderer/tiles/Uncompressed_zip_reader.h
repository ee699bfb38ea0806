#pragma once

#include "common/streams/Stream.h"
#include "common/streams/Sub_stream.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Read access to the entries of a zip archive (ZIP64 included) by name:
// tile packages and the bundles inside them. Every entry is stored and read
// straight out of the archive; an archive with a packed entry or a comment
// is refused.
// Names are compared after normalisation (letters lower-cased, "/" turned
// into "\"). Every size and offset of the directory is checked against the
// archive before it is used: nothing is read outside the archive and no
// buffer is larger than the archive. Entry streams may be read from several
// threads at once, each through a file stream of its own from the reader's
// pool.
class Uncompressed_zip_reader : public std::enable_shared_from_this<Uncompressed_zip_reader>
{
public:
    // Makes a new stream on the archive, positioned anywhere; null when the
    // archive cannot be opened.
    using Stream_opener = std::function<std::unique_ptr<Common::Stream>()>;

    class Pooled_zip_stream;

    static std::shared_ptr<Uncompressed_zip_reader> create();
    ~Uncompressed_zip_reader();
    Uncompressed_zip_reader(const Uncompressed_zip_reader&) = delete;
    Uncompressed_zip_reader& operator=(const Uncompressed_zip_reader&) = delete;

    // True at once when already open; else reads the archive's directory.
    // False when the file does not open or its directory is refused.
    bool open(const std::string& path);
    // The same over an archive that is itself a stream (a bundle inside a
    // package): opener is called for every stream the pool needs.
    bool open(Stream_opener opener, const std::string& name);

    bool contains(const std::string& name) const;
    // The folder of the first entry, in name order, whose normalised name
    // ends in a separator and name; an entry named name at the archive root
    // does not count. False when there is none.
    bool find_folder(const std::string& name, std::string& folder) const;
    // A stream over the entry (caller owns), null when absent or damaged.
    std::unique_ptr<Common::Stream> open_entry(const std::string& name);
    // The same for the index-th entry of the archive's own order.
    std::unique_ptr<Common::Stream> open_entry(std::size_t index);
    std::size_t entry_count() const;
    // Closes every pooled stream; entry streams still open keep theirs
    // until they go.
    void close();

    static std::string normalise_name(const std::string& name);

private:
    struct Zip_entry;
    friend class Pooled_zip_stream;

    Uncompressed_zip_reader() = default;

    bool read_directory(Common::Stream& archive);
    std::unique_ptr<Common::Stream> open_entry(Zip_entry& entry);
    bool resolve(Zip_entry& entry, Common::Stream& archive) const;
    std::unique_ptr<Common::Stream> take_stream();
    void give_back(std::unique_ptr<Common::Stream> stream);

    mutable std::mutex m_mutex; // the pool, the name, the opener and the open flag
    std::string m_path;
    Stream_opener m_opener;
    bool m_open = false;
    std::int64_t m_data_end = 0; // where the entries' data must end: the directory's start
    std::map<std::string, std::unique_ptr<Zip_entry>> m_directory;
    std::vector<Zip_entry*> m_archive_order;
    std::queue<std::unique_ptr<Common::Stream>> m_pool;
};

// A window of the archive over one pooled file stream, handed back to the
// pool when the window goes.
class Uncompressed_zip_reader::Pooled_zip_stream : public Common::Sub_stream
{
public:
    Pooled_zip_stream(std::shared_ptr<Uncompressed_zip_reader> reader, std::unique_ptr<Common::Stream> stream,
        std::int64_t data_offset, std::int64_t data_size);
    ~Pooled_zip_stream() override;

private:
    std::shared_ptr<Uncompressed_zip_reader> m_reader;
    std::unique_ptr<Common::Stream> m_stream;
};

} // namespace Vexa_runtimecore::Map_renderer
