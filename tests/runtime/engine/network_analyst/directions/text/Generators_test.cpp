// Constants, tokens, sequences with the empty-part rule under both
// policies, lookups, and the contexts tokens hand down.

#include "network_analyst/directions/text/Constant_generator.h"
#include "network_analyst/directions/text/Lookup_generator.h"
#include "network_analyst/directions/text/Sequence_generator.h"

#include "text_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Generators_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using text_fixture::Context_fixture;
using Generator = std::shared_ptr<Na::Text_generator>;
using Parts = std::vector<Generator>;
using Required_token = text_fixture::Set_token<Na::Restrict_empty>;
using Optional_token = text_fixture::Set_token<Na::Allow_empty>;

// Returning the base pointer lets constants, tokens and whole sequences stand side by side in one
// Parts list.
Generator constant(const char* text)
{
    return std::make_shared<Na::Constant_generator>(text);
}
Generator token(const char* text)
{
    return std::make_shared<Required_token>(text);
}
Generator optional_token(const char* text)
{
    return std::make_shared<Optional_token>(text);
}
// With Allow_empty a group that comes out empty still succeeds, so a parent sequence carries on
// past it; required() below builds the same group with Restrict_empty, where empty is a failure
// that empties the parent too.
Generator optional(Parts parts)
{
    return std::make_shared<Na::Sequence_generator<Na::Allow_empty>>(std::move(parts));
}
Generator required(Parts parts)
{
    return std::make_shared<Na::Sequence_generator<Na::Restrict_empty>>(std::move(parts));
}

std::pair<std::string, bool> generated(Na::Text_generator& generator, Na::Token_context& context)
{
    // The output starts non-empty so that an expected empty string proves the generator cleared or
    // overwrote it. A generator that merely left the output alone would return "stale" and fail
    // the comparison.
    std::string out = "stale";
    const bool success = generator.generate(context, out);
    return { out, success };
}

TEST(Generators, constants_and_tokens_report_by_their_policy)
{
    Context_fixture fixture;
    Na::Token_context context = fixture.context();
    // An empty constant, an empty required token and an empty optional token all give the same
    // empty text; only the returned flag tells them apart, and only the required token reports
    // failure.
    EXPECT_EQ(generated(*constant(""), context), std::make_pair(std::string(), true));
    EXPECT_EQ(generated(*constant("Turn"), context), std::make_pair(std::string("Turn"), true));
    EXPECT_EQ(generated(*token(""), context), std::make_pair(std::string(), false));
    EXPECT_EQ(generated(*optional_token(""), context), std::make_pair(std::string(), true));
    EXPECT_EQ(generated(*token("Main St"), context), std::make_pair(std::string("Main St"), true));
    // The kind goes by the sort of generator, not by policy or text: 0 for a constant, 1 for a
    // sequence, 2 for a token of either policy.
    EXPECT_EQ(constant("")->kind(), 0);
    EXPECT_EQ(optional({})->kind(), 1);
    EXPECT_EQ(token("")->kind(), 2);
    EXPECT_EQ(optional_token("")->kind(), 2);
}

TEST(Generators, sequences_join_their_parts_and_drop_runs_without_data)
{
    struct Case
    {
        const char* what;
        Parts parts;
        // The text expected under both policies, since the policy changes only the success flag.
        std::string text;
    };
    // Constants survive if the sequence has no token or group at all, or if at least one of those
    // counts as having data. So " at " vanishes beside an empty token, while "Take" and " ferry"
    // stay around an empty optional group, which drops only its own leading space.
    const Case cases[] = {
        { "no parts", {}, "" },
        { "constants only", { constant("Turn"), constant(""), constant(" left") }, "Turn left" },
        { "a constant, then a failing token", { constant(" at "), token("") }, "" },
        { "a constant and a token", { constant(" at "), token("Main St") }, " at Main St" },
        { "a token with text beside an empty one", { optional_token(""), constant(" on "), token("Elm") }, " on Elm" },
        { "every token empty, constants too", { constant("Take "), optional_token(""), constant(" ferry") }, "" },
        { "an empty optional group keeps its parent",
            { constant("Take"), optional({ constant(" "), token("") }), constant(" ferry") }, "Take ferry" },
        { "a failing required group empties its parent",
            { constant("Take"), required({ token("") }), constant(" ferry") }, "" },
        { "a required group with text",
            { constant("Take "), required({ token("Elm"), optional({ constant(" ("), token(""), constant(")") }) }) },
            "Take Elm" },
    };
    for (const Case& c : cases) {
        Context_fixture fixture;
        Na::Token_context context = fixture.context();
        // Both sequences run over the same shared part objects, one after the other, so the second
        // result also shows that a part can be generated again without carrying anything over from
        // the first run.
        Na::Sequence_generator<Na::Allow_empty> allowing(c.parts);
        Na::Sequence_generator<Na::Restrict_empty> restricting(c.parts);
        EXPECT_EQ(generated(allowing, context), std::make_pair(c.text, true)) << c.what;
        // The restricting sequence succeeds exactly when it has text. For "Take ", an empty
        // optional token and " ferry" the text is empty, so the allowing sequence gives true and
        // this one false.
        EXPECT_EQ(generated(restricting, context), std::make_pair(c.text, !c.text.empty())) << c.what;
    }
}

