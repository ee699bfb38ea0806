/*
 * Turns ids from a search into record objects and serves those records' later requests for texts
 * and shapes. bind fixes the data parts and builds two tables indexed by field position, one
 * giving the column and one the dictionary. set_source then supplies the ids, and next walks them,
 * looking up the geometry id and applying the optional envelope. Each record holds the cursor and
 * comes back to it through field_text and geometry, so bind must come before all of these.
 */
#include "geocoding/data/Record_cursor_impl.h"

#include "geocoding/data/Data_manager.h"
#include "geocoding/data/Database_record_impl.h"
#include "geocoding/data/Geometry_storage.h"
#include "geocoding/data/Relationship_reverse.h"
#include "geocoding/search/Dictionary.h"
#include "geometry/model/Geometry.h"

#include <algorithm>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

void Record_cursor_impl::bind(Data_manager& data)
{
    geometries_ = data.get_geometry_storage_count() > 0 ? data.get_geometry_storage(0) : nullptr;
    geometry_id_field_ = geometries_ ? static_cast<std::int32_t>(geometries_->geometry_id_field()) : 0;
    reverse_ = data.get_reverse_relationship_count() > 0 ? data.get_reverse_relationship(0) : nullptr;
    // The tables reach up to the highest field that has a column. Columns for fields 2 and 5 give
    // last = 5 and count = 6, with -1 left at 0, 1, 3 and 4. With no columns the tables still have
    // one entry.
    std::uint32_t last = 0;
    const std::uint32_t columns = reverse_ ? reverse_->column_count() : 0;
    for (std::uint32_t c = 0; c < columns; ++c)
        last = std::max(last, reverse_->field_position(c));
    const std::size_t count = std::size_t(last) + 1;
    column_of_field_.assign(count, -1);
    for (std::uint32_t c = 0; c < columns; ++c)
        column_of_field_[reverse_->field_position(c)] = c;
    dictionary_of_field_.assign(count, nullptr);
    // Walking downwards lets a lower index overwrite a higher one when two dictionaries have the
    // same id. Ids beyond the tables are dropped, as no column refers to them.
    for (std::int32_t d = data.get_dictionary_count(); d-- > 0;) {
        auto dictionary = data.get_dictionary(d);
        if (dictionary->id() < count)
            dictionary_of_field_[dictionary->id()] = std::move(dictionary); // the first one stays last
    }
}

void Record_cursor_impl::set_source(std::shared_ptr<Search_browser> ids, const Geometry::Envelope* envelope)
{
    ids_ = std::move(ids);
    // The envelope is copied, so the caller's object may go away once this returns.
    if (envelope && geometries_)
        filter_.emplace(*envelope);
    else
        filter_.reset();
    reset();
}

void Record_cursor_impl::reset()
{
    if (ids_)
        ids_->reset();
}

bool Record_cursor_impl::next(std::shared_ptr<Database_record>& record)
{
    Search_result_item item;
    while (ids_ && ids_->next(item)) {
        std::uint32_t geometry_id = 0;
        // Without a reverse relationship the record gets geometry id 0 and the filter is not
        // consulted.
        if (reverse_) {
            const std::size_t field = static_cast<std::size_t>(geometry_id_field_);
            const std::int64_t column = field < column_of_field_.size() ? column_of_field_[field] : -1;
            // A row past the reverse relationship's rows (an id of a broken
            // relationship) is refused here rather than read.
            if (column < 0 || !reverse_->get_uint32(item.id, static_cast<std::uint32_t>(column), geometry_id))
                throw std::runtime_error("Cannot find geometry ID via reverse relationship");
            if (filter_ && !geometries_->may_intersect(geometry_id, *filter_))
                continue;
        }
        // shared_from_this needs the cursor to be owned by a shared_ptr already.
        record = std::make_shared<Database_record_impl>(item.id, geometry_id, shared_from_this());
        return true;
    }
    return false;
}

std::shared_ptr<Geometry::Spatial_reference> Record_cursor_impl::spatial_reference()
{
    if (!geometries_)
        throw std::runtime_error("Spatial reference is not defined");
    return geometries_->spatial_reference();
}

bool Record_cursor_impl::field_text(std::uint32_t record_id, std::int32_t position, std::u16string& text)
{
    if (position < 0 || std::size_t(position) >= column_of_field_.size() || position == geometry_id_field_)
        return false;
    text.clear();
    // A column of 0 or more can come only from reverse_, so reverse_ is not null past the next
    // check.
    const std::int64_t column = column_of_field_[position];
    if (column < 0)
        return true;
    const auto column_number = static_cast<std::uint32_t>(column);
    if (const auto& dictionary = dictionary_of_field_[position]) {
        std::uint32_t key = 0;
        // get_uint32 also fails when the column does not hold 32-bit numbers, so a dictionary
        // field stored otherwise gives no text.
        if (!reverse_->get_uint32(record_id, column_number, key) || key >= dictionary->key_count())
            return false;
        std::u16string_view key_text;
        if (!dictionary->key_text(key, key_text))
            return false;
        text.assign(key_text);
        return true;
    }
    return reverse_->get_text(record_id, column_number, text);
}

bool Record_cursor_impl::geometry(std::uint32_t geometry_id, std::shared_ptr<Geometry::Geometry>& shape)
{
    // Ids run from 0 to geometry_count() - 1; on failure shape keeps its former value.
    if (!geometries_ || geometry_id >= geometries_->geometry_count())
        return false;
    shape = geometries_->read_geometry(geometry_id);
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
