/*
 * Looks up text in a key tree by advancing a beam of partial matches one character at a time and
 * reporting, for each end position, the key ids reached with their scores. find() first tries a
 * small cache, then runs either the plain fuzzy search or, when a word dictionary is attached and
 * the lookup is not direct, a search that intersects the keys related to each word. A standard
 * dictionary adds keys through a relationship. Key texts are rebuilt from ids by walking the tree,
 * with recent texts and the last path kept. The beam, caches and path are shared state that the
 * searches overwrite, and attach_tree() must run before any of them.
 */
#include "geocoding/search/Dictionary_impl.h"

#include "geocoding/common/text_fold.h"
#include "geocoding/search/Dictionary_tree.h"
#include "geocoding/search/Relationship.h"
#include "geocoding/search/browser_factories.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

namespace {

// The cost is spread over the length d, so one error weighs less in a longer text: cost 1 gives
// 0.8 at d = 4 and 0.9 at d = 9. The added 1 keeps the divisor above zero when d is 0.
double score_of(double cost, std::uint32_t d)
{
    return cost == 0.0 ? 1.0 : 1.0 - cost / (static_cast<double>(d) + 1.0);
}

bool is_exact_position(const std::uint8_t* exact_flags, std::uint32_t pos)
{
    return exact_flags && exact_flags[pos] != 0;
}

std::vector<std::uint32_t> ids_of(Search_browser& browser)
{
    std::vector<std::uint32_t> ids;
    // Browsers keep a read position, so an earlier reader may have left this one at its end; this
    // loop leaves it there too.
    browser.reset();
    Search_result_item item;
    while (browser.next(item))
        ids.push_back(item.id);
    return ids;
}

// Turns edits off for the lifetime of the guard, whatever leaves the scope.
class Edits_off
{
public:
    explicit Edits_off(Search_strategy& strategy)
        : strategy_(strategy)
    {
        strategy_.set_edits_enabled(false);
    }
    ~Edits_off() { strategy_.set_edits_enabled(true); }
    // A copy would turn edits back on in its own destructor, while the first guard is still in
    // scope.
    Edits_off(const Edits_off&) = delete;
    Edits_off& operator=(const Edits_off&) = delete;

private:
    Search_strategy& strategy_;
};

} // namespace

std::shared_ptr<Dictionary> build_dictionary(const std::vector<std::u16string>& sorted_keys)
{
    auto dictionary = std::make_shared<Dictionary_impl>();
    dictionary->attach_tree(build_tree(sorted_keys), 0, nullptr);
    return dictionary;
}

Dictionary_impl::Dictionary_impl() = default;
Dictionary_impl::~Dictionary_impl() = default;

void Dictionary_impl::attach_tree(
    std::shared_ptr<Dictionary_tree> tree, std::uint32_t id, std::shared_ptr<Dictionary> source)
{
    // Everything tied to the previous tree is replaced here: the beam holds a reference to the
    // tree, and the cached results and path cursors were made from it. The digit settings and
    // attached dictionaries are cleared too, so callers set them after this call.
    tree_ = std::move(tree);
    source_ = std::move(source);
    id_ = id;
    key_count_ = tree_->key_count();
    // The per-key share of 28 bytes stops growing at 10000 keys, while the 4 bytes per key do not:
    // 20000 keys give 200 + 280000 + 80000 = 360200.
    own_bytes_ = 200 + 28 * std::min<std::uint32_t>(key_count_, 10000) + 4 * key_count_;
    skip_leading_zeros_ = false;
    digits_only_ = false;
    word_dictionary_.reset();
    word_relationship_.reset();
    word_splitters_.clear();
    standard_dictionary_.reset();
    standard_relationship_.reset();
    beam_ = std::make_unique<Beam_search>(*tree_);
    reset_caches();
}

Memory_consumer* Dictionary_impl::get_inner_consumer()
{
    return tree_.get();
}

std::shared_ptr<Dictionary> Dictionary_impl::clone()
{
    // The tree and the relationships are shared, but the attached dictionaries are cloned, because
    // each has search state of its own. attach_tree() comes first since it clears the settings
    // copied below. shared_from_this() needs this object to be owned by a shared_ptr already.
    auto copy = std::make_shared<Dictionary_impl>();
    copy->attach_tree(tree_, id_, shared_from_this());
    copy->skip_leading_zeros_ = skip_leading_zeros_;
    copy->digits_only_ = digits_only_;
    if (word_dictionary_)
        copy->attach_word_dictionary(word_dictionary_->clone(), word_relationship_, word_splitters_);
    if (standard_dictionary_)
        copy->attach_standard_dictionary(standard_dictionary_->clone(), standard_relationship_);
    return copy;
}

