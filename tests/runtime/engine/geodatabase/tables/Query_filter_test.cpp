// Select statements built from query filters, compared as text.

#include "geodatabase/tables/Query_filter.h"

#include "geometry/model/Envelope.h"

#include <gtest/gtest.h>

namespace Query_filter_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// Adds the quotes but doubles none inside the name, so callers pass names without a double quote.
// build_select_sql takes its source already quoted, while the column names go in bare and come out
// quoted.
std::string q(const std::string& name)
{
    return "\"" + name + "\"";
}

// Fixes the key and geometry columns, so an "OBJECTID", "GlobalID" or "SHAPE" that the filter does
// not mention comes into the expected text from here.
std::string keys_sql(const Gdb::Query_filter& filter, const std::string& source = q("Parcels"))
{
    return filter.build_select_sql(source, "OBJECTID", "GlobalID", "SHAPE", "");
}

// Box i runs from (i, i) to (i + 1, i + 1). Only the number of boxes shows in a statement, since
// coordinates appear there as named parameters.
std::vector<Vexa_runtimecore::Geometry::Envelope> envelopes(int count)
{
    std::vector<Vexa_runtimecore::Geometry::Envelope> result;
    for (int i = 0; i < count; ++i) {
        Vexa_runtimecore::Geometry::Envelope envelope;
        envelope.set_coords(i, i, i + 1, i + 1);
        result.push_back(envelope);
    }
    return result;
}

TEST(Query_filter, builds_the_five_reference_statements)
{
    // The comparison is exact, so the space after the last clause counts. With no key columns
    // passed in, an empty filter gives a bare star.
    EXPECT_EQ(Gdb::Query_filter().build_select_sql(q("Parcels"), "", "", "", ""), "select * from \"Parcels\" ");

    Gdb::Query_filter plain("NAME", "AREA > 10", "");
    EXPECT_EQ(keys_sql(plain), "select NAME,\"OBJECTID\",\"GlobalID\" from \"Parcels\" where AREA > 10 ");

    // With an index the caller's condition goes into parentheses, so an "or" inside it cannot
    // bypass the envelope test joined by "and". Without search envelopes the parameters carry no
    // number.
    Gdb::Query_filter spatial("NAME", "AREA > 10", "");
    spatial.spatial_relationship = 4;
    spatial.spatial_index_name = "st_spindex__Parcels_SHAPE";
    EXPECT_EQ(keys_sql(spatial),
        "select NAME,\"OBJECTID\",\"GlobalID\",\"SHAPE\" from \"Parcels\" where (AREA > 10) and rowid in (select "
        "_rowid_ from \"st_spindex__Parcels_SHAPE\" where maxx >= :xmin and minx <= :xmax and maxy >= :ymin and "
        "miny <= :ymax)");

    // The index holds row ids of the base table, not of the view. The statement therefore drops
    // "_evw" from the source name, finds the rows in "Parcels" and returns to the view through
    // their object ids. Two envelopes give two selects joined by union, with parameters numbered
    // from 1.
    Gdb::Query_filter view;
    view.spatial_relationship = 10;
    view.spatial_index_name = "st_spindex__Parcels_SHAPE";
    view.search_envelopes = envelopes(2);
    view.order_by_rowid = true;
    view.limit = 100;
    EXPECT_EQ(keys_sql(view, q("Parcels_evw")),
        "select * from \"Parcels_evw\" where \"OBJECTID\" in (select \"OBJECTID\" from \"Parcels\" where rowid in "
        "(select _rowid_ from \"st_spindex__Parcels_SHAPE\" where maxx >= :xmin1 and minx <= :xmax1 and maxy >= "
        ":ymin1 and miny <= :ymax1 union select _rowid_ from \"st_spindex__Parcels_SHAPE\" where maxx >= :xmin2 and "
        "minx <= :xmax2 and maxy >= :ymin2 and miny <= :ymax2) ) order by rowid limit 100");

    // This index name selects a MATCH on the geometry column instead of a rowid subquery. Three
    // envelopes become one string joined by '|'.
    Gdb::Query_filter match;
    match.spatial_relationship = 4;
    match.spatial_index_name = "VIRTUALXY";
    match.search_envelopes = envelopes(3);
    EXPECT_EQ(keys_sql(match),
        "select * from \"Parcels\" where \"SHAPE\"MATCH (:envelope1 || '|' || :envelope2 || '|' || :envelope3) ");
    // Without envelopes a single unnumbered :envelope remains, and the spacing around MATCH
    // differs from the numbered form.
    match.search_envelopes.clear();
    EXPECT_EQ(keys_sql(match), "select * from \"Parcels\" where \"SHAPE\" MATCH (:envelope)");
}

