/*
 * Checks the virtual values, which answer a field from a constant, from the record, context or
 * input of their host, or from a plugin method applied to other virtual values. They are built
 * first and connected through set_host, and a read uses what the host holds at that moment, so the
 * tests swap the record or the context between reads. Join_method and Counting_value are helpers
 * that make visible which arguments a method reads and how often a value is computed.
 */
#include "geocoding/common/Plugin_method.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Virtual_record_base.h"
#include "geocoding/common/Virtual_value_component.h"
#include "geocoding/common/Virtual_value_db.h"
#include "geocoding/common/Virtual_value_geometry.h"
#include "geocoding/common/Virtual_value_input.h"
#include "geocoding/common/Virtual_value_method.h"
#include "geocoding/common/Virtual_value_search.h"
#include "geocoding/common/Virtual_value_variant.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "record_fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Virtual_value_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using Geocoding::Variant;
using geocoding_test::Table_record;

// A match method that joins the texts of the arguments it is told to read
// (all by default), with the context's "Sep" property between them.
class Join_method : public Geocoding::Plugin_method
{
public:
    explicit Join_method(int reads = -1)
        : reads_(reads)
    { }
    void set_parameters(Geocoding::Property_set&, const Geocoding::Character_tables*,
        const Geocoding::Field_index_map*) override
    { }
    void evaluate(Geocoding::Value_buffer& arguments, Geocoding::Property_set* context, Variant& result) override
    {
        // The "+" stays in force when there is no context or the context lacks "Sep", because a
        // failed get_property leaves its output untouched.
        Variant separator(std::u16string(u"+"));
        if (context)
            context->get_property("Sep", separator);
        std::u16string joined;
        // A non-negative reads_ replaces the real count, so it must not exceed the number of
        // arguments: reading an index past the end throws.
        const int count = reads_ < 0 ? static_cast<int>(arguments.get_count()) : reads_;
        for (int i = 0; i < count; ++i) {
            Variant value;
            arguments.get_value(i, value);
            // The separator goes in front of each argument except the first, so "Elm" and 3 with "
            // / " give "Elm / 3".
            joined += (i ? separator.to_wstring() : u"") + value.to_wstring();
        }
        result = Variant(joined);
        ++evaluations;
    }
    int evaluations = 0;

private:
    int reads_;
};

// Counts how often it is computed.
class Counting_value : public Geocoding::Virtual_value_impl<Counting_value>
{
public:
    // The counter belongs to the test and is held by pointer, so copies of this value add to the
    // same number.
    explicit Counting_value(int* count)
        : count_(count)
    { }
    bool get_text(std::u16string& text) override
    {
        text = u"counted";
        return true;
    }
    bool get_value(Variant& value) override
    {
        // Only get_value counts. Reads through get_text or get_value_ref leave the counter alone.
        ++*count_;
        value = Variant(std::u16string(u"counted"));
        return true;
    }
    const Variant& get_value_ref() override { return Geocoding::shared_empty_variant(); }

private:
    int* count_;
};

std::u16string text_of(Geocoding::Virtual_value& value)
{
    // The marker text exposes a get_text that answers true without writing its output.
    std::u16string text = u"unset";
    EXPECT_TRUE(value.get_text(text));
    return text;
}

std::vector<std::unique_ptr<Geocoding::Virtual_value>> arguments(
    std::unique_ptr<Geocoding::Virtual_value> a, std::unique_ptr<Geocoding::Virtual_value> b)
{
    // The list is filled with push_back because a braced list would have to copy its elements, and
    // a unique_ptr cannot be copied.
    std::vector<std::unique_ptr<Geocoding::Virtual_value>> list;
    list.push_back(std::move(a));
    list.push_back(std::move(b));
    return list;
}