void Dictionary_impl::attach_word_dictionary(
    std::shared_ptr<Dictionary> dictionary, std::shared_ptr<Relationship> relationship, std::u16string splitters)
{
    if (splitters.empty())
        throw std::invalid_argument("Word splitters cannot be empty");
    word_dictionary_ = std::move(dictionary);
    word_relationship_ = std::move(relationship);
    word_splitters_ = std::move(splitters);
}

void Dictionary_impl::attach_standard_dictionary(
    std::shared_ptr<Dictionary> dictionary, std::shared_ptr<Relationship> relationship)
{
    standard_dictionary_ = std::move(dictionary);
    standard_relationship_ = std::move(relationship);
}

void Dictionary_impl::reset_caches()
{
    lookup_cache_.clear();
    lookup_next_ = 0;
    // Empty slots are the sign by which key_text() knows to allocate both tables again, so slots
    // and index must be cleared together. Views handed out by key_text() end here.
    text_slots_.clear();
    text_slots_.shrink_to_fit();
    text_index_.clear();
    text_index_.shrink_to_fit();
    text_next_ = 0;
    path_.clear();
    path_text_.clear();
}

bool Dictionary_impl::find(std::u16string_view key, const std::uint8_t* exact_flags, bool direct,
    Search_strategy& strategy, bool prefix_completion, std::shared_ptr<Match_browser_vector>& out)
{
    // The strategy's identity is not enough as a cache key, since its edit switch can change on
    // the same object, as Edits_off does. has_flags tells absent flags from an empty flag array.
    Cached_lookup lookup;
    lookup.text = key;
    lookup.has_flags = exact_flags != nullptr;
    if (exact_flags)
        lookup.exact_flags.assign(exact_flags, exact_flags + key.size());
    lookup.direct = direct;
    lookup.strategy = strategy.identity();
    lookup.level = strategy.level();
    lookup.edits = strategy.edits_enabled();
    lookup.prefix_completion = prefix_completion;
    for (const auto& cached : lookup_cache_) {
        if (cached.text == lookup.text && cached.has_flags == lookup.has_flags
            && cached.exact_flags == lookup.exact_flags && cached.direct == direct && cached.strategy == lookup.strategy
            && cached.level == lookup.level && cached.edits == lookup.edits
            && cached.prefix_completion == prefix_completion) {
            // Reading moves the position inside a browser, so callers get a deep copy and the
            // cached result stays as it was stored.
            out = cached.result->deep_copy();
            return true;
        }
    }
    auto result = !word_dictionary_ || direct ? fuzzy_search(key, exact_flags, direct, strategy, prefix_completion)
                                              : multi_word_search(key, exact_flags, strategy);
    // A failed lookup is not cached, so repeating it searches again.
    if (!result)
        return false;
    lookup.result = result;
    if (lookup_cache_.size() < lookup_cache_size) {
        lookup_cache_.push_back(std::move(lookup));
    } else {
        // Once the eight entries are filled, they are replaced in turn: the ninth stored lookup
        // takes entry 0, the tenth entry 1.
        lookup_cache_[lookup_next_] = std::move(lookup);
        lookup_next_ = (lookup_next_ + 1) % lookup_cache_size;
    }
    out = result->deep_copy();
    return true;
}

