#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A case of the shared record: its own TMPDIR for this process and the
// processes it starts (Qt derives the System V keys of a shared-memory
// object from files it makes there), and at the end the removal of every
// segment and semaphore of those keys, including what a killed process left.
class SharedMemoryCase
{
public:
    SharedMemoryCase();
    ~SharedMemoryCase();
    SharedMemoryCase(const SharedMemoryCase&) = delete;
    SharedMemoryCase& operator=(const SharedMemoryCase&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString folder() const { return m_folder.path(); }

    struct Segment
    {
        bool exists = false;
        int size = 0;
        int attached = 0;
        int mode = 0;
        QByteArray bytes;
    };
    // The System V segment of the key as the kernel has it, read without
    // attaching through Qt.
    Segment segment(const QString& key) const;

    // Writes bytes at the offset of the key's segment (made when missing,
    // then left with no process attached, as a crashed process leaves it).
    bool writeSegment(const QString& key, int size, int offset, const QByteArray& bytes) const;

    // The native key file of a shared-memory object of the key in this case.
    QString nativeKeyFile(const QString& key) const;

private:
    void removeIpcObjects() const;

    QTemporaryDir m_folder;
    QByteArray m_previousTmpDir;
    bool m_hadTmpDir = false;
};