TEST(Virtual_value, every_kind_against_a_virtual_record)
{
    Geocoding::Virtual_record_base host;
    auto point = std::make_shared<Vexa_runtimecore::Geometry::Point>(3, 4);
    host.set_record(
        std::make_shared<Table_record>(7, std::map<std::int32_t, std::u16string> { { 0, u"Main St" } }, point));
    Geocoding::Property_set_impl context;
    context.set_property("City", Variant(std::u16string(u"Köln")));
    // The two keys hold lists of different length, so the item count alone tells which of them a
    // search value has read.
    context.set_property(".Street", Variant::make_array({ Variant(1.0) }));
    context.set_property("..Street", Variant::make_array({ Variant(1.0), Variant(2.0) }));
    host.set_context(&context);

    Geocoding::Virtual_value_variant constant(Variant(2.5));
    constant.set_host(&host);
    EXPECT_EQ(text_of(constant), u"2.500000");

    Geocoding::Virtual_value_db street(0);
    street.set_host(&host);
    EXPECT_EQ(text_of(street), u"Main St");
    Geocoding::Virtual_value_db missing(5);
    missing.set_host(&host);
    Variant untouched(std::u16string(u"before"));
    // The record has no field 5. The read fails and leaves the output as it was, unlike the
    // geometry value below, which clears its output when it fails.
    EXPECT_FALSE(missing.get_value(untouched));
    EXPECT_EQ(untouched.to_wstring(), u"before");

    Geocoding::Virtual_value_geometry shape;
    shape.set_host(&host);
    Variant shape_value(1.0);
    ASSERT_TRUE(shape.get_value(shape_value));
    EXPECT_EQ(shape_value.get_geometry().get(), point.get());
    // shape_value still holds the point from the read before, so finding it empty proves that the
    // failed read cleared it.
    host.set_record(nullptr);
    EXPECT_FALSE(shape.get_value(shape_value));
    EXPECT_TRUE(shape_value.is_empty());

    Geocoding::Virtual_value_component city("City", Variant(std::u16string(u"none")));
    Geocoding::Virtual_value_component zone("Zone", Variant(std::u16string(u"none")));
    city.set_host(&host);
    zone.set_host(&host);
    EXPECT_EQ(text_of(city), u"Köln");
    Variant zone_value;
    // "Zone" is not in the context. The component answers its default and reports success, so the
    // caller cannot tell a default from a stored value by the result.
    EXPECT_TRUE(zone.get_value(zone_value));
    EXPECT_EQ(zone_value.to_wstring(), u"none");

    // The flag chooses the key: false reads ".Street" with one item, true reads "..Street" with
    // two.
    Geocoding::Virtual_value_search first("Street", false);
    Geocoding::Virtual_value_search second("Street", true);
    first.set_host(&host);
    second.set_host(&host);
    EXPECT_EQ(second.key(), "..Street");
    Variant hits;
    ASSERT_TRUE(second.get_value(hits));
    EXPECT_EQ(hits.get_item_count(), 2u);
    ASSERT_TRUE(first.get_value(hits));
    EXPECT_EQ(hits.get_item_count(), 1u);
    // The hits are an array, which has no text form, so get_text fails although get_value has just
    // succeeded.
    std::u16string no_text;
    EXPECT_FALSE(first.get_text(no_text));

    // Without a context, a component still answers its default.
    host.set_context(nullptr);
    EXPECT_EQ(text_of(city), u"none");
    EXPECT_FALSE(first.get_value(hits));
}

TEST(Virtual_value, input_text_is_kept_as_a_copy)
{
    Geocoding::Virtual_record_base host;
    Geocoding::Virtual_value_input input;
    input.set_host(&host);

    std::u16string buffer = u"380 New York St";
    // The input carries a text and a value side by side: get_text answers the text, while
    // get_value_ref answers the 380.0 given with it.
    host.set_input_text(buffer, Variant(380.0));
    // Assigning and shrinking may rewrite or move the storage of the buffer, so an input that
    // merely pointed into it would no longer show the old text.
    buffer.assign(u"overwritten by the parser");
    buffer.shrink_to_fit();
    EXPECT_EQ(text_of(input), u"380 New York St");
    EXPECT_EQ(input.get_value_ref().to_double(), 380.0);

    const auto point = std::make_shared<Vexa_runtimecore::Geometry::Point>(1, 2);
    // Setting a geometry replaces the earlier input: get_value now answers the point, and the
    // 380.0 can no longer be reached through get_value_ref.
    host.set_input_geometry(point);
    Variant value;
    ASSERT_TRUE(input.get_value(value));
    EXPECT_EQ(value.get_geometry().get(), point.get());
    EXPECT_TRUE(input.get_value_ref().is_empty());

    // A value without a host is a broken configuration, not a crash.
    Geocoding::Virtual_value_input orphan;
    EXPECT_THROW(orphan.get_value(value), Vexa_runtimecore::Common::Internal_error_exception);
}

