/*
 * Holds one QImage and lets script load, change, save and share it. In-place transforms compute a
 * new image and hand it to replaceImage, which swaps it in under the lock, updates the EXIF size
 * tags and emits; the const variants wrap their result in a new object through copied. File loads
 * go through takeLoadedImage, which renews the EXIF tags as well. Pixel writes change m_image
 * directly under the lock, and after fill or setPixel a call of sync announces them. Saving
 * encodes into memory first and then replaces the file.
 */
#include "ImageObject.h"

#include "ImageObjectRegistry.h"
#include "ImagePixels.h"
#include "base/OwnedByScript.h"
#include "base/VelkitLogging.h"
#include "exif/ExifInfo.h"
#include "files/FileUtility.h"
#include "system/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QMutexLocker>
#include <QPixmap>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSaveFile>
#include <QTransform>

#include <limits>

namespace {

const char kJpegStart[] = "\xFF\xD8\xFF";

bool startsAsJpeg(const QByteArray& bytes)
{
    // The explicit length 3 leaves out the literal's terminating zero, which no JPEG need have
    // there.
    return bytes.startsWith(QByteArray(kJpegStart, 3));
}

bool fileStartsAsJpeg(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened or holds fewer than three bytes counts as no JPEG.
    return file.open(QIODevice::ReadOnly) && startsAsJpeg(file.read(3));
}

QStringList formatNames(const QList<QByteArray>& formats)
{
    QStringList names;
    names.reserve(formats.size());
    for (const QByteArray& format : formats)
        names.append(QString::fromLatin1(format));
    return names;
}

// Has to run before a number is cast to QImage::Format; the caller passes its own name for the
// warning.
bool isKnownFormat(int format, const char* function)
{
    if (ImagePixels::isFormat(format))
        return true;
    qCWarning(velkitImageCategory) << function << "Unknown image format:" << format;
    return false;
}

// The image an image provider of any kind answers with, at its own size.
QImage requestedImage(QQmlImageProviderBase* base, const QString& id)
{
    QSize size;
    switch (base->imageType()) {
    case QQmlImageProviderBase::Image:
        // The invalid QSize() asks the provider for no particular size.
        return static_cast<QQuickImageProvider*>(base)->requestImage(id, &size, QSize());
    case QQmlImageProviderBase::Pixmap:
        return static_cast<QQuickImageProvider*>(base)->requestPixmap(id, &size, QSize()).toImage();
    case QQmlImageProviderBase::Texture: {
        // The factory belongs to the caller, so the scoped pointer deletes it once its image is
        // taken.
        QScopedPointer<QQuickTextureFactory> factory(
            static_cast<QQuickImageProvider*>(base)->requestTexture(id, &size, QSize()));
        return factory ? factory->image() : QImage();
    }
    default:
        // Asynchronous providers answer later, through the scene graph.
        return QImage();
    }
}

} // namespace

// m_identifier is the last member initialised, so the object enters the registry with its lock,
// image and ExifInfo already built.
ImageObject::ImageObject(QObject* parent)
    : QObject(parent)
    , m_exifInfo(new ExifInfo(this))
    , m_identifier(ImageObjectRegistry::add(this))
{
    connectSignals();
}

ImageObject::ImageObject(const QImage& image, QObject* parent)
    : QObject(parent)
    , m_image(image)
    , m_exifInfo(new ExifInfo(this))
    , m_identifier(ImageObjectRegistry::add(this))
{
    connectSignals();
    updateExifSize();
}

void ImageObject::connectSignals()
{
    // A replaced image also counts as changed content, so code that emits imageChanged need not
    // emit both, while a pixel change can emit imageContentChanged alone.
    connect(this, &ImageObject::imageChanged, this, &ImageObject::imageContentChanged);
    // Without a GUI application there is no clipboard to follow.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::clipboard())
        connect(
            QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ImageObject::canPasteFromClipboardChanged);
}

ImageObject::~ImageObject()
{
    // The destructor body runs before the members go, so the registry entry is removed while the
    // lock and image still exist.
    ImageObjectRegistry::remove(m_identifier);
}

QStringList ImageObject::availableReadFormats() const
{
    return formatNames(QImageReader::supportedImageFormats());
}

QStringList ImageObject::availableWriteFormats() const
{
    return formatNames(QImageWriter::supportedImageFormats());
}

