#pragma once

#include "ImageSource.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class ExifInfo;

// An in-memory image for QML: loads and saves files (carrying EXIF tags into
// JPEG files), transforms the image in place or into new image objects, reads
// and writes pixels and text entries, exchanges it with the clipboard, and
// shows it in any Image element through the "imageobject" image provider.
//
// The object lives on the GUI thread, but the provider copies its image from
// Qt Quick's image-loading thread: every change of the image is made under
// the object's lock, and the provider copies it under the same lock.
class ImageObject : public QObject, public ImageSource
{
    Q_OBJECT

    Q_PROPERTY(QStringList availableReadFormats READ availableReadFormats CONSTANT)
    Q_PROPERTY(QStringList availableWriteFormats READ availableWriteFormats CONSTANT)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY imageChanged)
    Q_PROPERTY(int width READ width NOTIFY imageChanged)
    Q_PROPERTY(int height READ height NOTIFY imageChanged)
    Q_PROPERTY(int depth READ depth NOTIFY imageChanged)
    Q_PROPERTY(int bitPlaneCount READ bitPlaneCount NOTIFY imageChanged)
    Q_PROPERTY(int byteCount READ byteCount NOTIFY imageChanged)
    Q_PROPERTY(QSize size READ size NOTIFY imageChanged)
    Q_PROPERTY(bool hasAlphaChannel READ hasAlphaChannel NOTIFY imageChanged)
    Q_PROPERTY(ImageFormat format READ format NOTIFY imageChanged)
    Q_PROPERTY(QStringList textKeys READ textKeys NOTIFY textChanged)
    Q_PROPERTY(QVariantMap textValues READ textValues NOTIFY textChanged)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageContentChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY imageContentChanged)
    Q_PROPERTY(ExifInfo* exifInfo READ exifInfo NOTIFY exifInfoChanged)
    Q_PROPERTY(bool canPasteFromClipboard READ canPasteFromClipboard NOTIFY canPasteFromClipboardChanged)

