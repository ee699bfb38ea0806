#include "geocoding/configuration/Synonym_dictionary.h"

namespace Vexa_runtimecore::Geocoding {

void Synonym_dictionary::add_synonym(std::u16string_view text)
{
    if (synonyms_.size() % synonym_step == 0)
        add_to_size_estimate(synonym_step * 4);
    synonyms_.push_back(std::make_unique<Synonym>());
    Synonym* added = synonyms_.back().get();
    added->text.assign(text);
    add_to_size_estimate(static_cast<std::uint32_t>(sizeof(Synonym) + text.size() * sizeof(char16_t)));
    if (group_head_ == nullptr) {
        group_head_ = added;
    } else {
        added->next = group_head_->next;
        group_head_->next = added;
    }
    add_phrase(text, group_head_);
}

} // namespace Vexa_runtimecore::Geocoding
