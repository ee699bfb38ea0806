#pragma once

#include <cfloat>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Candidate;

// The candidates of a request or of one named search, with their best score
// and the count of perfect ones (score exactly 1).
class Parser_results_array
{
public:
    // What the best score reads before any candidate is taken.
    static constexpr double no_best_score = DBL_MIN;

    explicit Parser_results_array(bool rank_ascending = false)
        : rank_ascending_(rank_ascending)
    { }

    // Best-only: a candidate above the best empties the list first, one
    // below it is refused. Otherwise one below the best is refused only when
    // the list is over capacity. The first candidate taken always sets the
    // best score, so candidates scoring at or below zero are kept and ordered
    // rather than compared with a best no real score reaches.
    bool add(std::shared_ptr<Candidate> candidate, bool best_only, bool over_capacity);
    // Orders the list by the candidate ordering (a stable sort) and drops
    // each candidate that duplicates the one before it (same location; with
    // `compare_texts` also the same match address).
    void finish(bool compare_texts);
    // Empty again: best score back to no_best_score, no perfect candidate.
    void clear();
    // Whether a named search may stop matching after taking a candidate of
    // `last_score`: in best mode once a candidate below 1 comes after more
    // than one perfect one; otherwise once the list holds `max_perfect`
    // perfect candidates and `max_candidates` in all.
    bool has_enough(bool best_mode, double last_score, std::uint32_t max_perfect, std::size_t max_candidates) const;
    // Appends without any test, keeping the best score and perfect count.
    void append(std::shared_ptr<Candidate> candidate);

    const std::vector<std::shared_ptr<Candidate>>& candidates() const { return candidates_; }
    std::size_t size() const { return candidates_.size(); }
    bool empty() const { return candidates_.empty(); }
    std::uint32_t perfect_count() const { return perfect_count_; }
    double best_score() const { return best_score_; }
    bool rank_ascending() const { return rank_ascending_; }

private:
    void count_in(double score);

    std::vector<std::shared_ptr<Candidate>> candidates_;
    std::uint32_t perfect_count_ = 0;
    double best_score_ = no_best_score;
    bool has_best_ = false;
    bool rank_ascending_ = false;
};

} // namespace Vexa_runtimecore::Geocoding