TEST(Generators, a_failing_part_stops_the_sequence)
{
    Context_fixture fixture;
    Na::Token_context context = fixture.context();
    // Kept as its concrete type, not as a Generator, because the call counter is read from it
    // below.
    const auto later = std::make_shared<Required_token>("never");
    const Generator shared = required({ token(""), later });
    EXPECT_EQ(generated(*shared, context), std::make_pair(std::string(), false));
    // The empty result alone would not prove the early stop, as a sequence could run every part
    // and then discard the text. The untouched counter shows that the part after the failing token
    // was never asked.
    EXPECT_EQ(later->calls, 0);
    // One sequence object in two places gives the same text.
    const auto twice = optional({ constant("A"), optional({ constant("B"), later }), constant("C") });
    // Each inner group holds "B" and the non-empty token, so it gives "Bnever"; the outer group
    // makes that "ABneverC", and the shared object yields it again after the dash.
    EXPECT_EQ(generated(*required({ twice, constant("-"), twice }), context).first, "ABneverC-ABneverC");
}

TEST(Generators, lookups_map_keys_to_their_entries)
{
    // Order matters here because the key "3" appears twice, and the entry under "4" is a required
    // token without text, so it is found but fails.
    const Na::Lookup_generator::Entries entries = {
        { "1", constant("first") },
        { "3", constant("third") },
        { "4", token("") },
        { "3", constant("3rd") },
        { "a", constant("lower") },
    };
    struct Case
    {
        Generator key;
        std::pair<std::string, bool> result;
    };
    // In the last case the inner sequence drops its "1" along with the failing token, so the
    // lookup sees an empty key and does not reach the entry "first".
    const Case cases[] = {
        { constant("1"), { "first", true } },
        { constant("3"), { "3rd", true } }, // the later duplicate wins
        { constant("12"), { "12", true } }, // no entry: the key itself
        { constant("4"), { "4", true } }, // a failing entry: the key
        { constant("A"), { "A", true } }, // letter case counts
        { constant(""), { "", false } },
        // A failed key generator that wrote nothing: the empty key fails.
        { required({ constant("1"), token("") }), { "", false } },
    };
    for (const Case& c : cases) {
        Context_fixture fixture;
        Na::Token_context context = fixture.context();
        Na::Lookup_generator lookup(entries, c.key);
        EXPECT_EQ(generated(lookup, context), c.result);
        EXPECT_EQ(lookup.kind(), 2);
    }
}

// A key generator that writes its text and still reports failure.
class Failing_with_text final : public Na::Text_generator
{
public:
    bool generate(Na::Token_context&, std::string& out) override
    {
        // Text together with a false result is a pairing that the sequences above do not give, as
        // they empty their text on failure; this class exists to separate the two signals.
        out = "1";
        return false;
    }
    // Inside the class this name finds the kind constant inherited from the base, ahead of the
    // namespace's token() helper.
    std::int32_t kind() const override { return token; }
};

TEST(Generators, a_failed_key_that_wrote_text_is_still_the_key)
{
    Context_fixture fixture;
    Na::Token_context context = fixture.context();
    Na::Lookup_generator lookup({ { "1", constant("first") } }, std::make_shared<Failing_with_text>());
    // The lookup goes by the text the key generator wrote and not by its flag: "1" finds its
    // entry, and the entry's own success becomes the result.
    EXPECT_EQ(generated(lookup, context), std::make_pair(std::string("first"), true));
}

TEST(Token_context, starts_empty_and_nests_with_the_units_each_token_asks_for)
{
    Context_fixture fixture;
    // All three units differ from the 1, 7 and 2 that the names context sets, so a value carried
    // over cannot be mistaken for one that was replaced.
    Na::Token_context outer = fixture.context(3, 8, 4, false);
    // Filled so that the empty lists checked in the nested contexts show that parameters are not
    // handed down.
    outer.text_parameters.push_back("Main");
    outer.number_parameters.push_back(2.5);
    EXPECT_FALSE(outer.time_window);
    EXPECT_EQ(&outer.locale, &Na::formatting_locale());

    const Na::Token_context copied = Na::nested_context(outer);
    const Na::Token_context names = Na::nested_names_context(outer);
    Na::Recognized_item other(7, 0);
    const Na::Token_context miles = Na::nested_miles_context(outer, other);
    struct Expected
    {
        const Na::Token_context& context;
        const Na::Recognized_item& item;
        std::int32_t length_unit, time_units, network_length_units;
    };
    for (const Expected& e : { Expected { copied, fixture.item, 3, 8, 4 }, Expected { names, fixture.item, 1, 7, 2 },
             Expected { miles, other, 1, 7, 4 } }) {
        // Addresses are compared, not values: a context refers to its item and recognition data,
        // so both must outlive it. Only the miles context switches to the other item, and it keeps
        // the outer network unit, 4.
        EXPECT_EQ(&e.context.item, &e.item);
        EXPECT_EQ(&e.context.recognition_data, &outer.recognition_data);
        EXPECT_EQ(e.context.length_unit, e.length_unit);
        EXPECT_EQ(e.context.time_units, e.time_units);
        EXPECT_EQ(e.context.network_length_units, e.network_length_units);
        EXPECT_FALSE(e.context.use_time);
        EXPECT_TRUE(e.context.text_parameters.empty());
        EXPECT_TRUE(e.context.number_parameters.empty());
    }
    // The loop saw only false, which a fixed default would also satisfy; an outer context with
    // true shows that the flag is really carried over.
    EXPECT_TRUE(Na::nested_names_context(fixture.context(0, 0, 3, true)).use_time);
}

} // namespace Generators_test
