/*
 * Gives scripts the fields of a result image through a guarded pointer that turns null when the
 * image is destroyed. From then on getters answer empty or zero values and the comparing setters
 * return without a signal. Extent and spatial reference are handed out as new script-owned
 * objects, so an edited extent reaches the image only when it is assigned back.
 */
#include "tasks/QmlGPMapImage.h"

#include "geometry/QmlEnvelope.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"

#include "geometry/Envelope.h"
#include "tasks/GPMapImage.h"

using VexaRuntimeQt::Envelope;
using VexaRuntimeQt::GPMapImage;

QmlGPMapImage::QmlGPMapImage(GPMapImage* image, QObject* parent)
    : QmlObject(parent)
    , m_image(image)
{
}

QmlGPMapImage::~QmlGPMapImage() = default;

QObject* QmlGPMapImage::rtObject()
{
    return m_image.data();
}

const QObject* QmlGPMapImage::rtObject() const
{
    return m_image.data();
}

QUrl QmlGPMapImage::href() const
{
    return m_image ? m_image->href() : QUrl();
}

void QmlGPMapImage::setHref(const QUrl& href)
{
    // The image is tested first because the comparison reads through it.
    if (!m_image || href == m_image->href())
        return;
    m_image->setHref(href);
    emit hrefChanged();
}

int QmlGPMapImage::width() const
{
    return m_image ? m_image->width() : 0;
}

void QmlGPMapImage::setWidth(int width)
{
    if (!m_image || width == m_image->width())
        return;
    m_image->setWidth(width);
    emit widthChanged();
}

int QmlGPMapImage::height() const
{
    return m_image ? m_image->height() : 0;
}

void QmlGPMapImage::setHeight(int height)
{
    if (!m_image || height == m_image->height())
        return;
    m_image->setHeight(height);
    emit heightChanged();
}

QmlEnvelope* QmlGPMapImage::extent() const
{
    return qmlScriptOwned(new QmlEnvelope(m_image ? m_image->extent() : Envelope(), nullptr));
}

void QmlGPMapImage::setExtent(QmlEnvelope* extent)
{
    if (!extent)
        warnNullValue("extent");
    if (m_image)
        m_image->setExtent(extent ? Envelope(extent->geometry()) : Envelope());
    // Nothing is compared here, and the signal goes out even when the image is gone and nothing
    // was stored.
    emit extentChanged();
}

double QmlGPMapImage::scale() const
{
    return m_image ? m_image->scale() : 0.0;
}

void QmlGPMapImage::setScale(double scale)
{
    // NaN differs from itself, so writing NaN over NaN still stores and emits.
    if (!m_image || !(scale != m_image->scale()))
        return;
    m_image->setScale(scale);
    emit scaleChanged();
}

QmlSpatialReference* QmlGPMapImage::spatialReference() const
{
    // Without an image the script gets a default spatial reference, not null.
    return qmlScriptOwned(new QmlSpatialReference(
        m_image ? m_image->spatialReference() : VexaRuntimeQt::SpatialReference(), nullptr));
}
