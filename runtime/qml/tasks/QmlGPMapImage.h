#pragma once

#include "core/QmlObject.h"

#include <QPointer>
#include <QUrl>

class QmlEnvelope;
class QmlSpatialReference;

namespace VexaRuntimeQt {
class GPMapImage;
} // namespace VexaRuntimeQt

// An image a service drew for a job's result: its address, size, extent,
// scale and spatial reference, over a public image it does not own (the
// wrapper answers empty once that is gone).
class QmlGPMapImage : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl href READ href WRITE setHref NOTIFY hrefChanged)
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(int height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(QmlEnvelope* extent READ extent WRITE setExtent NOTIFY extentChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY scaleChanged)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    QmlGPMapImage(VexaRuntimeQt::GPMapImage* image, QObject* parent);
    ~QmlGPMapImage() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;

    QUrl href() const;
    void setHref(const QUrl& href);
    int width() const;
    void setWidth(int width);
    int height() const;
    void setHeight(int height);
    // A new wrapper of a copy per read.
    QmlEnvelope* extent() const;
    // Null warns and stores an empty envelope; always emits.
    void setExtent(QmlEnvelope* extent);
    double scale() const;
    void setScale(double scale);
    QmlSpatialReference* spatialReference() const;

signals:
    void hrefChanged();
    void widthChanged();
    void heightChanged();
    void extentChanged();
    void scaleChanged();

private:
    QPointer<VexaRuntimeQt::GPMapImage> m_image;
};
