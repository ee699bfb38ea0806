#include "geocoding/parser/Reverse_geocoder.h"

#include "../configuration/configuration_fixture.h"
#include "common/errors/Common_exceptions.h"
#include "data/street_data_fixture.h"
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Candidate_formatter.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Variant.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "support/Locator_data_writer.h"
#include "support/street_reference_table.h"
#include "support/typed_address.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Reverse_geocoder_test {

constexpr double meters_per_degree = 111320.0;

// The street locator's configuration over 1000 generated street segments.
class Street_reverse : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        records_ = new std::vector<Street_record>(Street_data_generator(21).generate(1000));
        const Reference_table table = street_reference_table(*records_);
        data_ = new std::shared_ptr<Data_manager_impl>(geocoding_test::open_street_locator(
            write_temporary_file("reverse.lox", write_reference_locator(table, street_locator_options()))));
    }
    static void TearDownTestSuite()
    {
        delete data_;
        delete records_;
    }
    void SetUp() override
    {
        configuration_ = std::shared_ptr<Orbique_configuration>(load_configuration(street_locator_configuration()));
    }

    // A vertex of a record's line in degrees.
    static Geometry::Point_2D vertex(const Street_record& record, std::size_t i)
    {
        const auto options = street_locator_options();
        return { options.shapes.x_origin + record.line[i].x * options.shapes.xy_scale,
            options.shapes.y_origin + record.line[i].y * options.shapes.xy_scale };
    }
    // The point at `fraction` of a record's length, `meters` to the left of
    // the part of its line there.
    static Geometry::Point beside(const Street_record& record, double fraction, double meters)
    {
        const double k = std::cos(vertex(record, 0).y * M_PI / 180);
        std::vector<double> lengths;
        double total = 0;
        for (std::size_t i = 1; i < record.line.size(); ++i) {
            const Geometry::Point_2D a = vertex(record, i - 1), b = vertex(record, i);
            lengths.push_back(std::hypot((b.x - a.x) * k, b.y - a.y));
            total += lengths.back();
        }
        double left = fraction * total;
        std::size_t i = 0;
        while (i + 1 < lengths.size() && left > lengths[i])
            left -= lengths[i++];
        const Geometry::Point_2D a = vertex(record, i), b = vertex(record, i + 1);
        const double t = left / lengths[i];
        const double dx = (b.x - a.x) * k, dy = b.y - a.y;
        const double nx = -dy / lengths[i] * meters / meters_per_degree / k;
        const double ny = dx / lengths[i] * meters / meters_per_degree;
        return Geometry::Point(a.x + (b.x - a.x) * t + nx, a.y + (b.y - a.y) * t + ny);
    }
    // The formatter of the match address of a reverse answer of the kind.
    Candidate_formatter& address_formatter(const std::string& kind) const
    {
        return *configuration_->mapping_schema().reverse_definitions.at(kind).output_fields.front().formatter;
    }
    static std::uint32_t number(const std::u16string& text)
    {
        std::uint32_t value = 0;
        for (const char16_t c : text) {
            if (c < u'0' || c > u'9')
                break;
            value = value * 10 + (c - u'0');
        }
        return value;
    }

    static std::vector<Street_record>* records_;
    static std::shared_ptr<Data_manager_impl>* data_;
    std::shared_ptr<Orbique_configuration> configuration_;
};

std::vector<Street_record>* Street_reverse::records_ = nullptr;
std::shared_ptr<Data_manager_impl>* Street_reverse::data_ = nullptr;

// A point 5 m beside a house away from the street's ends, on either side,
// finds the record of that side and a house number of that side's range near
// the point's place along it.
TEST_F(Street_reverse, a_point_beside_a_street_gives_the_house_number_of_its_side_there)
{
    Reverse_geocoder geocoder(configuration_, *data_);
    const double radius = 100 / meters_per_degree;
    std::size_t tried = 0, found = 0;
    for (std::uint32_t r = 0; r < records_->size(); r += 7) {
        const Street_record& record = (*records_)[r];
        for (const bool right : { false, true }) {
            const std::uint32_t from = number(right ? record.right_from : record.left_from);
            const std::uint32_t to = number(right ? record.right_to : record.left_to);
            // Flats (one house cut into 12A to 12F) stand at the street's
            // ends, beyond the radius of most places along it.
            if (from == 0 || to == 0 || std::max(from, to) - std::min(from, to) < 10)
                continue;
            for (const double fraction : { 0.15, 0.3, 0.7, 0.85 }) {
                ++tried;
                std::vector<std::shared_ptr<Candidate>> answer;
                geocoder.reverse_geocode(beside(record, fraction, right ? -5 : 5), "Address", answer, radius, radius);
                ASSERT_EQ(answer.size(), 1u) << r << " at " << fraction;
                Candidate& house = *answer.front();
                ASSERT_EQ(house.get_sub_candidate_count(), 1u);
                Variant value;
                ASSERT_TRUE(house.get_property("Pct_along", value));
                const double along = value.to_double();
                ASSERT_TRUE(house.get_property("House", value));
                const std::uint32_t got = number(value.to_wstring());
                // The record of the point's side: its range holds the
                // number, at the point's place, with the side's parity.
                const auto street = house.get_sub_candidate(0)->get_record();
                ASSERT_TRUE(street);
                EXPECT_EQ(street->get_record_id(), static_cast<std::int32_t>(street_row(r, right)));
                EXPECT_GE(got, std::min(from, to)) << r;
                EXPECT_LE(got, std::max(from, to)) << r;
                EXPECT_EQ(got % 2, from % 2) << r;
                const double expected = from + (double(to) - double(from)) * along;
                EXPECT_LE(std::abs(got - expected), 2.0) << r << " at " << along;
                EXPECT_NEAR(along, fraction, 0.1) << r;
                found += street->get_record_id() == static_cast<std::int32_t>(street_row(r, right));
                // Its address: the house, then the street it was found on.
                EXPECT_EQ(address_formatter("Address").format(house),
                    value.to_wstring() + u" " + typed_street(record).substr(record.left_from.size() + 1) + u", "
                        + record.city)
                    << r;
            }
        }
    }
    EXPECT_GT(tried, 50u);
    EXPECT_EQ(found, tried);
}

