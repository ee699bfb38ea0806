/*
 * Stores the optional settings of an image export and hands them out as request items. The setters
 * write straight into the implementation object, and exportItems reads it at the time of the call,
 * so later changes show up in the next request. Format, pixel type and interpolation carry a flag
 * that tells a chosen value from the default; the other settings are judged by their value.
 */
#include "query/ImageServiceParameters.h"

#include "query/Image_service_parameters_impl.h"
#include "query/MosaicRule.h"
#include "query/RenderingRule.h"

namespace VexaRuntimeQt {

ImageServiceParameters::ImageServiceParameters(QObject* parent)
    : Object(parent)
    , m_impl(new Image_service_parameters_impl(this))
{ }

// m_impl is not deleted here: it was created with this object as parent, and Qt deletes children
// with their parent.
ImageServiceParameters::~ImageServiceParameters() = default;

bool ImageServiceParameters::hasFormat() const
{
    return m_impl->has_format;
}

ImageFormat ImageServiceParameters::format() const
{
    return m_impl->format;
}

void ImageServiceParameters::setFormat(ImageFormat format)
{
    m_impl->format = format;
    // The flag is needed because the format has a default: setting that same value still makes it
    // part of the request. No setter clears the flag again.
    m_impl->has_format = true;
}

bool ImageServiceParameters::hasPixelType() const
{
    return m_impl->has_pixel_type;
}

PixelType ImageServiceParameters::pixelType() const
{
    return m_impl->pixel_type;
}

void ImageServiceParameters::setPixelType(PixelType type)
{
    m_impl->pixel_type = type;
    m_impl->has_pixel_type = true;
}

bool ImageServiceParameters::hasInterpolation() const
{
    return m_impl->has_interpolation;
}

Interpolation ImageServiceParameters::interpolation() const
{
    return m_impl->interpolation;
}

void ImageServiceParameters::setInterpolation(Interpolation interpolation)
{
    m_impl->interpolation = interpolation;
    m_impl->has_interpolation = true;
}

int ImageServiceParameters::noData() const
{
    return m_impl->no_data;
}

void ImageServiceParameters::setNoData(int value)
{
    // -1 stands for "not set", so passing it takes the item out of the request again, while 0 is
    // sent.
    m_impl->no_data = value;
}

int ImageServiceParameters::compressionQuality() const
{
    return m_impl->compression_quality;
}

void ImageServiceParameters::setCompressionQuality(int quality)
{
    m_impl->compression_quality = quality;
}

QList<int> ImageServiceParameters::bandIds() const
{
    return m_impl->band_ids;
}

void ImageServiceParameters::setBandIds(const QList<int>& ids)
{
    m_impl->band_ids = ids;
}

MosaicRule* ImageServiceParameters::mosaicRule() const
{
    // Null when no rule was set, and also once the rule has been destroyed, since it is held in a
    // QPointer.
    return m_impl->mosaic_rule.data();
}

void ImageServiceParameters::setMosaicRule(MosaicRule* rule)
{
    m_impl->mosaic_rule = rule;
}

RenderingRule* ImageServiceParameters::renderingRule() const
{
    return m_impl->rendering_rule.data();
}

void ImageServiceParameters::setRenderingRule(RenderingRule* rule)
{
    m_impl->rendering_rule = rule;
}

QVariantMap ImageServiceParameters::exportItems() const
{
    return m_impl->export_items();
}

} // namespace VexaRuntimeQt