int ImageObject::byteCount() const
{
    // Larger sizes are capped instead of wrapping negative: 30000 x 20000 pixels at 4 bytes are
    // 2400000000 bytes and read as 2147483647.
    return int(qMin<qsizetype>(m_image.sizeInBytes(), std::numeric_limits<int>::max()));
}

QVariantMap ImageObject::textValues() const
{
    QVariantMap values;
    for (const QString& key : m_image.textKeys())
        values.insert(key, m_image.text(key));
    return values;
}

void ImageObject::setImage(const QImage& image)
{
    replaceImage(image);
}

QUrl ImageObject::url() const
{
    if (m_image.isNull())
        return QUrl();
    return QUrl(QStringLiteral("image://imageobject/%1:%2").arg(m_identifier).arg(m_image.cacheKey()));
}

bool ImageObject::canPasteFromClipboard() const
{
    QClipboard* clipboard = Clipboard::clipboard();
    if (!clipboard)
        return false;
    const QMimeData* data = clipboard->mimeData();
    return data && data->hasImage();
}

QImage ImageObject::imageCopy() const
{
    // The copy shares its pixel data, so the lock is held briefly; a later write to m_image
    // detaches and leaves the copy as it was.
    QMutexLocker locker(&m_imageLock);
    return m_image;
}

void ImageObject::replaceImage(const QImage& result)
{
    // Equal size, format and pixels end the call here, so scaling an image to the size it already
    // has emits nothing.
    if (result == m_image)
        return;
    {
        // The lock is released before the signals below: a slot may call back into this object,
        // and locking this non-recursive mutex twice in one thread would deadlock.
        QMutexLocker locker(&m_imageLock);
        m_image = result;
    }
    // Done before the signals, so their listeners already find the new size in the tags.
    updateExifSize();
    emit imageChanged();
    emit textChanged();
}

void ImageObject::updateExifSize()
{
    m_exifInfo->setImageValue(ExifInfo::ImageWidth, m_image.width());
    m_exifInfo->setImageValue(ExifInfo::ImageLength, m_image.height());
}

void ImageObject::clear(int width, int height, ImageFormat format)
{
    if (isKnownFormat(format, Q_FUNC_INFO))
        replaceImage(ImagePixels::blank(width, height, QImage::Format(format)));
}

void ImageObject::scale(int width, int height, AspectRatioMode aspectRatioMode, TransformationMode transformationMode)
{
    // With AspectRatioKeep the size is a box to fit into: 400 x 200 scaled to 100 x 100 becomes
    // 100 x 50.
    replaceImage(m_image.scaled(
        width, height, Qt::AspectRatioMode(aspectRatioMode), Qt::TransformationMode(transformationMode)));
}

void ImageObject::scaleToWidth(int width, TransformationMode transformationMode)
{
    replaceImage(m_image.scaledToWidth(width, Qt::TransformationMode(transformationMode)));
}

void ImageObject::scaleToHeight(int height, TransformationMode transformationMode)
{
    replaceImage(m_image.scaledToHeight(height, Qt::TransformationMode(transformationMode)));
}

void ImageObject::convertToFormat(ImageFormat format, int flags)
{
    if (isKnownFormat(format, Q_FUNC_INFO))
        replaceImage(m_image.convertToFormat(QImage::Format(format), Qt::ImageConversionFlags(flags)));
}

void ImageObject::mirror(bool horizontal, bool vertical)
{
    replaceImage(m_image.mirrored(horizontal, vertical));
}

void ImageObject::clip(int x, int y, int width, int height)
{
    // A rectangle that reaches past the image keeps its full size; QImage::copy sets the pixels
    // outside to 0.
    replaceImage(m_image.copy(x, y, width, height));
}

void ImageObject::clip(const QRect& rect)
{
    // A null rectangle (width and height both 0) makes QImage::copy return the whole image.
    replaceImage(m_image.copy(rect));
}

QImage ImageObject::rotatedImage(qreal angle, int x, int y, TransformationMode transformationMode) const
{
    // Qt sizes the result to the bounding box of the transformed image, so the
    // translation moves the rotation's centre but not the content.
    QTransform transform;
    transform.translate(x < 0 ? m_image.width() / 2 : x, y < 0 ? m_image.height() / 2 : y);
    transform.rotate(angle);
    // The result's size follows the angle: 100 x 50 turned by 90 degrees becomes 50 x 100, and 100
    // x 100 turned by 45 degrees grows to about 141 on each side.
    return m_image.transformed(transform, Qt::TransformationMode(transformationMode));
}

