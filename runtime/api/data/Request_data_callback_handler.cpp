/*
 * Turns an engine data request into a Qt signal, with the row ids copied into a deque of the
 * signal's own type.
 */
#include "data/Request_data_callback_handler.h"

namespace VexaRuntimeQt {

Request_data_callback_handler::Request_data_callback_handler()
{
    // A queued connection must know its argument types to copy them for the receiver.
    qRegisterMetaType<std::deque<qint64>>("std::deque<qint64>");
    qRegisterMetaType<Vexa_runtimecore::Geometry::Envelope_2D>("Vexa_runtimecore::Geometry::Envelope_2D");
}

void Request_data_callback_handler::request(
    const std::deque<std::int64_t>& ids, const Vexa_runtimecore::Geometry::Envelope_2D& extent, double scale)
{
    emit send_request(std::deque<qint64>(ids.begin(), ids.end()), extent, scale);
}

} // namespace VexaRuntimeQt
