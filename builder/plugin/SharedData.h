#pragma once

#include <QObject>
#include <QSharedMemory>
#include <QString>
#include <QTimer>
#include <QVariantMap>

namespace TerrixLoomcraft {

// One small JSON object shared by every process on the machine that loads
// the plugin, kept in a shared-memory segment: a change counter at offset 0
// (raised by every write), the text's byte count at 4 and the text, compact
// JSON in UTF-8, from 8. Each process polls the counter and learns of the
// others' writes within one interval.
class SharedData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap object READ object WRITE setObject NOTIFY dataChanged)

public:
    static constexpr int headerSize = 8;

    // Attaches to the segment of the key, or creates it zeroed. With an
    // interval above 0 the counter is polled every interval ms.
    SharedData(const QString& key, int size, int interval, QObject* parent = nullptr);

    QVariantMap object() const;
    void setObject(const QVariantMap& object);

    // The raw text; a text whose UTF-8 is longer than the capacity is
    // refused and nothing changes.
    bool setStringData(const QString& text);
    QString stringData() const;

    bool isAttached() const;
    // Bytes of text the segment holds at most: its size less the header.
    int capacity() const;
    QString nativeKey() const;

signals:
    void dataChanged();

private slots:
    void onUpdateTimer();

private:
    void attachOrCreate(int size);
    void clearIfAlone();

    // Locking is a change of the segment's state, also when only reading.
    mutable QSharedMemory m_memory;
    QTimer m_updateTimer;
    qint32 m_lastCounter = 0;
};

} // namespace TerrixLoomcraft
