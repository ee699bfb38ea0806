// Rules compiled from eight threads at once: the function and name tables
// are shared, and every thread gets the trees one thread alone gets.

#include "network_analyst/directions/rules/builtin_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace compile_rule_threads_test {

using namespace rule_evaluators;

// The printouts of every rule of the built-in styles, compiled against
// evaluators of the thread's own.
std::vector<std::string> compile_all(const std::vector<std::string>& rules)
{
    builtin_rules::Style_evaluators evaluators;
    for (const char* fact :
        { "AzimuthChange", "NameChanged", "TurnAzimuth", "BorderCrossing", "EnterFerry", "ExitFerry" })
        evaluators.add(fact, 0);
    std::vector<std::string> out;
    for (const std::string& rule : rules) {
        const auto tree = Na::compile_rule(rule, evaluators.list);
        out.push_back(tree ? printed(*tree) : "none");
    }
    return out;
}

TEST(compile_rule_threads, eight_threads_compile_the_same_trees)
{
    std::vector<std::string> rules;
    for (const auto& style : builtin_rules::styles())
        for (const std::string& rule : builtin_rules::rules_of(*style))
            rules.push_back(rule);
    const std::vector<std::string> alone = compile_all(rules);
    std::vector<std::vector<std::string>> results(8);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&rules, &result] {
            for (int round = 0; round < 20; ++round)
                result = compile_all(rules);
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results)
        EXPECT_EQ(result, alone);
}

} // namespace compile_rule_threads_test
