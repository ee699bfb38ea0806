#include "map/Layer.h"
#include "map/Resolution_list.h"

#include "Fixture_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace VexaRuntimeQt;

namespace resolution_list_test {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();

Resolution_list list_of(std::initializer_list<double> values)
{
    Resolution_list list;
    append_resolutions(list, QList<double>(values));
    return list;
}

TEST(ResolutionList, ChangesKeepTheListCoarsestFirst)
{
    Resolution_list list;
    append_resolution(list, 2);
    append_resolution(list, 8);
    append_resolution(list, 4);
    EXPECT_EQ(list, (Resolution_list { 8, 4, 2 }));
    EXPECT_EQ(coarsest_resolution(list), 8);
    EXPECT_EQ(finest_resolution(list), 2);

    insert_resolution(list, 0, 1);
    EXPECT_EQ(list, (Resolution_list { 8, 4, 2, 1 }));
    insert_resolution(list, -5, 16);
    insert_resolution(list, 99, 3);
    EXPECT_EQ(list, (Resolution_list { 16, 8, 4, 3, 2, 1 }));
    replace_resolution(list, 0, 0.5);
    EXPECT_EQ(list, (Resolution_list { 8, 4, 3, 2, 1, 0.5 }));
    remove_first_resolution(list);
    remove_last_resolution(list);
    remove_resolution_at(list, 1);
    EXPECT_EQ(list, (Resolution_list { 4, 2, 1 }));
    // Duplicates stay.
    append_resolution(list, 2);
    EXPECT_EQ(list, (Resolution_list { 4, 2, 2, 1 }));
}

TEST(ResolutionList, RemovalOfAValueIsExact)
{
    Resolution_list list = list_of({ 8, 4, 2 });
    EXPECT_FALSE(remove_resolution(list, 3));
    EXPECT_FALSE(remove_resolution(list, 4.0000001));
    EXPECT_EQ(list, (Resolution_list { 8, 4, 2 }));
    EXPECT_TRUE(remove_resolution(list, 4));
    EXPECT_EQ(list, (Resolution_list { 8, 2 }));
}

TEST(ResolutionList, IndexesOutsideTheListChangeNothing)
{
    Resolution_list list = list_of({ 8, 4, 2 });
    remove_resolution_at(list, -1);
    remove_resolution_at(list, 3);
    replace_resolution(list, 3, 1);
    replace_resolution(list, -1, 1);
    EXPECT_EQ(list, (Resolution_list { 8, 4, 2 }));
    Resolution_list empty;
    remove_first_resolution(empty);
    remove_last_resolution(empty);
    EXPECT_TRUE(empty.isEmpty());
}

// A NaN in a list sorted with ">" breaks the sort's strict order; values
// that are no resolution are refused by every change.
TEST(ResolutionList, ValuesThatAreNoResolutionAreRefused)
{
    const double refused[] = { nan_value, 0, -4, std::numeric_limits<double>::infinity() };
    for (const double value : refused) {
        Resolution_list list = list_of({ 8, 4, 2 });
        append_resolution(list, value);
        append_resolutions(list, { value, 1 });
        insert_resolution(list, 0, value);
        replace_resolution(list, 0, value);
        EXPECT_EQ(list, (Resolution_list { 8, 4, 2, 1 })) << value;
    }
}

struct Lookup
{
    double value;
    double finer;
    double coarser;
};

TEST(ResolutionList, NeighboursCompareAtSixDigits)
{
    const Resolution_list list = list_of({ 8, 4, 2 });
    const Lookup cases[] = {
        { 4, 2, 8 },
        { 4.0000001, 2, 8 },
        { 5, 4, 8 },
        { 2, nan_value, 4 },
        { 9, 8, nan_value },
        { 1, nan_value, 2 },
    };
    for (const Lookup& c : cases) {
        const double finer = next_finer_resolution(list, c.value);
        const double coarser = next_coarser_resolution(list, c.value);
        if (std::isnan(c.finer))
            EXPECT_TRUE(std::isnan(finer)) << c.value;
        else
            EXPECT_EQ(finer, c.finer) << c.value;
        if (std::isnan(c.coarser))
            EXPECT_TRUE(std::isnan(coarser)) << c.value;
        else
            EXPECT_EQ(coarser, c.coarser) << c.value;
    }
    EXPECT_TRUE(same_resolution_level(4, 4.0000001));
    EXPECT_FALSE(same_resolution_level(4, 4.00001));
}

TEST(ResolutionList, AnEmptyListAnswersNaN)
{
    const Resolution_list empty;
    EXPECT_TRUE(std::isnan(next_finer_resolution(empty, 4)));
    EXPECT_TRUE(std::isnan(next_coarser_resolution(empty, 4)));
    EXPECT_TRUE(std::isnan(finest_resolution(empty)));
    EXPECT_TRUE(std::isnan(coarsest_resolution(empty)));
}

TEST(ResolutionList, TakesTheLevelsOfALayer)
{
    std::unique_ptr<Layer> layer(
        test::fixture_layer(test::engine_graphics_layer(3857), 2, QString(), { 1, 16, 4, nan_value }));
    const Layer without_implementation(nullptr);
    Resolution_list list = list_of({ 8 });
    add_layer_resolutions(list, layer.get());
    add_layer_resolutions(list, &without_implementation);
    add_layer_resolutions(list, nullptr);
    EXPECT_EQ(list, (Resolution_list { 16, 8, 4, 1 }));
}

} // namespace resolution_list_test