void ImageObject::rotate(qreal angle, int x, int y, TransformationMode transformationMode)
{
    replaceImage(rotatedImage(angle, x, y, transformationMode));
}

bool ImageObject::pasteFromClipboard()
{
    // This also returns false when there is no clipboard, which is why the pointer below is used
    // unchecked.
    if (!canPasteFromClipboard())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QImage image = clipboard->image();
    if (!image.isNull()) {
        replaceImage(image);
        // True means the clipboard held an image, even if it equalled the current one and nothing
        // was emitted.
        return true;
    }
    const QPixmap pixmap = clipboard->pixmap();
    if (!pixmap.isNull()) {
        setImage(pixmap.toImage());
        return true;
    }
    return false;
}

ImageObject* ImageObject::copied(const QImage& result) const
{
    // The new object has its own identifier, lock and ExifInfo; of the tags it gets just the size,
    // not the others of this object.
    return ownedByScript(new ImageObject(result));
}

ImageObject* ImageObject::create(int width, int height, ImageFormat format) const
{
    // An unknown format still gives an object, with a null image, so script need not test for
    // null.
    if (!isKnownFormat(format, Q_FUNC_INFO))
        return copied(QImage());
    return copied(ImagePixels::blank(width, height, QImage::Format(format)));
}

ImageObject* ImageObject::scaled(
    int width, int height, AspectRatioMode aspectRatioMode, TransformationMode transformationMode) const
{
    return copied(m_image.scaled(
        width, height, Qt::AspectRatioMode(aspectRatioMode), Qt::TransformationMode(transformationMode)));
}

ImageObject* ImageObject::scaledToWidth(int width, TransformationMode transformationMode) const
{
    return copied(m_image.scaledToWidth(width, Qt::TransformationMode(transformationMode)));
}

ImageObject* ImageObject::scaledToHeight(int height, TransformationMode transformationMode) const
{
    return copied(m_image.scaledToHeight(height, Qt::TransformationMode(transformationMode)));
}

ImageObject* ImageObject::convertedToFormat(ImageFormat format, int flags) const
{
    if (!isKnownFormat(format, Q_FUNC_INFO))
        return copied(QImage());
    return copied(m_image.convertToFormat(QImage::Format(format), Qt::ImageConversionFlags(flags)));
}

ImageObject* ImageObject::mirrored(bool horizontal, bool vertical) const
{
    return copied(m_image.mirrored(horizontal, vertical));
}

ImageObject* ImageObject::copy(int x, int y, int width, int height) const
{
    return copied(m_image.copy(x, y, width, height));
}

ImageObject* ImageObject::copy(const QRect& rect) const
{
    return copied(m_image.copy(rect));
}

ImageObject* ImageObject::rotated(qreal angle, int x, int y, TransformationMode transformationMode) const
{
    return copied(rotatedImage(angle, x, y, transformationMode));
}

void ImageObject::fill(const QColor& color)
{
    // The lock keeps the image-loading thread from copying the image halfway through the write.
    QMutexLocker locker(&m_imageLock);
    ImagePixels::fill(m_image, color);
}

void ImageObject::setPixel(int x, int y, const QColor& color)
{
    // Read without the lock, because changes are made on this same thread; the lock is there for
    // the write below.
    if (!m_image.valid(x, y)) {
        qCWarning(velkitImageCategory) << Q_FUNC_INFO << "Outside the image:" << x << y;
        return;
    }
    QMutexLocker locker(&m_imageLock);
    ImagePixels::setPixel(m_image, x, y, color);
}

void ImageObject::invertPixels(InvertMode invertMode)
{
    {
        QMutexLocker locker(&m_imageLock);
        m_image.invertPixels(QImage::InvertMode(invertMode));
    }
    // Size and format stay the same, so imageChanged is not needed. Unlike fill and setPixel, this
    // announces itself.
    emit imageContentChanged();
}

