#pragma once

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

// Sorts items ascending by key where they already fall into at most
// max_runs runs that each rise or fall by key (as the boxes of an
// outline's segments do, taken in order along it): the falling runs are
// turned round and the runs merged, a few passes of comparisons where a
// bucket sort would count, move and sort every bucket. Equal keys come out
// in no particular order. Returns false, with the items untouched, where
// there are more runs or a key is NaN.
template <class T, class Key>
bool sort_monotone_runs(T* items, int count, const Key& key, int max_runs)
{
    constexpr int most_runs = 16;
    if (max_runs > most_runs)
        max_runs = most_runs;
    int bounds[most_runs + 1];
    bool falling[most_runs];
    int runs = 0;
    int i = 0;
    while (i < count) {
        if (runs == max_runs)
            return false;
        double previous = key(items[i]);
        if (previous != previous)
            return false;
        int j = i + 1;
        bool falls = false;
        if (j < count) {
            const double k = key(items[j]);
            falls = k < previous;
        }
        for (; j < count; ++j) {
            const double k = key(items[j]);
            if (k != k)
                return false;
            if (falls ? k > previous : k < previous)
                break;
            previous = k;
        }
        bounds[runs] = i;
        falling[runs] = falls;
        ++runs;
        i = j;
    }
    bounds[runs] = count;
    const auto less = [&](const T& a, const T& b) { return key(a) < key(b); };
    for (int r = 0; r < runs; ++r)
        if (falling[r])
            std::reverse(items + bounds[r], items + bounds[r + 1]);
    // Neighbouring runs merged pairwise, pass after pass.
    while (runs > 1) {
        int merged = 0;
        for (int r = 0; r < runs; r += 2) {
            if (r + 1 < runs)
                std::inplace_merge(items + bounds[r], items + bounds[r + 1], items + bounds[r + 2], less);
            bounds[merged++] = bounds[r];
        }
        bounds[merged] = count;
        runs = merged;
    }
    return true;
}

} // namespace Vexa_runtimecore::Geometry
