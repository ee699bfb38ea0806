// Fuzz target shared_data_record: the input laid into a shared-memory
// segment from its first byte, as another program with access to the
// segment might leave it (counter, byte count, text), then the object read.
// The text read is written back and must read the same.

#include "plugin/SharedData.h"

#include <QFile>
#include <QSharedMemory>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

constexpr int kSegmentSize = 4096;

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) { }

// One segment for the whole run. Once both objects are attached it is marked
// for removal, so it goes with this process however the process ends (a
// finding aborts it), and a later run makes a new one under the same key;
// the key's one semaphore is shared by the runs.
struct Segment
{
    Segment()
        : key(QStringLiteral("shared_data_record"))
        , writer(key)
    {
        qInstallMessageHandler(dropMessage);
        reader = std::make_unique<TerrixLoomcraft::SharedData>(key, kSegmentSize, 0);
        if (!reader->isAttached() || !writer.attach())
            std::abort();
        const key_t systemKey = ::ftok(QFile::encodeName(writer.nativeKey()).constData(), 'Q');
        const int id = systemKey == -1 ? -1 : ::shmget(systemKey, 0, 0);
        if (id == -1 || ::shmctl(id, IPC_RMID, nullptr) == -1)
            std::abort();
        // The key file now names no segment.
        QFile::remove(writer.nativeKey());
    }

    QString key;
    QSharedMemory writer;
    std::unique_ptr<TerrixLoomcraft::SharedData> reader;
};

} // namespace

// Qt is built without frame pointers: only the slow unwinder reaches the Qt
// function under an allocation, which the leak suppression of Qt's JSON
// parser (tests/runtime/engine/lsan.supp) names.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Segment segment;
    if (!segment.writer.lock())
        std::abort();
    const size_t laid = size < size_t(kSegmentSize) ? size : size_t(kSegmentSize);
    char* memory = static_cast<char*>(segment.writer.data());
    std::memcpy(memory, data, laid);
    std::memset(memory + laid, 0, size_t(kSegmentSize) - laid);
    segment.writer.unlock();

    segment.reader->object();
    const QString text = segment.reader->stringData();
    if (segment.reader->setStringData(text) && segment.reader->stringData() != text)
        std::abort();
    return 0;
}
