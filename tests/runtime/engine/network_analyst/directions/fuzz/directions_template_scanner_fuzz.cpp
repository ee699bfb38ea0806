// Fuzz target of the template scanner: any text scans into tokens, groups
// scanned again as the parser descends into them, or fails with one of the
// scanner's messages; every token's key depends on its bytes alone.

#include "network_analyst/directions/text/Template_scanner.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;

bool is_scanner_message(const char* message)
{
    for (const char* exact :
        { "Unexpected end of expression at", "Variable identifier is expected.", "Token identifier is expected" }) {
        if (std::strcmp(message, exact) == 0)
            return true;
    }
    for (const char* prefix : { "Unexpected end of expression at \"", "Comma symbol is unexpected at \"" }) {
        if (std::strncmp(message, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* text = reinterpret_cast<const char*>(data);
    // The groups still to scan, outermost first; no recursion, whatever the
    // nesting.
    std::vector<std::string_view> groups { std::string_view(text, size) };
    try {
        while (!groups.empty()) {
            const std::string_view group = groups.back();
            groups.pop_back();
            Na::Template_scanner scanner(group.data(), group.data() + group.size());
            while (scanner.scan()) {
                const std::string_view token = scanner.token_text();
                if (token.data() < group.data() || token.data() + token.size() > group.data() + group.size())
                    std::abort();
                // The key reads the token's bytes alone: a copy keys alike.
                if (Na::token_key(scanner.kind(), token) != Na::token_key(scanner.kind(), std::string(token)))
                    std::abort();
                if (scanner.kind() == Na::Template_token::group)
                    groups.push_back(token);
            }
        }
    } catch (const std::runtime_error& failure) {
        if (!is_scanner_message(failure.what())) {
            std::fprintf(stderr, "unexpected failure: %s\n", failure.what());
            std::abort();
        }
    }
    return 0;
}