std::shared_ptr<Match_browser_vector> Dictionary_impl::fuzzy_search(std::u16string_view key,
    const std::uint8_t* exact_flags, bool direct, Search_strategy& strategy, bool prefix_completion)
{
    // Standard dictionary hits are gathered by end position before the main loop, which merges
    // them at the matching position. The lookup is made with direct set, which in this class
    // bypasses attached dictionaries, so lookups do not chain.
    std::map<std::uint32_t, std::shared_ptr<Search_browser>> standardized;
    if (standard_dictionary_ && !direct) {
        std::shared_ptr<Match_browser_vector> found;
        if (standard_dictionary_->find(key, exact_flags, true, strategy, prefix_completion, found))
            for (const auto& match : found->items())
                standardized[match.end_position] = match.results;
    }

    std::vector<Match_result_item> results;
    if (key.empty()) {
        const Tree_cursor root = tree_->root_cursor();
        // An empty text matches when the root's single arc ends a key, which means that the empty
        // key is the tree's sole key and has id 0.
        if (match_empty_ && tree_->arc_count(root) == 1 && tree_->ends_key(root))
            results.push_back({ 0, make_vector_browser(std::vector<Search_result_item> { { 0, true, 1.0 } }) });
        return results.empty() ? nullptr : make_match_browser(std::move(results));
    }

    Beam_search& beam = *beam_;
    beam.start(skip_leading_zeros_);
    std::uint32_t n = static_cast<std::uint32_t>(key.size());
    std::uint32_t z = 0;
    // z is the first position searched and n the end. With both settings on, "0012ab" gives z = 2
    // and n = 4, so just "12" is walked, while end positions still count from the start of the
    // whole text.
    if (skip_leading_zeros_)
        while (z < n && key[z] == u'0')
            ++z;
    if (digits_only_) {
        n = z;
        while (n < key.size() && is_digit_unit(key[n]))
            ++n;
    }
    const std::u16string_view searched = key.substr(0, n);
    Transition_set t;
    std::vector<Search_result_item> items;
    std::uint32_t completed = 0;
    for (std::uint32_t pos = z; pos < n; ++pos) {
        const bool exact = is_exact_position(exact_flags, pos);
        Search_strategy& s = exact ? static_cast<Search_strategy&>(exact_strategy_) : strategy;
        // Leading zeros do not count: allowances start at the first other digit.
        const std::uint32_t allowance_position = pos - z;
        if (!beam.empty()) {
            s.transitions(searched, pos, t);
            beam.advance(t, s, key[pos], s.allowed_errors(allowance_position));
        }
        items.clear();
        // At the last character, completion takes the place of the ordinary ending test:
        // complete_prefix() lists every key below the state, including one that ends right there,
        // so reporting both would repeat it.
        const bool complete = prefix_completion && pos + 1 == n;
        // No tree match ends on a space: in "main st" ends are looked for after "main" but not
        // after "main ".
        if (!beam.empty() && key[pos] != u' ') {
            const std::uint32_t m = s.allowed_errors(allowance_position);
            const bool word_end = pos + 1 == n || key[pos + 1] == u' ';
            const std::u16string& end_chars = s.end_characters();
            for (const Search_state& x : beam.states()) {
                if (x.errors > m)
                    continue;
                if (tree_->cursor_char(x.cursor) != 0 && tree_->ends_key(x.cursor) && !complete)
                    items.push_back(
                        { tree_->ending_key(x.cursor), x.errors == 0, score_of(x.cost, std::max(x.depth, n)) });
                else if (complete)
                    complete_prefix(x, n, items, completed);
                // Lets a key have one end character more than the query, at the price of one more
                // error, hence the strict comparison with m. If '.' is an end character, "st"
                // reaches the key "st." with cost 1 at depth 3, scoring 1 - 1/4 = 0.75.
                if (word_end && !exact && x.errors < m) {
                    for (char16_t e : end_chars) {
                        Tree_cursor c;
                        if (tree_->find_arc(x.cursor, e, c) && tree_->ends_key(c))
                            items.push_back({ tree_->ending_key(c), false,
                                score_of(x.cost + 1.0, std::max(x.depth + 1, pos + 1)) });
                    }
                }
            }
        }
        // A standard key's score and exactness pass unchanged to each key related to it. This runs
        // even when the beam is empty or the character is a space.
        if (const auto found = standardized.find(pos + 1); found != standardized.end()) {
            found->second->reset();
            Search_result_item item;
            while (found->second->next(item)) {
                auto related = standard_relationship_->ids(item.id);
                for (auto r : ids_of(*related))
                    items.push_back({ r, item.exact, item.score });
            }
        }
        if (!items.empty())
            results.push_back({ pos + 1, make_vector_browser(items) });
    }
    return results.empty() ? nullptr : make_match_browser(std::move(results));
}

void Dictionary_impl::complete_prefix(
    const Search_state& state, std::uint32_t n, std::vector<Search_result_item>& items, std::uint32_t& completed)
{
    // Key ids below a node are contiguous, so a range of ids covers them all. completed is carried
    // across the states of one search, which makes the limit apply to their total, not to each
    // state. The text view is used at once, because the next key_text() call may overwrite its
    // slot.
    const std::uint32_t hi = std::min(tree_->hi(state.cursor.node), key_count_ - 1);
    for (std::uint32_t k = tree_->lo(state.cursor.node); k <= hi && completed < max_completion_keys; ++k, ++completed) {
        std::u16string_view text;
        key_text(k, text);
        items.push_back(
            { k, state.errors == 0, score_of(state.cost, std::max(static_cast<std::uint32_t>(text.size()), n)) });
    }
}

