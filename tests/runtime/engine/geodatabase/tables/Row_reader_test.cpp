// A row reader's values, kept from row to row, read as fresh values of each
// row would: text, nulls after values, geometries after none.

#include "Tables_fixture.h"

#include "geodatabase/tables/Row_reader.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geometry/model/Envelope.h"

namespace Row_reader_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

using Row_reader_rows = Tables_fixture;

// The rows go from filled to empty to partly filled, so a value left over from the row before
// would show up against the fresh read from the cursor.
TEST_F(Row_reader_rows, reused_values_match_fresh_reads_of_every_row)
{
    create(parcels(false));
    auto table = open("Parcels");
    table->insert_row({ { "NAME", Gdb::Row_value("first name, long enough to need its own storage") },
        { "AREA", Gdb::Row_value(2.5) }, { "Shape", Gdb::Row_value(shape("POLYGON ((1 2,1 4,3 4,3 2,1 2))")) } });
    table->insert_row({});
    table->insert_row({ { "NAME", Gdb::Row_value("b") },
        { "Shape", Gdb::Row_value(shape("POLYGON ((-5 -6,-5 0,0 0,0 -6,-5 -6))")) } });

    // Ordering by OBJECTID makes the row counter follow the order of insertion, which the check on
    // row 2 relies on.
    const std::vector<std::string> fields { "OBJECTID", "NAME", "name", "AREA", "Shape" };
    Gdb::Query_filter filter("OBJECTID, NAME, AREA, Shape", "", "OBJECTID");
    auto cursor = table->search(filter);
    Gdb::Row_reader reader(*cursor, fields);
    // "name" folds to the key of "NAME": four values.
    EXPECT_EQ(reader.values().size(), 4u);
    // A field that was not asked for gives a null pointer, not an exception.
    EXPECT_EQ(reader.value_of("Notes"), nullptr);
    // Both pointers are taken before the first row and used for all rows, so read() has to refill
    // the same value objects instead of replacing them.
    const Gdb::Row_value* const name = reader.value_of("name");
    const Gdb::Row_value* const shape_value = reader.value_of("SHAPE");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(shape_value, nullptr);

    int rows = 0;
    while (cursor->next_row()) {
        ++rows;
        const Gdb::Row_values& values = reader.read();
        for (const char* field : { "OBJECTID", "NAME", "AREA" })
            EXPECT_EQ(values.at(field), Gdb::Row_value(cursor->bound_value(field))) << field << " of row " << rows;
        const Gdb::Row_value fresh(cursor->bound_value("Shape"));
        EXPECT_EQ(shape_value->is_null(), fresh.is_null()) << "row " << rows;
        const auto read = shape_value->get_geometry();
        const auto expected = fresh.get_geometry();
        // Row 2 has no geometry. Both sides must agree on that before either pointer is followed.
        ASSERT_EQ(read == nullptr, expected == nullptr) << "row " << rows;
        if (read) {
            Vexa_runtimecore::Geometry::Envelope_2D got;
            Vexa_runtimecore::Geometry::Envelope_2D wanted;
            read->query_envelope_2D(got);
            expected->query_envelope_2D(wanted);
            // Row 1 gives xmin 1 and ymax 4, row 3 gives -5 and 0, so a geometry kept from row 1
            // would fail here.
            EXPECT_EQ(got.xmin, wanted.xmin);
            EXPECT_EQ(got.ymax, wanted.ymax);
        }
        if (rows == 2) {
            EXPECT_TRUE(name->is_null());
        }
    }
    EXPECT_EQ(rows, 3);
    // The reader's value outlives the end of the cursor and still holds the text of the last row.
    EXPECT_EQ(name->get_string(), "b");
}

} // namespace Row_reader_test
