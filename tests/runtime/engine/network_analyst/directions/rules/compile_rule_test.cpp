// The rule language: texts compiled into trees of the expected shape, the
// texts outside it, operands built while the text is scanned, and random
// expressions against a precedence evaluator of the test's own.

#include "network_analyst/directions/rules/builtin_rules.h"
#include "network_analyst/directions/rules/compile_rule.h"
#include "network_analyst/directions/rules/rule_evaluators.h"
#include "network_analyst/support/expect_runtime_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace compile_rule_test {

using namespace rule_evaluators;

// Facts A to F and those of the built-in styles, and the attributes their
// rules read.
struct Evaluators
{
    Evaluators()
    {
        for (const char* fact : { "A", "B", "C", "D", "E", "F", "Intersection", "TurnAzimuth", "NameChanged" })
            owned.push_back(std::make_unique<Values>(fact, 0));
        const std::pair<const char*, std::int32_t> attributes[]
            = { { "ROADGROUP", 0 }, { "NAME", 8 }, { "TURNANGLE", 6 }, { "CURVE_ANGLE", 6 }, { "RECORDS_COUNT", 2 },
                  { "CROSSADMINBORDER", 8 }, { "FROMVALENCY", 2 } };
        for (const auto& [name, type] : attributes)
            owned.push_back(std::make_unique<Values>(name, type));
        for (const auto& evaluator : owned)
            list.push_back(evaluator.get());
    }
    Values& fact(char name) { return *owned.at(static_cast<std::size_t>(name - 'A')); }

    std::vector<std::unique_ptr<Values>> owned;
    Na::Evaluator_list list;
};

