#include "map_renderer/tiles/Service_tile_layer.h"

#include "common/errors/Common_exceptions.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"
#include "map_renderer/tiles/Tile_store.h"

#include <utility>

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Service_tile_layer> Service_tile_layer::create(
    std::shared_ptr<Spatial_reference_status_callback> callback,
    std::shared_ptr<Tile_request_callback> request_callback)
{
    return std::shared_ptr<Service_tile_layer>(
        new Service_tile_layer(std::move(callback), std::move(request_callback)));
}

Service_tile_layer::Service_tile_layer(std::shared_ptr<Spatial_reference_status_callback> callback,
    std::shared_ptr<Tile_request_callback> request_callback)
    : Tile_layer(std::move(callback), layer_kind_code)
    , m_request_callback(std::move(request_callback))
{ }

Service_tile_layer::~Service_tile_layer()
{
    {
        std::lock_guard lock(m_pending_mutex);
        m_pending_requests.clear();
    }
    std::lock_guard lock(m_store_mutex);
    m_store.reset();
}

std::int64_t Service_tile_layer::tile_row_id(std::int32_t row, std::int32_t column)
{
    return static_cast<std::int64_t>(
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32 | static_cast<std::uint32_t>(column));
}

bool Service_tile_layer::initialize(const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference,
    double origin_x, double origin_y, const double* extent, const double* scales, const double* resolutions,
    std::int32_t count, std::int32_t dpi, std::int32_t tile_width, std::int32_t tile_height)
{
    // The store mutex also serialises initialisation: a second caller waits
    // here and then finds the layer initialized.
    std::lock_guard lock(m_store_mutex);
    if (initialized())
        throw Common::Invalid_call_exception("Layer has already been initialized!");
    if (!spatial_reference)
        return false;
    set_spatial_references(spatial_reference);
    if (scales == nullptr || resolutions == nullptr || extent == nullptr || count < 1 || dpi < 1 || tile_width < 1
        || tile_height < 1)
        return false;
    Tiling_scheme& scheme = tiling_scheme();
    scheme.origin_x = origin_x;
    scheme.origin_y = origin_y;
    scheme.full_extent.xmin = extent[0];
    scheme.full_extent.ymin = extent[1];
    scheme.full_extent.xmax = extent[2];
    scheme.full_extent.ymax = extent[3];
    scheme.tile_width = tile_width;
    scheme.tile_height = tile_height;
    scheme.inverse_tile_width = 1.0 / tile_width;
    scheme.inverse_tile_height = 1.0 / tile_height;
    scheme.dpi = dpi;
    scheme.levels.clear();
    for (std::int32_t i = 0; i < count; ++i)
        scheme.add_level(i, scales[i], resolutions[i]);
    m_full_extent = scheme.full_extent;
    m_level_count = count;
    remake_store();
    set_initialized();
    return true;
}

void Service_tile_layer::remake_store()
{
    // The old store (and its file) goes before a new one may take its path.
    m_store.reset();
    m_store = Tile_store::create_at(m_store_path, m_level_count);
}

void Service_tile_layer::set_store_path(const std::string& path)
{
    std::lock_guard lock(m_store_mutex);
    if (path == m_store_path)
        return;
    m_store_path = path;
    remake_store();
}

bool Service_tile_layer::has_store() const
{
    std::lock_guard lock(m_store_mutex);
    return m_store != nullptr;
}

void Service_tile_layer::process_tile_request_(const std::shared_ptr<Tile_request>& request)
{
    if (request->cancelled)
        return;
    const Tile_key& key = request->key;
    std::vector<std::uint8_t> bytes;
    bool stored = false;
    {
        std::lock_guard lock(m_store_mutex);
        stored = m_store && m_store->read_tile(key.level, key.row, key.wrapped_column, bytes);
    }
    if (!stored) {
        request_from_callback(request);
        return;
    }
    request->image = Kit::decode_image(bytes.data(), bytes.size());
    request->status = request->image ? Tile_request::status_image : Tile_request::status_no_image;
    Tile_layer::process_tile_request_(request);
}

void Service_tile_layer::request_from_callback(const std::shared_ptr<Tile_request>& request)
{
    if (!m_request_callback || request->cancelled)
        return;
    const Tile_key& key = request->key;
    {
        std::lock_guard lock(m_pending_mutex);
        if (!m_pending_requests.emplace(key, request).second)
            return;
    }
    m_request_callback->request_tile(key.level, key.wrapped_column, key.row);
}

void Service_tile_layer::set_tile(
    std::int32_t level, std::int32_t column, std::int32_t row, const std::uint8_t* bytes, std::int64_t length)
{
    std::shared_ptr<Tile_request> request;
    {
        std::lock_guard lock(m_pending_mutex);
        for (auto it = m_pending_requests.begin(); it != m_pending_requests.end(); ++it) {
            const Tile_key& key = it->first;
            if (key.level == level && key.row == row && key.wrapped_column == column) {
                request = it->second;
                m_pending_requests.erase(it);
                break;
            }
        }
    }
    if (!request || request->cancelled)
        return;
    std::shared_ptr<Kit::Bitmap> image;
    if (bytes != nullptr && length > 0)
        image = Kit::decode_image(bytes, static_cast<std::size_t>(length));
    if (image) {
        // The store copies the bytes: the owner may free them once this
        // returns, while the statement lives on in the store's cache.
        std::lock_guard lock(m_store_mutex);
        if (m_store)
            m_store->write_tile(level, row, column, std::vector<std::uint8_t>(bytes, bytes + length));
    } else if (length < 0) {
        // The service has no tile here, and says the cell is empty.
        std::int32_t width = 0;
        std::int32_t height = 0;
        {
            std::lock_guard lock(m_store_mutex);
            width = tiling_scheme().tile_width;
            height = tiling_scheme().tile_height;
        }
        auto transparent = std::make_shared<Kit::Bitmap>();
        if (transparent->allocate(width, height)) {
            transparent->erase(0);
            image = std::move(transparent);
        }
    }
    request->image = image;
    request->status = image ? Tile_request::status_image : Tile_request::status_no_image;
    Tile_layer::process_tile_request_(request);
}

void Service_tile_layer::cancel_requests(const std::vector<Tile_key>& keys, bool reset)
{
    if (m_request_callback) {
        for (const auto& key : keys) {
            bool pending = false;
            {
                std::lock_guard lock(m_pending_mutex);
                pending = m_pending_requests.erase(key) > 0;
            }
            if (pending)
                m_request_callback->cancel_tile(key.level, key.wrapped_column, key.row);
        }
    }
    if (reset) {
        std::lock_guard lock(m_store_mutex);
        remake_store();
    }
}

} // namespace Vexa_runtimecore::Map_renderer
