#pragma once

#include "map_renderer/features/Feature_source_layer.h"

#include <QObject>

#include <deque>

namespace VexaRuntimeQt {

// The bridge from the engine's feature layer, which asks for data on its
// own threads whenever the visible extent changes, to a feature-service
// table in its own thread: each request becomes one send_request signal.
class Request_data_callback_handler : public QObject,
                                      public Vexa_runtimecore::Map_renderer::Feature_source_layer::Request_data_callback
{
    Q_OBJECT

public:
    Request_data_callback_handler();

    void request(const std::deque<std::int64_t>& ids, const Vexa_runtimecore::Geometry::Envelope_2D& extent,
        double scale) override;

signals:
    void send_request(const std::deque<qint64>& existing_row_ids,
        const Vexa_runtimecore::Geometry::Envelope_2D& envelope, double scale);
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(std::deque<qint64>)
Q_DECLARE_METATYPE(Vexa_runtimecore::Geometry::Envelope_2D)