// A point 3 m from a street's end: the crossing there when another street
// ends at it (checked against every record), none at the grid's edge.
TEST_F(Street_reverse, a_point_near_a_crossing_gives_the_intersection_of_two_streets)
{
    Reverse_geocoder geocoder(configuration_, *data_);
    const double radius = 50 / meters_per_degree;
    std::size_t crossings = 0, edges = 0;
    for (std::uint32_t r = 3; r < records_->size(); r += 23) {
        const Street_record& record = (*records_)[r];
        const Grid_point& at = record.line.back();
        bool crossed = false;
        for (const Street_record& other : *records_)
            for (const Grid_point& end : { other.line.front(), other.line.back() })
                crossed |= end.x == at.x && end.y == at.y && other.name != record.name;
        const Geometry::Point_2D end = vertex(record, record.line.size() - 1);
        std::vector<std::shared_ptr<Candidate>> answer;
        geocoder.reverse_geocode(
            Geometry::Point(end.x + 3 / meters_per_degree, end.y), "Intersection", answer, radius, radius);
        if (!crossed) {
            EXPECT_TRUE(answer.empty()) << r;
            ++edges;
            continue;
        }
        ASSERT_EQ(answer.size(), 1u) << r;
        const auto shape = answer.front()->get_shape();
        const auto* point = dynamic_cast<const Geometry::Point*>(shape.get());
        ASSERT_NE(point, nullptr);
        EXPECT_NEAR(point->get_x(), end.x, 1e-9) << r;
        EXPECT_NEAR(point->get_y(), end.y, 1e-9) << r;
        ASSERT_EQ(answer.front()->get_sub_candidate_count(), 2u);
        Variant first, second;
        answer.front()->get_sub_candidate(0)->get_value(street_name, first);
        answer.front()->get_sub_candidate(1)->get_value(street_name, second);
        EXPECT_NE(first.to_wstring(), second.to_wstring()) << r;
        // Both names in the crossing's address.
        const std::u16string address = address_formatter("Intersection").format(*answer.front());
        EXPECT_EQ(address.find(first.to_wstring()), 0u) << r;
        EXPECT_NE(address.find(u" & " + second.to_wstring()), std::u16string::npos) << r;
        ++crossings;
    }
    EXPECT_GT(crossings, 20u);
    EXPECT_GT(edges, 0u);
}

// A house exactly at the distance limit is an answer; just inside the limit
// it is not.
TEST_F(Street_reverse, the_distance_limit_itself_is_included)
{
    Reverse_geocoder geocoder(configuration_, *data_);
    const double radius = 100 / meters_per_degree;
    std::size_t checked = 0;
    for (std::uint32_t r = 0; r < records_->size(); r += 37) {
        std::vector<std::shared_ptr<Candidate>> answer;
        const Geometry::Point place = beside((*records_)[r], 0.3, 5);
        geocoder.reverse_geocode(place, "Address", answer, radius, radius);
        if (answer.empty())
            continue;
        Variant distance;
        ASSERT_TRUE(answer.front()->get_property("Distance", distance));
        const double limit = distance.to_double();
        answer.clear();
        geocoder.reverse_geocode(place, "Address", answer, radius, limit);
        EXPECT_EQ(answer.size(), 1u) << r;
        answer.clear();
        geocoder.reverse_geocode(place, "Address", answer, radius, std::nextafter(limit, 0.0));
        EXPECT_TRUE(answer.empty()) << r;
        ++checked;
    }
    EXPECT_GT(checked, 10u);
}

TEST_F(Street_reverse, missing_definitions_data_and_points_are_refused_and_far_points_answer_nothing)
{
    std::vector<std::shared_ptr<Candidate>> answer;
    const Geometry::Point near_street(beside((*records_)[0], 0.5, 5));
    Reverse_geocoder geocoder(configuration_, *data_);
    try {
        geocoder.reverse_geocode(near_street, "Parcel", answer, 1, 1);
        ADD_FAILURE() << "no definition";
    } catch (const Geocode_exception& e) {
        EXPECT_EQ(e.code(), 4010);
    }
    Reverse_geocoder without_data(configuration_, nullptr);
    EXPECT_THROW(
        without_data.reverse_geocode(near_street, "Address", answer, 1, 1), Invalid_locator_properties_exception);
    EXPECT_THROW(
        geocoder.reverse_geocode(Geometry::Point(), "Address", answer, 1, 1), Geometry::Empty_geometry_exception);
    Reverse_geocoder unconfigured(nullptr, *data_);
    EXPECT_THROW(unconfigured.reverse_geocode(near_street, "Address", answer, 1, 1), Common::Internal_error_exception);

    // No street within the radius; then streets within it, but a limit no
    // house meets, so the method answers no candidate for any of them.
    geocoder.reverse_geocode(Geometry::Point(80, -60), "Address", answer, 0.001, 0.001);
    geocoder.reverse_geocode(near_street, "Address", answer, 100 / meters_per_degree, 1 / meters_per_degree);
    EXPECT_TRUE(answer.empty());
}

} // namespace Reverse_geocoder_test
} // namespace Vexa_runtimecore::Geocoding::Testing
