#include "network_analyst/directions/text/Lookup_generator.h"

namespace Vexa_runtimecore::Network_analyst {

Lookup_generator::Lookup_generator(const Entries& entries, std::shared_ptr<Text_generator> key_generator)
    : key_generator_(std::move(key_generator))
{
    for (const auto& [key, generator] : entries)
        entries_[key] = generator;
}

std::string Lookup_generator::text(Token_context& context)
{
    // Whatever the key generator wrote is the key, success or not.
    std::string key;
    key_generator_->generate(context, key);
    const auto entry = entries_.find(key);
    if (entry == entries_.end())
        return key;
    std::string value;
    return entry->second->generate(context, value) ? value : key;
}

} // namespace Vexa_runtimecore::Network_analyst
