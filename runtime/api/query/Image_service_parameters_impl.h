#pragma once

#include "core/Object_impl.h"
#include "query/image_service_literals.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

namespace VexaRuntimeQt {

class MosaicRule;
class RenderingRule;

// The data of an ImageServiceParameters: each optional export setting with
// its set flag; the rules are the caller's objects.
class Image_service_parameters_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Image_service_parameters_impl(QObject* parent = nullptr);
    ~Image_service_parameters_impl() override;

    // The optional items of an "exportImage" request this data feeds.
    QVariantMap export_items() const;

    ImageFormat format = ImageFormatPng;
    bool has_format = false;
    PixelType pixel_type = PixelTypeUnknown;
    bool has_pixel_type = false;
    int no_data = -1;
    Interpolation interpolation = InterpolationBilinear;
    bool has_interpolation = false;
    int compression_quality = -1;
    QList<int> band_ids;
    QPointer<MosaicRule> mosaic_rule;
    QPointer<RenderingRule> rendering_rule;
};

} // namespace VexaRuntimeQt