QColor ImageObject::pixel(int x, int y) const
{
    if (!m_image.valid(x, y)) {
        qCWarning(velkitImageCategory) << Q_FUNC_INFO << "Outside the image:" << x << y;
        return QColor();
    }
    QColor color = m_image.pixelColor(x, y);
    // Transparency is dropped: a half-transparent red reads as opaque red.
    color.setAlpha(255);
    return color;
}

void ImageObject::sync()
{
    // Listeners read url again and find the cache key moved by the writes since, so many setPixel
    // calls can share one reload.
    emit imageContentChanged();
}

QString ImageObject::text(const QString& key) const
{
    return m_image.text(key);
}

void ImageObject::setText(const QString& key, const QString& text)
{
    {
        QMutexLocker locker(&m_imageLock);
        m_image.setText(key, text);
    }
    emit textChanged();
}

bool ImageObject::load(const QString& path, const QString& format)
{
    return loadFile(FileUtility::resolvedPath(path, true), format);
}

bool ImageObject::load(const QUrl& url, const QString& format)
{
    // A provider chooses its own decoding, so the format argument plays no part for such a URL.
    if (url.scheme().compare(QLatin1String("image"), Qt::CaseInsensitive) == 0)
        return loadImageProvider(url);
    return loadFile(FileUtility::resolvedUrlPath(url, true), format);
}

bool ImageObject::loadFile(const QString& resolvedPath, const QString& format)
{
    QImage loaded;
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // during the load. A null format leaves the choice to Qt.
    loaded.load(resolvedPath, format.isEmpty() ? nullptr : format.toLatin1().constData());
    // Called for a null image too: a failed file load empties the object, whereas a failed
    // provider load keeps the old image.
    takeLoadedImage(loaded, resolvedPath);
    return !loaded.isNull();
}

// Unlike replaceImage it has no equality test, so both signals are emitted even if the same
// picture is loaded again, since its tags may differ.
void ImageObject::takeLoadedImage(const QImage& loaded, const QString& resolvedPath)
{
    {
        QMutexLocker locker(&m_imageLock);
        m_image = loaded;
    }
    // After a load the EXIF tags are the file's own, not the image's size.
    if (!loaded.isNull()) {
        m_exifInfo->clear();
        // The content decides, not the suffix. For other formats the tags stay cleared.
        if (fileStartsAsJpeg(resolvedPath))
            m_exifInfo->load(resolvedPath);
    }
    emit imageChanged();
    emit textChanged();
}

QSize ImageObject::uprightSize(const QString& path) const
{
    QImageReader reader(FileUtility::resolvedPath(path, true));
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // Rotate90 is a single bit that the 270 degree turn and the mirrored quarter turns contain
    // too, so the test catches each sideways case. Stored 4000 x 3000 then reads 3000 x 4000.
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
}

bool ImageObject::loadUpright(const QString& path, int maxWidth)
{
    const QString resolvedPath = FileUtility::resolvedPath(path, true);
    QImageReader reader(resolvedPath);
    reader.setAutoTransform(true);
    // The reader scales before it turns: the size it is given is the stored
    // one, sideways for a picture that stands on its side.
    const bool sideways = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize stored = reader.size();
    const QSize upright = sideways ? stored.transposed() : stored;
    // A picture is never enlarged, and an unreadable size, with width -1, leaves this false.
    const bool shrink = maxWidth > 0 && upright.width() > maxWidth;
    if (shrink) {
        // Stored 4000 x 3000 on its side is 3000 x 4000 upright; a maxWidth of 1500 gives the
        // target 1500 x 2000, passed to the reader as 2000 x 1500. The double keeps the product
        // from overflowing int, and qMax keeps a very flat picture at least one pixel high.
        const QSize target(maxWidth, qMax(1, qRound(double(upright.height()) * maxWidth / upright.width())));
        reader.setScaledSize(sideways ? target.transposed() : target);
    }
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
    const QImage loaded = reader.read();
    if (loaded.isNull())
        qCWarning(velkitImageCategory) << Q_FUNC_INFO << "Unable to read:" << resolvedPath << reader.errorString();
    // Comes before the failure return, so that a picture that cannot be read also replaces the old
    // one.
    takeLoadedImage(loaded, resolvedPath);
    if (loaded.isNull())
        return false;
    // The pixels are upright now; with the old orientation kept, a saved JPEG would be turned a
    // second time when shown.
    if (turned)
        m_exifInfo->setImageValue(ExifInfo::ImageOrientation, 1);
    // The file's tags describe the stored size, which no longer fits after shrinking or turning.
    // Otherwise they are left as loaded.
    if (shrink || turned)
        updateExifSize();
    return true;
}

