/*
 * Stores and finds generators in hash buckets; both ways scan the bucket for an equal whole key,
 * so a collision costs a longer scan.
 */
#include "network_analyst/directions/text/Generator_cache.h"

#include "network_analyst/directions/text/Template_scanner.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Generator_cache::Generator_cache(Key_hash hash)
    : hash_(hash)
{ }

std::uint64_t Generator_cache::token_key_of(const Generator_key& key)
{
    std::uint64_t h = token_key(key.kind, key.text);
    // XOR ignores order and equal halves cancel to 0, so different keys can share a hash; same
    // then tells them apart.
    if (!key.parameter_text.empty())
        h ^= token_key(Template_token::group, key.parameter_text);
    return h;
}

bool Generator_cache::same(const Generator_key& a, const Generator_key& b) noexcept
{
    return a.kind == b.kind && a.text == b.text && a.parameter_text == b.parameter_text;
}

std::shared_ptr<Text_generator> Generator_cache::find(const Generator_key& key) const
{
    const auto bucket = entries_.find(hash_(key));
    if (bucket == entries_.end())
        return nullptr;
    for (const Entry& entry : bucket->second)
        if (same(entry.key, key))
            return entry.generator;
    return nullptr;
}

void Generator_cache::store(const Generator_key& key, std::shared_ptr<Text_generator> generator)
{
    std::vector<Entry>& bucket = entries_[hash_(key)];
    for (Entry& entry : bucket)
        if (same(entry.key, key)) {
            // Replacing keeps the entry's place and leaves size_ as it is, so size_ counts
            // distinct keys, not calls to store.
            entry.generator = std::move(generator);
            return;
        }
    bucket.push_back({ key, std::move(generator) });
    ++size_;
}

} // namespace Vexa_runtimecore::Network_analyst
