#pragma once

#include <QList>
#include <QPointer>

// Lists of public objects that parameters refer to but do not own (layer
// infos, time options): the wrappers keep them as guarded references, so an
// object its owner freed drops out instead of being read by a request.
template <typename T>
QList<QPointer<T>> guardedList(const QList<T*>& objects)
{
    QList<QPointer<T>> guarded;
    guarded.reserve(objects.size());
    for (T* object : objects)
        guarded.append(object);
    return guarded;
}

// The objects still alive, in order; the freed ones leave `guarded`.
template <typename T>
QList<T*> liveObjects(QList<QPointer<T>>& guarded)
{
    guarded.removeAll(QPointer<T>());
    QList<T*> objects;
    objects.reserve(guarded.size());
    for (const QPointer<T>& object : guarded)
        objects.append(object.data());
    return objects;
}
