#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// A lookup mapping of the language: the key generator's text, replaced by
// the text of the entry of that key when there is one and it succeeds
// ("3" becomes "third"; "12", without an entry, stays "12").
class Lookup_generator final : public Token_generator<Restrict_empty>
{
public:
    using Entries = std::vector<std::pair<std::string, std::shared_ptr<Text_generator>>>;

    // Keys are matched exactly; of two entries with one key the later wins.
    Lookup_generator(const Entries& entries, std::shared_ptr<Text_generator> key_generator);

    std::string text(Token_context& context) override;

private:
    std::map<std::string, std::shared_ptr<Text_generator>> entries_;
    std::shared_ptr<Text_generator> key_generator_;
};

} // namespace Vexa_runtimecore::Network_analyst
