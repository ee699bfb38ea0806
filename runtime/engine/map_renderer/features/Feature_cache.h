#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {
class Database;
}
namespace Vexa_runtimecore::Common {
class JSON_object;
}
namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Map_renderer {

// One feature service kept in one geodatabase file: a table per service
// layer or table, "GDB_ServiceItems" remembering each layer's service JSON,
// and one source per table through which rows are queried and edited. Held
// by shared pointers only; its sources keep a weak reference to it.
class Feature_cache : public std::enable_shared_from_this<Feature_cache>
{
public:
    class Data_source;
    class Feature_source;
    class Service_info;
    class Transaction;

    // A new geodatabase with its sync replica and an empty service items
    // table. With replace an existing file is deleted first (an empty path
    // gives an in-memory database); without, an existing file raises
    // Database_already_exists_exception (3004) and stays as it was.
    static std::shared_ptr<Feature_cache> create(const std::string& path, bool replace);
    // A cache over an existing geodatabase: the sources its service items
    // name, or one per table of a plain geodatabase (id -1).
    static std::shared_ptr<Feature_cache> open(const std::string& path, bool read_advanced_drawing_info);

    Feature_cache() = default;
    virtual ~Feature_cache();
    Feature_cache(const Feature_cache&) = delete;
    Feature_cache& operator=(const Feature_cache&) = delete;

    // A new feature source whose table is made from the layer's service
    // JSON, inserted at index (the count appends) and remembered in the
    // service items. Invalid_argument_exception "Invalid feature source
    // index." past the end.
    std::shared_ptr<Feature_source> add_feature_source(std::shared_ptr<Common::JSON_object> layer, std::size_t index,
        std::shared_ptr<Geometry::Spatial_reference> spatial_reference = nullptr);

    const std::vector<std::shared_ptr<Data_source>>& data_sources() const { return data_sources_; }
    const std::vector<std::shared_ptr<Feature_source>>& feature_sources() const { return feature_sources_; }
    const std::shared_ptr<Geodatabase::Database>& database() const { return database_; }
    // The whole service's JSON text from the negative-id items row; empty
    // when there is none.
    const std::string& service_info_json() const { return service_info_json_; }

private:
    void load_sources(bool read_advanced_drawing_info);
    void load_plain_tables();

    std::vector<std::shared_ptr<Data_source>> data_sources_;
    std::vector<std::shared_ptr<Feature_source>> feature_sources_;
    std::shared_ptr<Geodatabase::Database> database_;
    std::string service_info_json_;
};

} // namespace Vexa_runtimecore::Map_renderer
