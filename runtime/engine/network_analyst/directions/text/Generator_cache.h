#pragma once

#include "network_analyst/directions/text/Text_generator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// What a cached generator was built from: a token kind, its text and, for
// a function or lookup, the text of its parameter or key group.
struct Generator_key
{
    std::int32_t kind = 0;
    std::string text;
    std::string parameter_text;
};

// The template parser's generators by what they were built from. Entries
// are found by the 64-bit token key but compared on their whole key, so two
// texts whose keys collide never share a generator. Entries are added and
// replaced, never removed.
class Generator_cache
{
public:
    using Key_hash = std::uint64_t (*)(const Generator_key&);

    // The token key by default; another hash only to make collisions.
    explicit Generator_cache(Key_hash hash = &token_key_of);

    // Null when nothing is cached under the key (or an empty entry is).
    std::shared_ptr<Text_generator> find(const Generator_key& key) const;
    void store(const Generator_key& key, std::shared_ptr<Text_generator> generator);
    std::size_t size() const noexcept { return size_; }

    // token_key(kind, text), XORed with token_key(group, parameter text)
    // when there is a parameter text.
    static std::uint64_t token_key_of(const Generator_key& key);

private:
    struct Entry
    {
        Generator_key key;
        std::shared_ptr<Text_generator> generator;
    };
    static bool same(const Generator_key& a, const Generator_key& b) noexcept;

    Key_hash hash_;
    std::unordered_map<std::uint64_t, std::vector<Entry>> entries_;
    std::size_t size_ = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
