#include "layers/Tile_request_callback.h"

namespace VexaRuntimeQt {

void Tile_request_callback::request_tile(std::int32_t level, std::int32_t column, std::int32_t row)
{
    emit process_request_tile(level, column, row);
}

void Tile_request_callback::cancel_tile(std::int32_t level, std::int32_t column, std::int32_t row)
{
    emit process_cancel_request(level, column, row);
}

} // namespace VexaRuntimeQt