TEST(Query_filter, appends_only_key_columns_the_list_lacks)
{
    struct Case
    {
        const char* subfields;
        const char* select_list;
    };
    // Names are matched without regard to case or quotes, so "objectid, globalid" gains nothing.
    // An aggregate call also stops the key columns, but the whole function name has to match:
    // counter(x) merely starts like count and still gets both keys.
    const Case cases[] = {
        { "*", "* " },
        { "", "* " },
        { "\"OBJECTID\",Name", "\"OBJECTID\",Name,\"GlobalID\" " },
        { "objectid, globalid", "objectid, globalid " },
        // A comma inside quotes does not split: the quoted token is one name.
        { "\"a,b\",c", "\"a,b\",c,\"OBJECTID\",\"GlobalID\" " },
        { "COUNT(*)", "COUNT(*) " },
        { "NAME, Sum(AREA)", "NAME, Sum(AREA) " },
        { "total(x)", "total(x) " },
        { "counter(x)", "counter(x),\"OBJECTID\",\"GlobalID\" " },
        { "group_concat(NAME)", "group_concat(NAME) " },
    };
    for (const Case& c : cases) {
        Gdb::Query_filter filter;
        filter.subfields = c.subfields;
        EXPECT_EQ(keys_sql(filter), std::string("select ") + c.select_list + "from \"Parcels\" ") << c.subfields;
    }

    // Key columns would make every row different and defeat the distinct, so they are left out.
    // Grouping leaves them out as well.
    Gdb::Query_filter distinct;
    distinct.subfields = "NAME";
    distinct.set_distinct();
    EXPECT_EQ(keys_sql(distinct), "select distinct NAME from \"Parcels\" ");

    Gdb::Query_filter grouped;
    grouped.subfields = "NAME";
    grouped.group_by = "NAME";
    grouped.having = "count(*) > 1";
    EXPECT_EQ(keys_sql(grouped), "select NAME from \"Parcels\" group by NAME having count(*) > 1 ");
}

