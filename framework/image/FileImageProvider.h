#pragma once

#include <QQuickImageProvider>

class QQmlEngine;

// Serves "image://imagefile/<url>", the image of a local or resource file
// (file: or qrc: URL), read as the format its suffix names. A plain Image
// source makes Qt ask every image-format plugin whether it reads the format
// before it falls back on the built-in PNG reader, which loads all of them;
// naming the format loads none for a PNG and only the one that reads any other
// known suffix. A file its suffix does not describe is read as Qt would read
// it. The image comes at the file's own size: a requested size is not used.
class FileImageProvider : public QQuickImageProvider
{
public:
    FileImageProvider();

    // Adds a new provider to the engine under "imagefile"; the engine owns it.
    static void initialize(QQmlEngine* engine);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
