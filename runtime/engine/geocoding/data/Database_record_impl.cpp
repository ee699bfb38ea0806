/*
 * Serves one record's texts and geometry from its own kept results, asking the shared cursor only
 * for what it has not yet obtained.
 */
#include "geocoding/data/Database_record_impl.h"

#include "geocoding/data/Record_cursor_impl.h"

namespace Vexa_runtimecore::Geocoding {

Database_record_impl::Database_record_impl(
    std::uint32_t id, std::uint32_t geometry_id, std::shared_ptr<Record_cursor_impl> cursor)
    : id_(id)
    , geometry_id_(geometry_id)
    , cursor_(std::move(cursor))
{ }

// Failed reads are not kept: text stays untouched and the next call asks the cursor again.
bool Database_record_impl::get_field_text(std::int32_t index, std::u16string& text)
{
    for (const auto& [kept, kept_text] : texts_) {
        if (kept == index) {
            text = kept_text;
            return true;
        }
    }
    std::u16string read;
    if (!cursor_->field_text(id_, index, read))
        return false;
    if (texts_.empty())
        texts_.reserve(8);
    text = texts_.emplace_back(index, std::move(read)).second;
    return true;
}

bool Database_record_impl::get_geometry(std::shared_ptr<Geometry::Geometry>& geometry)
{
    // After the first success callers all share the same geometry object, not copies of it.
    if (!geometry_ && !cursor_->geometry(geometry_id_, geometry_))
        return false;
    geometry = geometry_;
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
