// Fuzz target of the rule compiler: any text compiles to a tree, to none or
// to one of the compiler's messages, and a tree answers for a few passages
// and maneuver items without failing.

#include "network_analyst/directions/evaluation/Recognized_item.h"
#include "network_analyst/directions/rules/builtin_rules.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;

bool is_compiler_message(const char* message)
{
    for (const char* prefix : { "Unexpected rule error.",
             "Unknown road class: ", "Unknown stop type: ", "Unknown department type: ", "Function 'checkSource' " }) {
        if (std::strncmp(message, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

// Values of every kind for five elements, the leg four long.
struct Evaluators : builtin_rules::Style_evaluators
{
    Evaluators()
    {
        for (const char* fact : { "A", "B", "NameChanged", "AzimuthChange" })
            add(fact, 0);
        for (const auto& values : owned) {
            values->facts = { true, false, true, true, false };
            values->integers = { 4, 2, 12, 0, -1 };
            values->doubles = { 0.5, 359.9, -45, 90, 1e300 };
            values->texts = { "", "Main", "M\xc3\xa9", "main", "" };
            values->count = 4;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Evaluators evaluators;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto rule = Na::compile_rule(text, evaluators.list);
        if (!rule)
            return 0;
        Na::Recognized_item item(1, 0);
        item.set_int(16, 3);
        item.set_int(13, 1);
        for (const Na::Rule_context context : { Na::Rule_context { 0, 0, nullptr }, Na::Rule_context { 0, 1, &item },
                 Na::Rule_context { 1, 2, nullptr }, Na::Rule_context { 2, 3, &item } })
            rule->evaluate(context);
    } catch (const std::runtime_error& failure) {
        if (!is_compiler_message(failure.what())) {
            std::fprintf(stderr, "unexpected failure: %s\n", failure.what());
            std::abort();
        }
    }
    return 0;
}
