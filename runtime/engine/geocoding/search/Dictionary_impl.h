#pragma once

#include "geocoding/common/Memory_consumer_proxy.h"
#include "geocoding/search/Beam_search.h"
#include "geocoding/search/Dictionary.h"
#include "geocoding/search/Exact_search_strategy.h"
#include "geocoding/search/Match_result_item.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Dictionary_tree;
class Match_browser_vector;

// A dictionary over a Dictionary_tree, with the spelling-tolerant beam
// search, optional word and standardization dictionaries, and caches of
// recent searches and key texts.
class Dictionary_impl : public Dictionary, public Memory_consumer_proxy
{
public:
    // Prefix completion reports at most this many keys per search.
    static constexpr std::uint32_t max_completion_keys = 10000;
    // Words related to more keys are left out of multi-word intersections
    // while another word is usable.
    static constexpr std::uint32_t max_word_keys = 10000;
    static constexpr std::size_t lookup_cache_size = 8;
    static constexpr std::uint32_t max_text_slots = 16384;

    Dictionary_impl();
    ~Dictionary_impl() override;

    // Takes the tree; `source` (the dictionary cloned from) is kept alive.
    void attach_tree(std::shared_ptr<Dictionary_tree> tree, std::uint32_t id, std::shared_ptr<Dictionary> source);
    void set_skip_leading_zeros(bool skip) { skip_leading_zeros_ = skip; }
    void set_digits_only(bool digits_only) { digits_only_ = digits_only; }

    std::shared_ptr<Dictionary> clone() override;
    void reset_caches() override;
    std::shared_ptr<Search_browser_range> find_whole(std::u16string_view key, Search_strategy& strategy) override;
    // Results are cached by every input: text, exact flags, direct, the
    // strategy with its level and edit switch, and prefix completion.
    bool find(std::u16string_view key, const std::uint8_t* exact_flags, bool direct, Search_strategy& strategy,
        bool prefix_completion, std::shared_ptr<Match_browser_vector>& out) override;
    std::uint32_t key_count() const override { return key_count_; }
    // std::out_of_range "Key id is out of range"; std::runtime_error
    // "Invalid tree" when the descent does not end at the id's key.
    bool key_text(std::uint32_t key_id, std::u16string_view& out) override;
    std::uint32_t id() const override { return id_; }
    // std::invalid_argument "Word splitters cannot be empty".
    void attach_word_dictionary(std::shared_ptr<Dictionary> dictionary, std::shared_ptr<Relationship> relationship,
        std::u16string splitters) override;
    void attach_standard_dictionary(
        std::shared_ptr<Dictionary> dictionary, std::shared_ptr<Relationship> relationship) override;
    void set_match_empty(bool match_empty) override { match_empty_ = match_empty; }

    Memory_consumer* get_inner_consumer() override;
    std::uint64_t get_own_size() override { return own_bytes_; }
    std::uint32_t own_bytes() const { return own_bytes_; }

private:
    struct Cached_lookup
    {
        std::u16string text;
        std::vector<std::uint8_t> exact_flags; // empty when absent
        bool has_flags = false;
        bool direct = false;
        std::uint64_t strategy = 0;
        double level = 0.0;
        bool edits = true;
        bool prefix_completion = false;
        std::shared_ptr<Match_browser_vector> result;
    };
    struct Text_slot
    {
        std::int64_t key_id = -1;
        std::u16string text;
    };

    std::shared_ptr<Match_browser_vector> fuzzy_search(std::u16string_view key, const std::uint8_t* exact_flags,
        bool direct, Search_strategy& strategy, bool prefix_completion);
    std::shared_ptr<Match_browser_vector> multi_word_search(
        std::u16string_view key, const std::uint8_t* exact_flags, Search_strategy& strategy);
    // Every key below the state's node, scored by its own length.
    void complete_prefix(
        const Search_state& state, std::uint32_t n, std::vector<Search_result_item>& items, std::uint32_t& completed);
    void descend_to(std::uint32_t key_id);

    std::shared_ptr<Dictionary_tree> tree_;
    std::shared_ptr<Dictionary> source_;
    std::uint32_t id_ = 0;
    std::uint32_t key_count_ = 0;
    std::uint32_t own_bytes_ = 0;
    bool match_empty_ = false;
    bool skip_leading_zeros_ = false;
    bool digits_only_ = false;
    std::u16string word_splitters_;
    std::shared_ptr<Dictionary> word_dictionary_;
    std::shared_ptr<Relationship> word_relationship_;
    std::shared_ptr<Dictionary> standard_dictionary_;
    std::shared_ptr<Relationship> standard_relationship_;
    Exact_search_strategy exact_strategy_;
    std::vector<Cached_lookup> lookup_cache_;
    std::size_t lookup_next_ = 0;
    std::vector<Text_slot> text_slots_;
    std::vector<std::int32_t> text_index_;
    std::size_t text_next_ = 0;
    std::vector<Tree_cursor> path_;
    std::u16string path_text_;
    std::unique_ptr<Beam_search> beam_;
};

} // namespace Vexa_runtimecore::Geocoding
