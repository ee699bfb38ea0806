// Fuzz target shared_data_record: the input laid into a shared-memory
// segment from its first byte, as another program with access to the
// segment might leave it (counter, byte count, text), then the object read.
// The text read is written back and must read the same.

#include "plugin/SharedData.h"

#include <QCoreApplication>
#include <QSharedMemory>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kSegmentSize = 4096;

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) { }

// One segment for the whole run, of a key of this process alone; the last
// detach at exit removes it.
struct Segment
{
    Segment()
        : key(QStringLiteral("shared_data_record %1").arg(QCoreApplication::applicationPid()))
        , writer(key)
    {
        qInstallMessageHandler(dropMessage);
        reader = std::make_unique<TerrixLoomcraft::SharedData>(key, kSegmentSize, 0);
        if (!reader->isAttached() || !writer.attach())
            std::abort();
    }

    QString key;
    QSharedMemory writer;
    std::unique_ptr<TerrixLoomcraft::SharedData> reader;
};

} // namespace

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
