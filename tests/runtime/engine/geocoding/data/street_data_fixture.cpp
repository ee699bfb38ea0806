/*
 * Opens a generated street locator through the data manager and compares what a record cursor
 * reads with the source table. Field texts must match exactly, and vertices must match after the
 * table's grid coordinates are scaled and shifted as the writer's options say.
 */
#include "data/street_data_fixture.h"

#include "geocoding/common/Database_record.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/data/Comp_id_enum.h"
#include "geocoding/data/Record_cursor_impl.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

namespace geocoding_test {

namespace Geometry = Vexa_runtimecore::Geometry;

std::shared_ptr<Geocoding::Data_manager_impl> open_street_locator(const std::string& path)
{
    Geocoding::Data_manager_parameters p;
    p.memory_manager = Geocoding::Memory_manager_impl::create();
    p.path = path;
    // A table built from no records is enough to get the field indices, so callers need to pass
    // only the path.
    p.field_indices = reference_field_indices(street_reference_table({}));
    auto manager = std::make_shared<Geocoding::Data_manager_impl>();
    manager->initialize(p);
    return manager;
}

void expect_records_read_back(
    Geocoding::Data_manager& manager, const Reference_table& table, const std::vector<std::uint32_t>& ids)
{
    const auto options = street_locator_options();
    auto cursor = std::make_shared<Geocoding::Record_cursor_impl>();
    cursor->bind(manager);
    cursor->set_source(std::make_shared<Geocoding::Comp_id_enum>(ids), nullptr);
    std::shared_ptr<Geocoding::Database_record> record;
    for (const std::uint32_t id : ids) {
        // A fatal assertion leaves only this helper; the calling test goes on unless it checks for
        // failures itself.
        ASSERT_TRUE(cursor->next(record));
        ASSERT_EQ(record->get_record_id(), static_cast<std::int32_t>(id));
        for (std::size_t field = 0; field < table.fields.size(); ++field) {
            const Reference_field& expected = table.fields[field];
            const auto position = static_cast<std::int32_t>(field);
            // A marker text, so a read that reports success without writing anything doesn't pass
            // as an empty value.
            std::u16string text = u"unread";
            if (expected.coded && expected.values[id].empty()) {
                EXPECT_FALSE(record->get_field_text(position, text)) << id << " " << field;
                continue;
            }
            ASSERT_TRUE(record->get_field_text(position, text)) << id << " " << field;
            EXPECT_EQ(text, expected.values[id]) << id << " " << field;
        }
        std::shared_ptr<Geometry::Geometry> shape;
        ASSERT_TRUE(record->get_geometry(shape));
        const auto& path = static_cast<const Geometry::Multi_path&>(*shape);
        const auto& line = table.shapes[id].parts.at(0);
        // The count covers the whole path but is compared with the first part alone, so a shape
        // with further points fails here.
        ASSERT_EQ(path.get_point_count(), static_cast<int>(line.size()));
        for (int v = 0; v < path.get_point_count(); ++v) {
            EXPECT_DOUBLE_EQ(path.get_xy(v).x, line[v].x * options.shapes.xy_scale + options.shapes.x_origin);
            EXPECT_DOUBLE_EQ(path.get_xy(v).y, line[v].y * options.shapes.xy_scale + options.shapes.y_origin);
        }
    }
    // The cursor must end exactly after the last id.
    EXPECT_FALSE(cursor->next(record));
}

} // namespace geocoding_test
