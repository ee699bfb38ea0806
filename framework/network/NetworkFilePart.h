#pragma once

#include <QIODevice>

class QFileDevice;

// A read-only byte range of an open file, read straight from the file. Its
// Qt parent is the file, so it never outlives it.
class NetworkFilePart : public QIODevice
{
    Q_OBJECT

public:
    // size -1 means up to the end of the file.
    NetworkFilePart(QFileDevice* file, qint64 offset, qint64 size);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return 0; }

private:
    qint64 rangeEnd() const;

    QFileDevice* m_file;
    qint64 m_offset;
    qint64 m_size;
};
