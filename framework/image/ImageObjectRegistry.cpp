#include "ImageObjectRegistry.h"

#include "ImageSource.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct Registry
{
    QMutex mutex;
    quint64 lastIdentifier = 0;
    QHash<quint64, const ImageSource*> objects;
};

// Never destroyed: image objects may outlive static destruction at exit.
Registry& registry()
{
    static Registry* instance = new Registry;
    return *instance;
}

} // namespace

quint64 ImageObjectRegistry::add(const ImageSource* object)
{
    Registry& table = registry();
    QMutexLocker locker(&table.mutex);
    const quint64 identifier = ++table.lastIdentifier;
    table.objects.insert(identifier, object);
    return identifier;
}

void ImageObjectRegistry::remove(quint64 identifier)
{
    Registry& table = registry();
    QMutexLocker locker(&table.mutex);
    table.objects.remove(identifier);
}

QImage ImageObjectRegistry::image(quint64 identifier)
{
    Registry& table = registry();
    // The table stays locked while the copy is taken, so the object cannot be
    // destroyed meanwhile: its destructor removes it from the table first.
    QMutexLocker locker(&table.mutex);
    const ImageSource* object = table.objects.value(identifier);
    return object ? object->imageCopy() : QImage();
}