bool ImageObject::loadImageProvider(const QUrl& url)
{
    qCDebug(velkitImageCategory) << Q_FUNC_INFO << url;
    // Null for an object that no QML engine knows, such as one made in C++ and never handed to
    // script.
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) {
        qCDebug(velkitImageCategory) << Q_FUNC_INFO << "No QML engine";
        return false;
    }
    QQmlImageProviderBase* provider = engine->imageProvider(url.host());
    if (!provider) {
        qCDebug(velkitImageCategory) << Q_FUNC_INFO << "No image provider:" << url.host();
        return false;
    }
    const QString id = url.path(QUrl::FullyDecoded).mid(1);
    const QImage image = requestedImage(provider, id);
    if (image.isNull()) {
        qCDebug(velkitImageCategory) << Q_FUNC_INFO << "No image retrieved:" << id;
        return false;
    }
    // Goes through replaceImage, so the size tags are updated and the other EXIF tags stay.
    setImage(image);
    return true;
}

bool ImageObject::save(const QString& path, const QString& format, int quality) const
{
    return saveFile(FileUtility::resolvedPath(path, true), format, quality);
}

bool ImageObject::save(const QUrl& url, const QString& format, int quality) const
{
    return saveFile(FileUtility::resolvedUrlPath(url, true), format, quality);
}

bool ImageObject::saveFile(const QString& resolvedPath, const QString& format, int quality) const
{
    // An empty format lets the file's suffix decide, as Qt's writer does for a
    // file name.
    const QByteArray writerFormat = (format.isEmpty() ? QFileInfo(resolvedPath).suffix().toLower() : format).toLatin1();
    QBuffer encoded;
    // Opened for reading as well, because the EXIF step reads the encoded bytes back.
    encoded.open(QIODevice::ReadWrite);
    QImageWriter writer(&encoded, writerFormat);
    writer.setQuality(quality);
    // Encoding in memory first means that a failure here has not touched the file.
    if (!writer.write(m_image)) {
        qCWarning(velkitImageCategory) << Q_FUNC_INFO << "Unable to write:" << resolvedPath << writer.errorString();
        return false;
    }

    // The image and its EXIF tags reach the file in one replacement: a file
    // is never left with the image but without the tags it should carry.
    QSaveFile file(resolvedPath);
    // QSaveFile writes to a temporary file; the target keeps its old content until commit.
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(velkitImageCategory) << Q_FUNC_INFO << "Unable to write:" << resolvedPath << file.errorString();
        return false;
    }
    // Looks at the encoded bytes, so any name for the JPEG format works, and other formats are
    // written without tags.
    if (m_exifInfo->isExifValid() && startsAsJpeg(encoded.data())) {
        // The writer left the position at the end, where saveJpeg would find nothing to read.
        encoded.seek(0);
        if (!m_exifInfo->header().saveJpeg(&encoded, &file)) {
            qCWarning(velkitImageCategory) << Q_FUNC_INFO << "Unable to write EXIF into:" << resolvedPath;
            file.cancelWriting();
            return false;
        }
    } else if (file.write(encoded.data()) != encoded.data().size()) {
        // A short write counts as a failure too, since the byte counts must match.
        qCWarning(velkitImageCategory) << Q_FUNC_INFO << "Unable to write:" << resolvedPath << file.errorString();
        file.cancelWriting();
        return false;
    }
    // The replacement happens here and can still fail, so success is reported after it.
    if (!file.commit()) {
        qCWarning(velkitImageCategory) << Q_FUNC_INFO << "Unable to write:" << resolvedPath << file.errorString();
        return false;
    }
    return true;
}

bool ImageObject::copyToClipboard() const
{
    // A null image returns early and leaves the clipboard's present content alone.
    if (m_image.isNull())
        return false;
    QClipboard* clipboard = Clipboard::clipboard();
    if (!clipboard)
        return false;
    // The clipboard's dataChanged signal then makes the connected image objects emit
    // canPasteFromClipboardChanged.
    clipboard->setImage(m_image);
    return true;
}
