#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

class QFile;

namespace VexaRuntimeQt {

// A read-only request body made of parts (byte blocks, files, other
// devices) read one after the other as one stream, so a large upload is
// read from disk while it is sent. It can be rewound and seeked (a network
// stack resends a body after a dropped connection) when every part it
// crosses can seek.
class Portal_request_payload : public QIODevice
{
    Q_OBJECT

public:
    Portal_request_payload();
    ~Portal_request_payload() override;

    bool add_bytes(const QByteArray& bytes);
    // The device stays the caller's.
    bool add_device(QIODevice* device);
    // False, changing nothing, when the file cannot be opened.
    bool add_file(const QString& path);
    void clear();
    // The furthest byte handed out so far (a resent body reads again from
    // an earlier position).
    qint64 read_position() const { return m_furthest; }

    bool isSequential() const override;
    qint64 size() const override;
    qint64 pos() const override;
    bool seek(qint64 position) override;
    bool reset() override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

signals:
    void on_read_data();

protected:
    qint64 readData(char* data, qint64 max_size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QList<QIODevice*> m_parts;
    QList<QIODevice*> m_owned_buffers;
    QList<QFile*> m_owned_files;
    QList<QByteArray*> m_owned_bytes;
    qint64 m_current_part = 0;
    qint64 m_position = 0;
    qint64 m_furthest = 0;
};

} // namespace VexaRuntimeQt
