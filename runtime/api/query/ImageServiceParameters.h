#pragma once

#include "core/Object.h"
#include "query/image_service_literals.h"

#include <QList>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Image_service_parameters_impl;
class MosaicRule;
class RenderingRule;

// The optional export settings of an image service layer: none set by
// default (no-data and compression quality -1, no bands, no rules). Owns its
// implementation as its Qt child; the rules stay the caller's.
class ImageServiceParameters : public Object
{
    Q_OBJECT

public:
    explicit ImageServiceParameters(QObject* parent = nullptr);
    ~ImageServiceParameters() override;

    bool hasFormat() const;
    ImageFormat format() const;
    void setFormat(ImageFormat format);
    bool hasPixelType() const;
    PixelType pixelType() const;
    void setPixelType(PixelType type);
    bool hasInterpolation() const;
    Interpolation interpolation() const;
    void setInterpolation(Interpolation interpolation);
    int noData() const;
    void setNoData(int value);
    int compressionQuality() const;
    void setCompressionQuality(int quality);
    QList<int> bandIds() const;
    void setBandIds(const QList<int>& ids);
    MosaicRule* mosaicRule() const;
    void setMosaicRule(MosaicRule* rule);
    RenderingRule* renderingRule() const;
    void setRenderingRule(RenderingRule* rule);

    // The optional items of an export request these settings feed: "format",
    // "pixelType", "interpolation" when set, "noData" when not -1,
    // "compressionQuality" above 0, "bandIds" when any, the rules' JSON.
    QVariantMap exportItems() const;

private:
    Image_service_parameters_impl* m_impl;
};

} // namespace VexaRuntimeQt
