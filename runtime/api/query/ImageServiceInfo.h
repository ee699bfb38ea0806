#pragma once

#include "features/Field.h"
#include "geometry/Envelope.h"
#include "query/image_service_literals.h"

#include <QList>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Image_service_info_impl;

// The description of an image service as its information page reports it.
// Copies share the data until one of them reads again.
class ImageServiceInfo
{
public:
    ImageServiceInfo();
    ImageServiceInfo(const ImageServiceInfo& other);
    ImageServiceInfo& operator=(const ImageServiceInfo& other);
    ~ImageServiceInfo();

    // Reads the page: texts, numbers and lists replaced; the scales and
    // pixel sizes only when present, the initial and full extents only when
    // not empty; the last ObjectId-typed field names objectIdField.
    void fromJson(const QString& json, const QString& url);

    double currentVersion() const;
    QString serviceDescription() const;
    QString name() const;
    QString description() const;
    Envelope extent() const;
    Envelope initialExtent() const;
    Envelope fullExtent() const;
    double pixelSizeX() const;
    double pixelSizeY() const;
    int bandCount() const;
    PixelType pixelType() const;
    double minPixelSize() const;
    double maxPixelSize() const;
    QString copyrightText() const;
    QString serviceDataType() const;
    QList<double> minValues() const;
    QList<double> maxValues() const;
    QList<double> meanValues() const;
    QList<double> stdvValues() const;
    QString objectIdField() const;
    QList<Field> fields() const;
    QString url() const;
    double minScale() const;
    double maxScale() const;

private:
    std::shared_ptr<Image_service_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