TEST(Virtual_value, method_values_read_their_arguments_when_the_method_does)
{
    Geocoding::Virtual_record_base host;
    host.set_record(std::make_shared<Table_record>(1, std::map<std::int32_t, std::u16string> { { 0, u"Elm" } }));
    Geocoding::Property_set_impl context;
    context.set_property("Sep", Variant(std::u16string(u" / ")));
    host.set_context(&context);

    int computed = 0;
    auto join = std::make_shared<Join_method>(1);
    // The counting value is the second argument, just beyond the single one that join reads, so
    // the counter moves only if an unread argument is computed.
    std::vector<std::unique_ptr<Geocoding::Virtual_value>> list
        = arguments(std::make_unique<Geocoding::Virtual_value_db>(0), std::make_unique<Counting_value>(&computed));
    list.push_back(std::make_unique<Geocoding::Virtual_value_variant>(Variant::make_int(3)));
    Geocoding::Virtual_value_method method(join, std::move(list));
    // The copy is made before method has a host. That it reads "Elm" at the end of the test shows
    // that add_field connects the record's fields to the record.
    host.add_field(std::make_unique<Geocoding::Virtual_value_method>(method));
    method.set_host(&host);

    EXPECT_EQ(method.get_count(), 3u);
    EXPECT_EQ(text_of(method), u"Elm");
    EXPECT_EQ(computed, 0); // the method read only its first argument
    Variant value;
    // Asking for argument 1 directly does compute it, exactly once.
    ASSERT_TRUE(method.get_value(1, value));
    EXPECT_EQ(computed, 1);
    // This argument holds the Int 3, yet the read by reference gives an empty Variant; such a
    // value is to be read through get_value.
    EXPECT_TRUE(method.get_value_ref(2).is_empty());
    try {
        // Three arguments make 0 to 2 the valid range. The first index past the end and a negative
        // index are both refused.
        method.get_value(3, value);
        ADD_FAILURE() << "index 3 of 3";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Field index is out of range");
    }
    EXPECT_THROW(method.get_value_ref(-1), std::out_of_range);

    // The record's computed field (a copy) evaluates the same, with the
    // context's separator, and computes again on every read.
    auto all = std::make_shared<Join_method>();
    Geocoding::Virtual_value_method joined(all,
        arguments(std::make_unique<Geocoding::Virtual_value_db>(0),
            std::make_unique<Geocoding::Virtual_value_variant>(Variant::make_int(3))));
    joined.set_host(&host);
    EXPECT_EQ(text_of(joined), u"Elm / 3");
    EXPECT_EQ(text_of(joined), u"Elm / 3");
    EXPECT_EQ(all->evaluations, 2);
    EXPECT_EQ(text_of(host.get_computed_field(0)), u"Elm");
}

TEST(Virtual_value, a_cloned_method_shares_the_method_and_owns_its_arguments)
{
    Geocoding::Virtual_record_base first_host;
    Geocoding::Virtual_record_base second_host;
    first_host.set_record(
        std::make_shared<Table_record>(1, std::map<std::int32_t, std::u16string> { { 0, u"First" } }));
    second_host.set_record(
        std::make_shared<Table_record>(2, std::map<std::int32_t, std::u16string> { { 0, u"Second" } }));

    auto join = std::make_shared<Join_method>();
    // Neither host has a context here, so the component falls back to "x" and the separator stays
    // "+".
    Geocoding::Virtual_value_method original(join,
        arguments(std::make_unique<Geocoding::Virtual_value_db>(0),
            std::make_unique<Geocoding::Virtual_value_component>("Absent", Variant(std::u16string(u"x")))));
    original.set_host(&first_host);

    // The clone is taken while original is already connected to first_host, so moving it to
    // second_host must not pull the original's arguments along.
    std::unique_ptr<Geocoding::Virtual_value> copy = original.clone();
    // The cast to a reference throws if clone() answers another type, and copy keeps the
    // ownership.
    auto& clone = dynamic_cast<Geocoding::Virtual_value_method&>(*copy);
    EXPECT_EQ(clone.method().get(), join.get());
    EXPECT_NE(&clone.argument(0), &original.argument(0));
    // set_host has to reach the arguments too: the field value reads through its own host, and
    // with the old one the clone would answer "First+x".
    clone.set_host(&second_host);

    EXPECT_EQ(original.argument(0).get_host(), &first_host);
    EXPECT_EQ(clone.argument(1).get_host(), &second_host);
    EXPECT_EQ(text_of(original), u"First+x");
    EXPECT_EQ(text_of(clone), u"Second+x");
}

} // namespace Virtual_value_test
