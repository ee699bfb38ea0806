/*
 * Collects candidates while keeping the best score and the perfect count in step with what is
 * taken; a refused candidate changes neither. finish is meant for the end, when it orders the
 * list, removes neighbouring duplicates and counts the perfect ones again.
 */
#include "geocoding/parser/Parser_results_array.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/data/candidate_ordering.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

void Parser_results_array::clear()
{
    candidates_.clear();
    perfect_count_ = 0;
    best_score_ = no_best_score;
    has_best_ = false;
}

void Parser_results_array::count_in(double score)
{
    // A first score of -5 must become the best, which a plain maximum with the tiny positive start
    // value would prevent.
    best_score_ = has_best_ ? std::max(best_score_, score) : score;
    has_best_ = true;
    if (score == 1.0)
        ++perfect_count_;
}

bool Parser_results_array::add(std::shared_ptr<Candidate> candidate, bool best_only, bool over_capacity)
{
    const double score = candidate->get_score();
    if (best_only) {
        // clear also resets has_best_, so the next test passes. With a best of 0.8, a 0.9 empties
        // the list and enters, another 0.9 joins it, and a later 0.8 is refused.
        if (has_best_ && score > best_score_)
            clear();
        if (has_best_ && score < best_score_)
            return false;
    } else if (over_capacity && has_best_ && score < best_score_) {
        return false;
    }
    count_in(score);
    candidates_.push_back(std::move(candidate));
    return true;
}

void Parser_results_array::append(std::shared_ptr<Candidate> candidate)
{
    count_in(candidate->get_score());
    candidates_.push_back(std::move(candidate));
}

bool Parser_results_array::has_enough(
    bool best_mode, double last_score, std::uint32_t max_perfect, std::size_t max_candidates) const
{
    if (best_mode)
        return last_score < 1.0 && perfect_count_ > 1;
    // With limits of 20 and 200, 25 perfect among 150 candidates is not enough.
    return perfect_count_ >= max_perfect && candidates_.size() >= max_candidates;
}

void Parser_results_array::finish(bool compare_texts)
{
    const bool ascending = rank_ascending_;
    std::stable_sort(candidates_.begin(), candidates_.end(),
        [ascending](const std::shared_ptr<Candidate>& a, const std::shared_ptr<Candidate>& b) {
            return compare_candidates(a, b, ascending);
        });
    // unique compares neighbours only, so the sort must come first; the first of a run stays.
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end(),
                          [compare_texts](const std::shared_ptr<Candidate>& a, const std::shared_ptr<Candidate>& b) {
                              return same_candidates(a, b, compare_texts);
                          }),
        candidates_.end());
    perfect_count_ = static_cast<std::uint32_t>(std::count_if(candidates_.begin(), candidates_.end(),
        [](const std::shared_ptr<Candidate>& c) { return c->get_score() == 1.0; }));
}

} // namespace Vexa_runtimecore::Geocoding
