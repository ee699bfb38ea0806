#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QPointer>

#include <memory>

class QFile;

namespace VexaRuntimeQt {

// A request body read from parts in order: bytes in memory, devices read as
// the body is sent (not owned) and local files opened here. Random access, of
// a size known before sending, so uploads stream without holding the files
// and the access manager can send the body again.
class Portal_request_payload : public QIODevice
{
    Q_OBJECT
public:
    explicit Portal_request_payload(QObject* parent = nullptr);
    ~Portal_request_payload() override;

    void add_bytes(const QByteArray& bytes);
    // Its bytes from its current position to its end.
    void add_device(QIODevice* device);
    // False, adding nothing, when the file cannot be opened for reading.
    bool add_file(const QString& path);
    // Forgets every part and closes the payload.
    void clear();

    // The furthest byte handed out so far.
    qint64 read_position() const { return m_read; }

    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override;

signals:
    // After every read of the body.
    void on_read_data();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    struct Part
    {
        QByteArray bytes;
        QPointer<QIODevice> device;
        std::shared_ptr<QFile> file;
        // Where the part starts in the body, and in its device.
        qint64 start = 0;
        qint64 device_start = 0;
        qint64 size = 0;
    };

    // Reads up to `size` bytes of `part` from `offset` into `data`.
    qint64 read_part(Part& part, qint64 offset, char* data, qint64 size);

    QList<Part> m_parts;
    qint64 m_size = 0;
    qint64 m_position = 0;
    qint64 m_read = 0;
};

} // namespace VexaRuntimeQt