std::shared_ptr<Match_browser_vector> Dictionary_impl::multi_word_search(
    std::u16string_view key, const std::uint8_t* exact_flags, Search_strategy& strategy)
{
    struct Word
    {
        std::uint32_t begin;
        std::uint32_t end;
        bool marked = false;
        std::vector<std::uint32_t> candidates;
    };
    std::vector<Word> words;
    for (std::uint32_t i = 0; i < key.size();) {
        if (word_splitters_.find(key[i]) != std::u16string::npos) {
            ++i;
            continue;
        }
        std::uint32_t end = i;
        while (end < key.size() && word_splitters_.find(key[end]) == std::u16string::npos)
            ++end;
        words.push_back({ i, end, false, {} });
        i = end;
    }

    {
        // Words are looked up without edits. The enclosing block ends the guard before
        // fuzzy_search() is called below, so that search has edits on again.
        Edits_off edits_off(strategy);
        bool any_marked = false;
        // The first pass leaves a word unmarked when one of its word ids relates to more than
        // 10000 keys. If that leaves no word marked, the second pass takes the words without the
        // limit, so a query made of common words still gets candidates.
        for (bool guard : { true, false }) {
            for (auto& word : words) {
                // The flag at the word's first character, as the fuzzy search reads it.
                Search_strategy& ws = is_exact_position(exact_flags, word.begin)
                    ? static_cast<Search_strategy&>(exact_strategy_)
                    : strategy;
                const auto ranges = word_dictionary_->find_whole(key.substr(word.begin, word.end - word.begin), ws);
                const auto word_ids = ids_of(*ranges);
                bool too_common = false;
                std::vector<std::uint32_t> candidates;
                for (auto w : word_ids) {
                    auto related = word_relationship_->ids(w);
                    related->reset();
                    std::vector<std::uint32_t> keys;
                    Search_result_item item;
                    while (related->next(item)) {
                        keys.push_back(item.id);
                        if (guard && keys.size() > max_word_keys) {
                            too_common = true;
                            break;
                        }
                    }
                    if (too_common)
                        break;
                    candidates.insert(candidates.end(), keys.begin(), keys.end());
                }
                if (too_common)
                    continue;
                // Several word ids can relate to the same key, and set_intersection below needs
                // sorted input; duplicates would also survive it.
                std::sort(candidates.begin(), candidates.end());
                candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
                word.candidates = std::move(candidates);
                word.marked = true;
                any_marked = true;
                // An empty list empties the intersection from this word on, so later words need no
                // lookup. Words before it still produce their entries.
                if (word.candidates.empty())
                    break;
            }
            if (any_marked)
                break;
        }
    }

    std::vector<Match_result_item> recorded;
    std::vector<std::uint32_t> common;
    bool first = true;
    for (const auto& word : words) {
        if (!word.marked)
            continue;
        if (first) {
            common = word.candidates;
            first = false;
        } else {
            std::vector<std::uint32_t> both;
            std::set_intersection(
                common.begin(), common.end(), word.candidates.begin(), word.candidates.end(), std::back_inserter(both));
            common = std::move(both);
        }
        // Each entry holds the keys related to all marked words up to this one, at this word's
        // end. For "oak hill road" with all three marked, the entry at 8 has the keys common to
        // "oak" and "hill".
        if (!common.empty())
            recorded.push_back({ word.end, make_vector_browser(common) });
    }

    auto single = fuzzy_search(key, exact_flags, false, strategy, false);
    if (recorded.empty())
        return single;
    if (single && !single->items().empty()) {
        // Entries are in order of end position, so the front one is the shortest match, not
        // necessarily the highest score. Its items go ahead of the word entry that ends at the
        // same place, or form an entry of their own if there is none.
        const Match_result_item& best = single->items().front();
        std::vector<Search_result_item> best_items;
        best.results->reset();
        Search_result_item item;
        while (best.results->next(item))
            best_items.push_back(item);
        bool replaced = false;
        for (auto& entry : recorded) {
            if (entry.end_position != best.end_position)
                continue;
            std::vector<Search_result_item> merged = best_items;
            entry.results->reset();
            while (entry.results->next(item))
                merged.push_back(item);
            entry.results = make_vector_browser(std::move(merged));
            replaced = true;
        }
        if (!replaced)
            recorded.push_back({ best.end_position, best.results });
    }
    return make_match_browser(std::move(recorded));
}

