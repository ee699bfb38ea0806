#pragma once

#include <QImage>
#include <QtGlobal>

class ImageSource;

// The process-wide table of live image objects (image sources), by
// identifier, shared by the image providers of every engine. Providers may
// run on Qt Quick's image-loading thread, so the table is guarded by a lock,
// and an object leaves it (waiting for any copy being taken) before it is
// destroyed.
class ImageObjectRegistry
{
public:
    // Adds the object under a new identifier (1, 2, ...) and returns it.
    static quint64 add(const ImageSource* object);
    static void remove(quint64 identifier);
    // A copy of the live object's image; null when no live object has the
    // identifier. Safe on any thread.
    static QImage image(quint64 identifier);
};
