#pragma once

#include "layers/Dynamic_layer_impl.h"

#include "query/ImageServiceInfo.h"

#include <QHash>
#include <QString>

namespace VexaRuntimeQt {

class ImageServiceParameters;

// An image service drawn on demand: one "/exportImage" request per settled
// view, with the raster parameters of its own parameters object.
class Terrix_image_service_layer_impl : public Dynamic_layer_impl
{
    Q_OBJECT

public:
    explicit Terrix_image_service_layer_impl(QObject* parent = nullptr);
    ~Terrix_image_service_layer_impl() override;

    // Empty, and no request: image services have no legend resource.
    LayerLegendInfoCollection legend_infos() const override;

    const ImageServiceInfo& image_service_info() const { return m_image_service_info; }
    // Default values unless a test changes them; a Qt child of this layer.
    ImageServiceParameters* image_service_parameters() const { return m_image_service_parameters; }
    // The query items of the export for an engine request.
    QHash<QString, QString> export_image_query(int width, int height, const Envelope& request_extent) const;

signals:
    void image_service_info_ready();

public slots:
    void on_receive_connect_response(const Connect_message& message) override;
    void on_request_image(int width, int height, double xmin, double ymin, double xmax, double ymax) override;

protected:
    void internal_init() override;

private:
    void fail(const QString& message);
    void read_service(const QString& reply);

    ImageServiceParameters* m_image_service_parameters;
    ImageServiceInfo m_image_service_info;
};

} // namespace VexaRuntimeQt