std::shared_ptr<Search_browser_range> Dictionary_impl::find_whole(std::u16string_view key, Search_strategy& strategy)
{
    Beam_search& beam = *beam_;
    beam.start(false);
    Transition_set t;
    const auto length = static_cast<std::uint32_t>(key.size());
    for (std::uint32_t pos = 0; pos < length && !beam.empty(); ++pos) {
        strategy.transitions(key, pos, t);
        beam.advance(t, strategy, key[pos], strategy.allowed_errors(pos));
    }
    // Arc 0 of a cursor that ends a key leads to the node holding the ids of that ending, so
    // longer keys with the same beginning stay out. If the beam ran empty, the result is an empty
    // browser, not null.
    std::vector<Id_range> ranges;
    const std::uint32_t a = strategy.allowed_errors(length);
    for (const Search_state& x : beam.states()) {
        if (x.errors <= a && tree_->ends_key(x.cursor)) {
            const std::uint32_t leaf = tree_->follow_arc(x.cursor, 0).node;
            ranges.push_back({ tree_->lo(leaf), tree_->hi(leaf) });
        }
    }
    return make_range_browser(std::move(ranges));
}

bool Dictionary_impl::key_text(std::uint32_t key_id, std::u16string_view& out)
{
    if (key_id >= key_count_)
        throw std::out_of_range("Key id is out of range");
    if (text_slots_.empty()) {
        text_slots_.resize(std::min(key_count_, max_text_slots));
        text_index_.assign(key_count_, -1);
    }
    // text_index_ maps a key id to its slot, or -1, and each slot remembers its key id. Both
    // directions must change together when a slot is reused, or an old id would return another
    // key's text.
    if (text_index_[key_id] >= 0) {
        out = text_slots_[text_index_[key_id]].text;
        return true;
    }
    try {
        descend_to(key_id);
    } catch (...) {
        // A descent that threw may leave the path half built; the next call then starts again from
        // the root.
        path_.clear();
        path_text_.clear();
        throw;
    }
    Text_slot& slot = text_slots_[text_next_];
    if (slot.key_id >= 0)
        text_index_[slot.key_id] = -1;
    slot.key_id = key_id;
    slot.text = path_text_;
    text_index_[key_id] = static_cast<std::int32_t>(text_next_);
    text_next_ = (text_next_ + 1) % text_slots_.size();
    out = slot.text;
    return true;
}

void Dictionary_impl::descend_to(std::uint32_t key_id)
{
    // Neighbouring ids share most of their path, so the walk backs up just to the deepest node
    // whose range holds the id. Going from "main" to "mail" drops one cursor, cuts the text to
    // "mai" and adds 'l'.
    while (path_.size() > 1 && !tree_->key_in_range(path_.back().node, key_id))
        path_.pop_back();
    if (path_.empty())
        path_.push_back(tree_->root_cursor());
    // The root has no character, so the text is always one shorter than the path.
    path_text_.resize(path_.size() - 1);
    // A key has fewer characters than the array has values; a longer descent
    // walks a loop of a broken tree.
    const std::size_t max_steps = tree_->value_count();
    Tree_cursor cursor = path_.back();
    if (!tree_->key_in_range(cursor.node, key_id))
        throw std::runtime_error("Invalid tree");
    while (path_.size() <= max_steps) {
        // With a single key left there is no child to choose: the walk follows arc 0 until the
        // label 0 that ends a key. Otherwise the child whose range holds the id is taken, and a
        // child with character 0 is the ending, which is not added to the path.
        if (tree_->is_single_key(cursor)) {
            const char16_t next = tree_->arc_label(cursor, 0);
            if (next == 0)
                return;
            cursor = tree_->follow_arc(cursor, 0);
        } else {
            Tree_cursor child;
            if (!tree_->child_holding(cursor, key_id, child))
                throw std::runtime_error("Invalid tree");
            if (tree_->cursor_char(child) == 0) {
                if (!tree_->is_single_key(child))
                    throw std::runtime_error("Invalid tree");
                return;
            }
            cursor = child;
        }
        path_.push_back(cursor);
        path_text_ += tree_->cursor_char(cursor);
    }
    throw std::runtime_error("Invalid tree");
}

} // namespace Vexa_runtimecore::Geocoding
