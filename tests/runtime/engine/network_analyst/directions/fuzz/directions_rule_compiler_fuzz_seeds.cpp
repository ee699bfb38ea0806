// Writes the seeds of the rule compiler's fuzz target into the folder named
// on the command line: every rule of the built-in styles, one a file.

#include "network_analyst/directions/rules/builtin_rules.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int written = 0;
    for (const auto& style : builtin_rules::styles()) {
        std::vector<std::string> rules = builtin_rules::rules_of(*style);
        for (const auto& fact : style->facts)
            rules.push_back(fact.rule);
        for (const std::string& rule : rules) {
            std::ofstream out(folder / ("rule_" + std::to_string(written++) + ".txt"), std::ios::binary);
            out << rule;
            if (!out)
                return 1;
        }
    }
    return written > 0 ? 0 : 1;
}