public:
    enum AspectRatioMode {
        AspectRatioIgnore = Qt::IgnoreAspectRatio,
        AspectRatioKeep = Qt::KeepAspectRatio,
        AspectRatioKeepByExpanding = Qt::KeepAspectRatioByExpanding,
    };
    Q_ENUM(AspectRatioMode)

    enum TransformationMode {
        TransformationModeFast = Qt::FastTransformation,
        TransformationModeSmooth = Qt::SmoothTransformation,
    };
    Q_ENUM(TransformationMode)

    enum InvertMode {
        InvertRgb = QImage::InvertRgb,
        InvertRgba = QImage::InvertRgba,
    };
    Q_ENUM(InvertMode)

    // Qt's image format numbers.
    enum ImageFormat {
        ImageFormatInvalid = QImage::Format_Invalid,
        ImageFormatMono = QImage::Format_Mono,
        ImageFormatMonoLSB = QImage::Format_MonoLSB,
        ImageFormatIndexed8 = QImage::Format_Indexed8,
        ImageFormatRGB32 = QImage::Format_RGB32,
        ImageFormatARGB32 = QImage::Format_ARGB32,
        ImageFormatARGB32_Premultiplied = QImage::Format_ARGB32_Premultiplied,
        ImageFormatRGB16 = QImage::Format_RGB16,
        ImageFormatARGB8565_Premultiplied = QImage::Format_ARGB8565_Premultiplied,
        ImageFormatRGB666 = QImage::Format_RGB666,
        ImageFormatARGB6666_Premultiplied = QImage::Format_ARGB6666_Premultiplied,
        ImageFormatRGB555 = QImage::Format_RGB555,
        ImageFormatARGB8555_Premultiplied = QImage::Format_ARGB8555_Premultiplied,
        ImageFormatRGB888 = QImage::Format_RGB888,
        ImageFormatRGB444 = QImage::Format_RGB444,
        ImageFormatARGB4444_Premultiplied = QImage::Format_ARGB4444_Premultiplied,
        ImageFormatRGBX8888 = QImage::Format_RGBX8888,
        ImageFormatRGBA8888 = QImage::Format_RGBA8888,
        ImageFormatRGBA8888_Premultiplied = QImage::Format_RGBA8888_Premultiplied,
        ImageFormatBGR30 = QImage::Format_BGR30,
        ImageFormatA2BGR30_Premultiplied = QImage::Format_A2BGR30_Premultiplied,
        ImageFormatRGB30 = QImage::Format_RGB30,
        ImageFormatA2RGB30_Premultiplied = QImage::Format_A2RGB30_Premultiplied,
        ImageFormatAlpha8 = QImage::Format_Alpha8,
        ImageFormatGrayscale8 = QImage::Format_Grayscale8,
    };
    Q_ENUM(ImageFormat)

    explicit ImageObject(QObject* parent = nullptr);
    explicit ImageObject(const QImage& image, QObject* parent = nullptr);
    ~ImageObject() override;

    quint64 identifier() const { return m_identifier; }

    QStringList availableReadFormats() const;
    QStringList availableWriteFormats() const;
    bool isEmpty() const { return m_image.isNull(); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    int depth() const { return m_image.depth(); }
    int bitPlaneCount() const { return m_image.bitPlaneCount(); }
    int byteCount() const;
    QSize size() const { return m_image.size(); }
    bool hasAlphaChannel() const { return m_image.hasAlphaChannel(); }
    ImageFormat format() const { return ImageFormat(m_image.format()); }
    QStringList textKeys() const { return m_image.textKeys(); }
    QVariantMap textValues() const;
    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    // "image://imageobject/<identifier>:<cache key>", empty for a null image.
    QUrl url() const;
    ExifInfo* exifInfo() const { return m_exifInfo; }
    bool canPasteFromClipboard() const;

    // A copy of the image taken under the object's lock, for other threads.
    QImage imageCopy() const override;

    // In place: each emits imageChanged and textChanged when the image changed.
    // clear gives transparent pixels (black without alpha), or a null image
    // when a side is 0 or less.
    Q_INVOKABLE void clear(int width = 0, int height = 0, ImageFormat format = ImageFormatARGB32);
    Q_INVOKABLE void scale(int width, int height, AspectRatioMode aspectRatioMode = AspectRatioKeep,
        TransformationMode transformationMode = TransformationModeFast);
    Q_INVOKABLE void scaleToWidth(int width, TransformationMode transformationMode = TransformationModeFast);
    Q_INVOKABLE void scaleToHeight(int height, TransformationMode transformationMode = TransformationModeFast);
    Q_INVOKABLE void convertToFormat(ImageFormat format, int flags = 0);
    Q_INVOKABLE void mirror(bool horizontal, bool vertical);
    Q_INVOKABLE void clip(int x, int y, int width, int height);
    Q_INVOKABLE void clip(const QRect& rect);
    // Negative x or y: the image's centre.
    Q_INVOKABLE void rotate(
        qreal angle, int x = -1, int y = -1, TransformationMode transformationMode = TransformationModeFast);
    Q_INVOKABLE bool pasteFromClipboard();

    // New image objects owned by the script engine; this one stays unchanged.
    Q_INVOKABLE ImageObject* create(int width, int height, ImageFormat format = ImageFormatARGB32) const;
    Q_INVOKABLE ImageObject* scaled(int width, int height, AspectRatioMode aspectRatioMode = AspectRatioKeep,
        TransformationMode transformationMode = TransformationModeFast) const;
    Q_INVOKABLE ImageObject* scaledToWidth(
        int width, TransformationMode transformationMode = TransformationModeFast) const;
    Q_INVOKABLE ImageObject* scaledToHeight(
        int height, TransformationMode transformationMode = TransformationModeFast) const;
    Q_INVOKABLE ImageObject* convertedToFormat(ImageFormat format, int flags = 0) const;
    Q_INVOKABLE ImageObject* mirrored(bool horizontal, bool vertical) const;
    Q_INVOKABLE ImageObject* copy(int x, int y, int width, int height) const;
    Q_INVOKABLE ImageObject* copy(const QRect& rect) const;
    Q_INVOKABLE ImageObject* rotated(
        qreal angle, int x = -1, int y = -1, TransformationMode transformationMode = TransformationModeFast) const;

    // The opaque colour, in any format; no signal (see sync).
    Q_INVOKABLE void fill(const QColor& color);
    Q_INVOKABLE void setPixel(int x, int y, const QColor& color);
    Q_INVOKABLE void invertPixels(InvertMode invertMode = InvertRgb);
    // The pixel's colour, opaque; invalid outside the image.
    Q_INVOKABLE QColor pixel(int x, int y) const;
    // Tells everything showing url that the pixels changed.
    Q_INVOKABLE void sync();
    // All entries, as Qt joins them, for an empty key.
    Q_INVOKABLE QString text(const QString& key = QString()) const;
    Q_INVOKABLE void setText(const QString& key, const QString& text);

    Q_INVOKABLE bool load(const QString& path, const QString& format = QString());
    // From a file URL, or from an image provider of this object's engine for
    // an "image:" URL.
    Q_INVOKABLE bool load(const QUrl& url, const QString& format = QString());
    // Loads the file with its pixels turned upright by its EXIF orientation,
    // which then reads 1. A maximum width above 0 shrinks a wider picture to
    // it while decoding (the height keeps the aspect ratio), so a large photo
    // is never held at full size. False, with the image null, when the file
    // cannot be read.
    Q_INVOKABLE bool loadUpright(const QString& path, int maxWidth = 0);
    // The size of the file's picture once turned upright, read from its
    // header; invalid (-1 x -1) when it cannot be read.
    Q_INVOKABLE QSize uprightSize(const QString& path) const;
    // Writes the image, and its EXIF tags into a JPEG, in one replacement of
    // the file; false, with the file as it was, when any part fails.
    Q_INVOKABLE bool save(const QString& path, const QString& format = QString(), int quality = -1) const;
    Q_INVOKABLE bool save(const QUrl& url, const QString& format = QString(), int quality = -1) const;

    Q_INVOKABLE bool copyToClipboard() const;

signals:
    void imageChanged();
    void imageContentChanged();
    void textChanged();
    void exifInfoChanged();
    void canPasteFromClipboardChanged();

private:
    void connectSignals();
    // Makes the result the image unless it equals the current one.
    void replaceImage(const QImage& result);
    void updateExifSize();
    bool loadFile(const QString& resolvedPath, const QString& format);
    void takeLoadedImage(const QImage& loaded, const QString& resolvedPath);
    bool loadImageProvider(const QUrl& url);
    bool saveFile(const QString& resolvedPath, const QString& format, int quality) const;
    ImageObject* copied(const QImage& result) const;
    QImage rotatedImage(qreal angle, int x, int y, TransformationMode transformationMode) const;

    mutable QMutex m_imageLock;
    QImage m_image;
    ExifInfo* m_exifInfo = nullptr;
    quint64 m_identifier = 0;
};
