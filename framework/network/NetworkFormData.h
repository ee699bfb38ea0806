#pragma once

#include <QIODevice>
#include <QList>

class QFile;

// The body of a multipart upload as one read-only device: text parts from
// memory and file parts straight from disk, in order, so files of any size
// upload without being held in memory. Reading reports its progress.
class NetworkFormData : public QIODevice
{
    Q_OBJECT

public:
    explicit NetworkFormData(QObject* parent = nullptr);
    ~NetworkFormData() override;

    void appendData(const QByteArray& bytes);
    // Opens the file read-only and locks it against writers for as long as it
    // stays open; false when either fails (a writer holds the lock).
    bool appendPath(const QString& path, qint64 offset, qint64 size);
    // Closes and releases every part; files are unlocked.
    void clear();

    // Set when the upload is cancelled: nothing more is delivered.
    void setAborted(bool aborted) { m_aborted = aborted; }
    bool isAborted() const { return m_aborted; }

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;

signals:
    void readProgress(double progress);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return 0; }

private:
    double ratio(qint64 total) const;

    QList<QIODevice*> m_parts;
    QList<QFile*> m_files;
    int m_index = 0;
    qint64 m_readPosition = 0;
    bool m_aborted = false;
};