TEST(Query_filter, spatial_relations_decide_geometry_column_and_index)
{
    struct Case
    {
        std::int32_t relation;
        const char* pattern;
        const char* index;
        const char* expected;
    };
    // The condition for one unnumbered envelope. The loop appends it to the expectations that end
    // in "where ", which marks the cases that use the index.
    const std::string rtree = "rowid in (select _rowid_ from \"idx\" where maxx >= :xmin and minx <= :xmax and "
                              "maxy >= :ymin and miny <= :ymax)";
    // Relations 10 and 11 drop the geometry column when an index is named and select it when none
    // is. Relation 3 ignores the index. Relation 1 depends on its pattern: "T********" needs
    // shapes that meet, so the index may narrow the search, while "FF*FF****" describes disjoint
    // shapes, which an envelope overlap would exclude. A pattern that is absent or has four
    // characters does not use the index either.
    const Case cases[] = {
        { 10, nullptr, "idx", "select NAME,\"OBJECTID\" from \"T\" where " },
        { 11, nullptr, "idx", "select NAME,\"OBJECTID\" from \"T\" where " },
        { 10, nullptr, "", "select NAME,\"OBJECTID\",\"SHAPE\" from \"T\" " },
        { 3, nullptr, "idx", "select NAME,\"OBJECTID\",\"SHAPE\" from \"T\" " },
        { 1, "FF*FF****", "idx", "select NAME,\"OBJECTID\",\"SHAPE\" from \"T\" " },
        { 1, "T********", "idx", "select NAME,\"OBJECTID\",\"SHAPE\" from \"T\" where " },
        { 1, "FFF*", "idx", "select NAME,\"OBJECTID\",\"SHAPE\" from \"T\" " },
        { 1, nullptr, "idx", "select NAME,\"OBJECTID\",\"SHAPE\" from \"T\" " },
    };
    for (const Case& c : cases) {
        Gdb::Query_filter filter;
        filter.subfields = "NAME";
        filter.spatial_relationship = c.relation;
        if (c.pattern != nullptr)
            filter.relation_pattern = c.pattern;
        filter.spatial_index_name = c.index;
        std::string expected = c.expected;
        // Every expectation is longer than six characters, so the subtraction cannot wrap around.
        if (expected.back() == ' ' && expected.substr(expected.size() - 6) == "where ")
            expected += rtree;
        EXPECT_EQ(filter.build_select_sql(q("T"), "OBJECTID", "", "SHAPE", ""), expected) << c.relation;
    }
}

TEST(Query_filter, order_limit_and_view_names)
{
    // A given order_by takes precedence over order_by_rowid, which would otherwise add "order by
    // rowid".
    Gdb::Query_filter filter;
    filter.order_by = "NAME desc";
    filter.order_by_rowid = true;
    filter.having = "x > 1"; // ignored without group_by
    filter.limit = 5;
    EXPECT_EQ(keys_sql(filter), "select * from \"Parcels\" order by NAME desc limit 5");
    // Zero and negative limits mean no limit: the clause is left out and the text ends in the
    // space after the order.
    for (const std::int64_t limit : { 0, -3 }) {
        filter.limit = limit;
        EXPECT_EQ(keys_sql(filter), "select * from \"Parcels\" order by NAME desc ");
    }

    // Exactly "_evw" is no view of a table.
    Gdb::Query_filter spatial;
    // Removing the suffix would leave an empty table name, so the source is treated as a plain
    // table and rowid is tested directly, without the detour through object ids.
    spatial.spatial_relationship = 4;
    spatial.spatial_index_name = "idx";
    EXPECT_EQ(spatial.build_select_sql(q("_evw"), "OBJECTID", "", "SHAPE", ""),
        "select * from \"_evw\" where rowid in (select _rowid_ from \"idx\" where maxx >= :xmin and minx <= :xmax and "
        "maxy >= :ymin and miny <= :ymax)");
}

TEST(Query_filter, setters_and_copies_of_the_spatial_filter)
{
    // Setting a filter without a geometry must also clear the envelopes of the earlier one, or the
    // statement would still carry their numbered parameters.
    Gdb::Query_filter filter;
    filter.search_envelopes = envelopes(2);
    filter.set_spatial_filter(7, nullptr);
    EXPECT_EQ(filter.spatial_relationship, 7);
    EXPECT_TRUE(filter.search_envelopes.empty());

    // The copy takes over an absent pattern too, which resets the one set here. The select list,
    // condition and order belong to the target and stay.
    Gdb::Query_filter other("a", "b", "c");
    other.relation_pattern = "T********";
    other.copy_spatial_filter(filter);
    EXPECT_EQ(other.spatial_relationship, 7);
    EXPECT_FALSE(other.relation_pattern.has_value());
    EXPECT_EQ(other.subfields, "a");
    EXPECT_EQ(other.where_clause, "b");
    EXPECT_EQ(other.order_by, "c");
}

} // namespace Query_filter_test
