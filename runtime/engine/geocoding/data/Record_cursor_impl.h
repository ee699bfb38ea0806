#pragma once

#include "geocoding/data/Record_cursor.h"
#include "geocoding/search/Match_result_item.h"
#include "geometry/model/Envelope.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Data_manager;
class Dictionary;
class Geometry_storage;
class Relationship_reverse;

// Record ids from an id source, kept when their geometry's block may meet
// the filter envelope, each yielded as a Database_record_impl that reads its
// field texts (decoded through the field's dictionary) and its geometry on
// first request. Records share the cursor, and through it the parts.
class Record_cursor_impl : public Record_cursor, public std::enable_shared_from_this<Record_cursor_impl>
{
public:
    // Takes the data manager's first reverse relationship and first
    // geometry storage, and its dictionaries by field.
    void bind(Data_manager& data);
    // Filters by the envelope when one is given and there is a geometry
    // storage; then resets.
    void set_source(std::shared_ptr<Search_browser> ids, const Geometry::Envelope* envelope);

    void reset() override;
    // std::runtime_error "Cannot find geometry ID via reverse relationship"
    // when the record has no readable geometry id (the id source has moved past it).
    bool next(std::shared_ptr<Database_record>& record) override;
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference() override;

    // The text of a record's field: false at or past the field count, at the
    // geometry id field, or when a coded value has no dictionary text; an
    // empty text for a field without a column.
    bool field_text(std::uint32_t record_id, std::int32_t position, std::u16string& text);
    bool geometry(std::uint32_t geometry_id, std::shared_ptr<Geometry::Geometry>& shape);

    bool is_filtering() const { return filter_.has_value(); }

private:
    std::shared_ptr<Search_browser> ids_;
    std::optional<Geometry::Envelope> filter_;
    std::shared_ptr<Relationship_reverse> reverse_;
    std::shared_ptr<Geometry_storage> geometries_;
    std::int32_t geometry_id_field_ = 0;
    std::vector<std::shared_ptr<Dictionary>> dictionary_of_field_;
    std::vector<std::int64_t> column_of_field_;
};

} // namespace Vexa_runtimecore::Geocoding
