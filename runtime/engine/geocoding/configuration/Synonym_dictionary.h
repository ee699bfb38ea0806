#pragma once

#include "geocoding/configuration/Grammar_dictionary.h"
#include "geocoding/configuration/Synonym.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Synonym groups in a trie: every member's phrase leads to the group's head,
// whose chain lists the head and then the later members, newest first.
class Synonym_dictionary : public Grammar_dictionary<Synonym>
{
public:
    static constexpr std::size_t synonym_step = 1000;

    explicit Synonym_dictionary(bool word_mode)
        : word_mode_(word_mode)
    { }

    // The next add_synonym starts a group.
    void start_group() { group_head_ = nullptr; }
    // Chains a new member into the present group and stores its phrase.
    void add_synonym(std::u16string_view text);

    bool word_mode() const { return word_mode_; }
    std::size_t synonym_count() const { return synonyms_.size(); }

private:
    bool word_mode_;
    Synonym* group_head_ = nullptr;
    std::vector<std::unique_ptr<Synonym>> synonyms_;
};

} // namespace Vexa_runtimecore::Geocoding
