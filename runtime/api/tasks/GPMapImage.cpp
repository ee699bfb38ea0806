#include "tasks/GPMapImage.h"

#include "tasks/GP_map_image_impl.h"

namespace VexaRuntimeQt {

GPMapImage::GPMapImage(QObject* parent)
    : GPMapImage(new GP_map_image_impl, parent)
{ }

GPMapImage::GPMapImage(GP_map_image_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    m_impl->setParent(this);
}

GPMapImage::~GPMapImage() = default;

void GPMapImage::fromJson(const QString& json)
{
    m_impl->from_json(json);
}

QUrl GPMapImage::href() const
{
    return m_impl->href;
}

void GPMapImage::setHref(const QUrl& href)
{
    m_impl->href = href;
}

int GPMapImage::width() const
{
    return m_impl->width;
}

void GPMapImage::setWidth(int width)
{
    m_impl->width = width;
}

int GPMapImage::height() const
{
    return m_impl->height;
}

void GPMapImage::setHeight(int height)
{
    m_impl->height = height;
}

Envelope GPMapImage::extent() const
{
    return m_impl->extent;
}

void GPMapImage::setExtent(const Envelope& extent)
{
    m_impl->extent = extent;
}

double GPMapImage::scale() const
{
    return m_impl->scale;
}

void GPMapImage::setScale(double scale)
{
    m_impl->scale = scale;
}

SpatialReference GPMapImage::spatialReference() const
{
    return m_impl->spatial_reference;
}

} // namespace VexaRuntimeQt
