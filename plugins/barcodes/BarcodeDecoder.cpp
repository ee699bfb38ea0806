#include "BarcodeDecoder.h"

#include "BarcodeHints.h"

#include <ZXing/ReadBarcode.h>

#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QtConcurrent>

BarcodeDecoder::BarcodeDecoder(QObject* parent)
    : QObject(parent)
{ }

BarcodeDecoder::~BarcodeDecoder()
{
    // A decode still running reads only its own copy of the picture, but must
    // not outlive the code it runs in.
    for (auto* watcher : findChildren<QFutureWatcher<Result>*>())
        watcher->waitForFinished();
}

void BarcodeDecoder::setDecodeHints(int hints)
{
    if (hints == m_decodeHints)
        return;
    m_decodeHints = hints;
    emit decodeHintsChanged();
}

void BarcodeDecoder::clear()
{
    if (m_barcode.isEmpty() && m_barcodeTypeString.isEmpty())
        return;
    m_barcode.clear();
    m_barcodeTypeString.clear();
    emit barcodeChanged();
}

void BarcodeDecoder::decode(const QUrl& url)
{
    const quint64 request = ++m_request;
    // Both status moves are queued, so a caller that decodes again from its
    // status handler never re-enters itself.
    QMetaObject::invokeMethod(
        this,
        [this, request] {
            if (request == m_request)
                setStatus(Decoding);
        },
        Qt::QueuedConnection);

    const QImage image = fetchImage(url);
    if (image.isNull()) {
        qWarning() << "BarcodeDecoder: no picture at" << url;
        QMetaObject::invokeMethod(
            this, [this, request] { finish(request, Result()); }, Qt::QueuedConnection);
        return;
    }

    auto* watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher, request] {
        finish(request, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&BarcodeDecoder::read, image, m_decodeHints));
}

QImage BarcodeDecoder::fetchImage(const QUrl& url) const
{
    if (url.scheme() == QLatin1String("image")) {
        QQmlEngine* engine = qmlEngine(this);
        auto* provider = engine ? dynamic_cast<QQuickImageProvider*>(engine->imageProvider(url.host())) : nullptr;
        if (!provider || provider->imageType() != QQmlImageProviderBase::Image)
            return QImage();
        QSize size;
        return provider->requestImage(url.path().mid(1), &size, QSize());
    }
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.toString();
    return path.isEmpty() ? QImage() : QImage(path);
}

BarcodeDecoder::Result BarcodeDecoder::read(const QImage& image, int hints)
{
    if (!BarcodeHints::asksForAnySymbology(hints))
        return Result();
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(
        grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, grey.bytesPerLine());
    const ZXing::Result found = ZXing::ReadBarcode(view, BarcodeHints::toReaderHints(hints));
    if (!found.isValid())
        return Result();
    return { QString::fromStdString(found.text()), QString::fromStdString(ZXing::ToString(found.format())) };
}

void BarcodeDecoder::finish(quint64 request, const Result& result)
{
    if (request != m_request)
        return;
    const bool changed = result.text != m_barcode || result.type != m_barcodeTypeString;
    m_barcode = result.text;
    m_barcodeTypeString = result.type;
    if (changed)
        emit barcodeChanged();
    setStatus(result.text.isEmpty() ? Error : Decoded);
}

void BarcodeDecoder::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}