// The tree's printout, "none", or the runtime error's text.
std::string outcome(const std::string& text, const Na::Evaluator_list& evaluators)
{
    try {
        const auto rule = Na::compile_rule(text, evaluators);
        return rule ? printed(*rule) : "none";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

TEST(compile_rule, texts_and_their_trees)
{
    Evaluators evaluators;
    const std::string error = "Unexpected rule error.";
    const struct
    {
        const char* text;
        std::string expected;
    } cases[] = {
        // The built-in styles' rules, the last with its trailing space.
        { "@Intersection And @TurnAzimuth And Not @NameChanged",
            "And(And(@Intersection, @TurnAzimuth), Not(@NameChanged))" },
        { "Not (changed(NAME) Or checkValue(NAME, eNull) Or changed(ROADGROUP) Or checkTurnAngle(90, 270)) And "
          "(checkValue(ROADGROUP, vexaRCHighway) Or checkValue(ROADGROUP, vexaRCMajorRoad))",
            "And(Not(Or(Or(Or(call, call), call), call)), Or(call, call))" },
        { "changedFrom(ROADGROUP, vexaRCElevator) And Not checkValue(CROSSADMINBORDER, eNull) ",
            "And(call, Not(call))" },
        // Precedence and grouping.
        { "@A Or @B And @C", "Or(@A, And(@B, @C))" },
        { "(@A Or @B) And @C", "And(Or(@A, @B), @C)" },
        { "Not @A And @B", "And(Not(@A), @B)" },
        { "@A And Not @B", "And(@A, Not(@B))" },
        { "@A And @B And @C", "And(And(@A, @B), @C)" },
        { "@A Or @B Or @C", "Or(Or(@A, @B), @C)" },
        { "Not (Not @A)", "Not(Not(@A))" },
        { "Not (@A)", "Not(@A)" },
        { "  ((@A))  ", "@A" },
        { "(@A)And (@B)", "And(@A, @B)" },
        // Outside the language.
        { "", error },
        { "   ", error },
        { "@A And ", error },
        { "@A And", error },
        { "Not Not @A", error },
        { "Not(@A)", error },
        { "()", error },
        { "@A ()", error },
        { "@A @B", error },
        { "@A and @B", error },
        { "@A AND @B", error },
        { "@A And\t@B", error },
        { "@A\n", error },
        { "(@A", error },
        { "@A)", error },
        { "@", error },
        { "@1A", error },
        { "@A Or Not", error },
        { "checkRange(TURNANGLE, 0.5, 10)", error },
        { "checkValue(FROMVALENCY, -1)", error },
        { "checkValue (ROADGROUP, vexaRCFerry)", error },
        { "@A And checkValue(ROADGROUP, @B)", error },
        { "@A\xc3\xa9", error },
        // Calls whose parameter lists the call scanner rejects.
        { "checkValue(ROADGROUP vexaRCFerry)", error },
        { "checkValue(ROADGROUP, )", error },
        { "checkValue(ROADGROUP,, vexaRCFerry)", error },
        // Operands are built as they are scanned: none hides what follows,
        // a parameter error comes before a later syntax error.
        { "@Unknown And (", "none" },
        { "@A And @Unknown", "none" },
        { "checkvalue(ROADGROUP, vexaRCFerry)", "none" },
        { "changed()", "none" },
        { "checkValue(ROADGROUP, vexaRCFery) And (", "Unknown road class: vexaRCFery" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.text, evaluators.list), c.expected) << '"' << c.text << '"';
}

// A precedence evaluator of the test's own: Or looser than And, And than
// Not, over "@X" facts with the values of bits.
class Precedence
{
public:
    Precedence(const std::string& text, unsigned bits)
        : text_(text)
        , bits_(bits)
    { }
    bool expression()
    {
        bool value = conjunction();
        while (word("Or"))
            value = conjunction() || value;
        return value;
    }

private:
    bool conjunction()
    {
        bool value = term();
        while (word("And"))
            value = term() && value;
        return value;
    }
    bool term()
    {
        if (word("Not"))
            return !term();
        skip();
        if (text_[at_] == '(') {
            ++at_;
            const bool value = expression();
            skip();
            ++at_;
            return value;
        }
        const char fact = text_[at_ + 1];
        at_ += 2;
        return (bits_ >> (fact - 'A')) & 1u;
    }
    bool word(const std::string& w)
    {
        skip();
        if (text_.compare(at_, w.size() + 1, w + " ") != 0)
            return false;
        at_ += w.size() + 1;
        return true;
    }
    void skip()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }

    const std::string& text_;
    unsigned bits_;
    std::size_t at_ = 0;
};

// Random expressions over the facts A to F, with nots, groups and blanks.
class Generator
{
public:
    explicit Generator(std::uint32_t seed)
        : random_(seed)
    { }
    std::string expression(int depth)
    {
        std::string text = term(depth);
        const int pairs = std::uniform_int_distribution<int>(0, 3)(random_);
        for (int k = 0; k < pairs; ++k)
            text += blanks(1) + (coin() ? "And " : "Or ") + blanks(0) + term(depth);
        return text;
    }

private:
    std::string term(int depth)
    {
        std::string text = coin() && coin() ? "Not " + blanks(0) : "";
        if (depth > 0 && coin())
            return text + "(" + blanks(0) + expression(depth - 1) + blanks(0) + ")";
        return text + "@" + static_cast<char>('A' + std::uniform_int_distribution<int>(0, 5)(random_));
    }
    std::string blanks(int least)
    {
        return std::string(least + std::uniform_int_distribution<int>(0, 2)(random_), ' ');
    }
    bool coin() { return std::bernoulli_distribution(0.5)(random_); }

    std::mt19937 random_;
};

TEST(compile_rule, random_expressions_answer_as_a_precedence_evaluator)
{
    Evaluators evaluators;
    Generator generate(170);
    for (int n = 0; n < 300; ++n) {
        const std::string text = generate.expression(3);
        const auto rule = Na::compile_rule(text, evaluators.list);
        ASSERT_NE(rule, nullptr) << text;
        for (unsigned bits = 0; bits < 64; ++bits) {
            for (char fact = 'A'; fact <= 'F'; ++fact)
                evaluators.fact(fact).facts = { ((bits >> (fact - 'A')) & 1u) != 0 };
            Precedence oracle(text, bits);
            ASSERT_EQ(rule->evaluate({ 0, 0, nullptr }), oracle.expression()) << text << " with " << bits;
        }
    }
}

// Every rule of the built-in styles compiles against the network values and
// the facts before it; only the time-zone fact, changed(UTC_SHIFT), reads a
// date, which no accessor reads.
TEST(compile_rule, the_rules_of_the_built_in_styles)
{
    const auto styles = builtin_rules::styles();
    ASSERT_EQ(styles.size(), 3u);
    for (const auto& style : styles) {
        builtin_rules::Style_evaluators evaluators;
        const std::vector<std::string> dropped = evaluators.register_facts(*style);
        for (const std::string& fact : dropped) {
            const auto found = std::find_if(
                style->facts.begin(), style->facts.end(), [&](const Na::Fact_config& f) { return f.id == fact; });
            EXPECT_EQ(found->rule, "changed(UTC_SHIFT)") << style->id << " " << fact;
        }
        const std::vector<std::string> rules = builtin_rules::rules_of(*style);
        EXPECT_FALSE(rules.empty()) << style->id;
        for (const std::string& rule : rules)
            EXPECT_NE(Na::compile_rule(rule, evaluators.list), nullptr) << style->id << ": " << rule;
    }
}

} // namespace compile_rule_test
