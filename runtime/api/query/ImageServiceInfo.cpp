/*
 * Gives read access to an image service's description through a shared data object. Copying a
 * value copies only the pointer, and fromJson separates the data before it changes anything. The
 * getters read the current data without separating it, and return values, so a result a caller
 * holds does not change with a later read.
 */
#include "query/ImageServiceInfo.h"

#include "query/Image_service_info_impl.h"

namespace VexaRuntimeQt {

// Data exists from the start, so the getters need no null check and give the defaults until
// fromJson has run.
ImageServiceInfo::ImageServiceInfo()
    : m_impl(std::make_shared<Image_service_info_impl>())
{ }

// Declaring the copy operations leaves the class without implicit moves: std::move on a value
// copies too, and m_impl does not become null in the source.
ImageServiceInfo::ImageServiceInfo(const ImageServiceInfo& other) = default;

ImageServiceInfo& ImageServiceInfo::operator=(const ImageServiceInfo& other) = default;

ImageServiceInfo::~ImageServiceInfo() = default;

void ImageServiceInfo::fromJson(const QString& json, const QString& url)
{
    // A value sharing the data with a copy reads into data of its own.
    if (m_impl.use_count() > 1)
        m_impl = std::make_shared<Image_service_info_impl>(*m_impl);
    // The read updates data in place and keeps some members when the page lacks them. That is why
    // the separation above clones the old data instead of starting with an empty object: with b a
    // copy of a, a.fromJson() leaves b as it was and still keeps a's earlier scales if the new
    // page has none.
    m_impl->read_json(json, url);
}

double ImageServiceInfo::currentVersion() const
{
    return m_impl->current_version;
}

QString ImageServiceInfo::serviceDescription() const
{
    return m_impl->service_description;
}

QString ImageServiceInfo::name() const
{
    return m_impl->name;
}

QString ImageServiceInfo::description() const
{
    return m_impl->description;
}

Envelope ImageServiceInfo::extent() const
{
    return m_impl->extent;
}

Envelope ImageServiceInfo::initialExtent() const
{
    return m_impl->initial_extent;
}

Envelope ImageServiceInfo::fullExtent() const
{
    return m_impl->full_extent;
}

double ImageServiceInfo::pixelSizeX() const
{
    return m_impl->pixel_size_x;
}

double ImageServiceInfo::pixelSizeY() const
{
    return m_impl->pixel_size_y;
}

int ImageServiceInfo::bandCount() const
{
    return m_impl->band_count;
}

PixelType ImageServiceInfo::pixelType() const
{
    return m_impl->pixel_type;
}

double ImageServiceInfo::minPixelSize() const
{
    return m_impl->min_pixel_size;
}

double ImageServiceInfo::maxPixelSize() const
{
    return m_impl->max_pixel_size;
}

QString ImageServiceInfo::copyrightText() const
{
    return m_impl->copyright_text;
}

QString ImageServiceInfo::serviceDataType() const
{
    return m_impl->service_data_type;
}

QList<double> ImageServiceInfo::minValues() const
{
    return m_impl->min_values;
}

QList<double> ImageServiceInfo::maxValues() const
{
    return m_impl->max_values;
}

QList<double> ImageServiceInfo::meanValues() const
{
    return m_impl->mean_values;
}

QList<double> ImageServiceInfo::stdvValues() const
{
    return m_impl->stdv_values;
}

QString ImageServiceInfo::objectIdField() const
{
    return m_impl->object_id_field;
}

QList<Field> ImageServiceInfo::fields() const
{
    return m_impl->fields;
}

QString ImageServiceInfo::url() const
{
    return m_impl->url;
}

double ImageServiceInfo::minScale() const
{
    return m_impl->min_scale;
}

double ImageServiceInfo::maxScale() const
{
    return m_impl->max_scale;
}

} // namespace VexaRuntimeQt
