#pragma once

#include "geocoding/common/Database_record.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Record_cursor_impl;

// One record of the locator data, read through its cursor on first
// request; texts read and the geometry are kept.
class Database_record_impl : public Database_record
{
public:
    Database_record_impl(std::uint32_t id, std::uint32_t geometry_id, std::shared_ptr<Record_cursor_impl> cursor);

    std::int32_t get_record_id() override { return static_cast<std::int32_t>(id_); }
    bool get_field_text(std::int32_t index, std::u16string& text) override;
    bool get_geometry(std::shared_ptr<Geometry::Geometry>& geometry) override;

    std::uint32_t geometry_id() const { return geometry_id_; }

private:
    std::uint32_t id_;
    std::uint32_t geometry_id_;
    std::shared_ptr<Record_cursor_impl> cursor_;
    // A record has a handful of fields, each read a few times: a short list
    // searched in order costs less than a hash table's allocations.
    std::vector<std::pair<std::int32_t, std::u16string>> texts_;
    std::shared_ptr<Geometry::Geometry> geometry_;
};

} // namespace Vexa_runtimecore::Geocoding
