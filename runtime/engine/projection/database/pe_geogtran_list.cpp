/*
 * Lists the one-step and two-step transformation paths between two coordinate systems, ranked by
 * how well they suit an area. pe_geogtran_list_for_area reduces the systems to geographic names,
 * narrows the area of interest and takes the routes between the names from the shared cache. meet
 * measures each candidate against that area, build_paths drops routes with a step outside it, and
 * rank orders the rest. Until then the entries borrow the cache's transformations under its lock;
 * the returned ones hold copies, which pe_geogtran_list_free releases.
 */
#include "projection/database/pe_geogtran_list.h"

#include "projection/core/pe_memory.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_extent.h"
#include "projection/database/pe_geogtran_candidates.h"
#include "projection/database/pe_geogtran_routes.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_geogtran_copy.h"
#include "projection/objects/pe_projcs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A candidate as one request sees it: where it overlaps the area of
// interest.
struct Candidate
{
    const pe_geogtran_candidate* source;
    double pieces[2 * PE_EXTENT_SIZE] = {};
    // Follows from overlap: code 2 gives two pieces, 3 or more gives one, 0 and 1 give none. An
    // overlap of 1 stands when there is no area of interest to compare with.
    int piece_count = 0;
    int overlap = 1;
};

// The name of a system's geographic system; false for another kind.
bool geographic_name(const pe_object* cs, char* name)
{
    // A null system succeeds with an empty name, which the routes take as "no system given". A
    // projected system answers with the name of the geographic system under it, and fails if it
    // has none. The buffer must hold PE_NAME_LEN characters.
    name[0] = '\0';
    if (cs == nullptr)
        return true;
    if (pe_object_is(cs, PE_TYPE_GEOGCS)) {
        pe_str_copy_n(name, cs->name, PE_NAME_LEN);
        return true;
    }
    if (pe_object_is(cs, PE_TYPE_PROJCS)) {
        const pe_geogcs* geogcs = pe_projcs_geogcs(reinterpret_cast<const pe_projcs*>(cs));
        if (geogcs == nullptr)
            return false;
        pe_str_copy_n(name, geogcs->name, PE_NAME_LEN);
        return true;
    }
    return false;
}

// The routes' candidates with their overlaps of the area of interest (0:
// outside it).
std::vector<Candidate> meet(const pe_geogtran_routes& routes, const double* interest)
{
    std::vector<Candidate> candidates;
    candidates.reserve(routes.candidates.size());
    for (const pe_geogtran_candidate* source : routes.candidates) {
        Candidate candidate { source };
        if (interest != nullptr) {
            candidate.overlap
                = pe_extent_intersect(interest, source->has_extent ? source->extent : nullptr, candidate.pieces);
            candidate.piece_count = candidate.overlap == 2 ? 2 : candidate.overlap >= 3 ? 1 : 0;
        }
        // Candidates outside the area are kept with overlap 0 instead of being skipped: routes
        // refer to candidates by index, so this vector must match routes.candidates position by
        // position.
        candidates.push_back(candidate);
    }
    return candidates;
}

double pieces_area(const Candidate& c)
{
    double area = 0.0;
    for (int i = 0; i < c.piece_count; ++i)
        area += pe_extent_area(c.pieces + PE_EXTENT_SIZE * i);
    return area;
}

// Compares each piece of one candidate with each piece of the other and adds up what they share.
// With two pieces against one, two intersections are summed, and each of them may itself come back
// in two parts.
double shared_area(const Candidate& c, const Candidate& d)
{
    // An overlap of 1 carries no pieces, so there is nothing to measure and the area is 0.
    if (c.overlap == 1 || d.overlap == 1)
        return 0.0;
    double area = 0.0;
    for (int i = 0; i < c.piece_count; ++i) {
        for (int j = 0; j < d.piece_count; ++j) {
            double pieces[2 * PE_EXTENT_SIZE];
            const int code = pe_extent_intersect(c.pieces + PE_EXTENT_SIZE * i, d.pieces + PE_EXTENT_SIZE * j, pieces);
            const int count = code == 2 ? 2 : code >= 3 ? 1 : 0;
            for (int k = 0; k < count; ++k)
                area += pe_extent_area(pieces + PE_EXTENT_SIZE * k);
        }
    }
    return area;
}

struct Path_step
{
    // Points into the vector meet returned, which must therefore outlive the paths and not grow
    // while they are in use.
    const Candidate* candidate;
    int direction;
};

struct Path
{
    Path_step steps[2];
    int count;
    int overlap;
    double area;
    double accuracy;
};

// The routes whose every step meets the area of interest.
std::vector<Path> build_paths(const pe_geogtran_routes& routes, const std::vector<Candidate>& candidates)
{
    std::vector<Path> paths;
    for (const pe_geogtran_route& route : routes.routes) {
        const Candidate& c = candidates[static_cast<std::size_t>(route.first)];
        if (c.overlap == 0)
            continue;
        Path path {};
        path.steps[0] = { &c, route.first_direction };
        // A negative second index marks a route of a single step.
        if (route.second < 0) {
            path.count = 1;
            path.overlap = c.overlap;
            path.area = pieces_area(c);
            path.accuracy = c.source->accuracy;
        } else {
            const Candidate& d = candidates[static_cast<std::size_t>(route.second)];
            if (d.overlap == 0)
                continue;
            path.steps[1] = { &d, route.second_direction };
            path.count = 2;
            // An overlap of 1 in either step makes the whole path 1; otherwise the lower code
            // counts, so 2 with 3 gives 2.
            path.overlap = c.overlap == 1 || d.overlap == 1 ? 1 : std::min(c.overlap, d.overlap);
            path.area = shared_area(c, d);
            // The accuracies of the steps add up: 5 and 10 give 15, and a step left at the default
            // 999 pushes the path far down among otherwise equal ones.
            path.accuracy = c.source->accuracy + d.source->accuracy;
        }
        paths.push_back(path);
    }
    return paths;
}

bool near_equal(double a, double b)
{
    return std::fabs(a - b) <= PE_EPS;
}

// Order for qsort, best first: higher overlap, higher coverage, smaller accuracy value, fewer
// steps, then lower codes so that ties do not depend on the sort. It reads step[0].transformation,
// so each sorted entry needs its steps filled in.
int rank(const void* left, const void* right)
{
    const auto* a = static_cast<const pe_geogtran_path*>(left);
    const auto* b = static_cast<const pe_geogtran_path*>(right);
    // An overlap of 1 ranks as 10, ahead of 2 and 3.
    const int a_overlap = a->overlap == 1 ? 10 : a->overlap;
    const int b_overlap = b->overlap == 1 ? 10 : b->overlap;
    if (a_overlap != b_overlap)
        return a_overlap > b_overlap ? -1 : 1;
    // A coverage of exactly 0, which a path without pieces has, ranks as 100 percent.
    const double a_coverage = a->coverage == 0.0 ? 100.0 : a->coverage;
    const double b_coverage = b->coverage == 0.0 ? 100.0 : b->coverage;
    if (!near_equal(a_coverage, b_coverage))
        return a_coverage > b_coverage ? -1 : 1;
    if (!near_equal(a->accuracy, b->accuracy))
        return a->accuracy < b->accuracy ? -1 : 1;
    if (a->steps != b->steps)
        return a->steps < b->steps ? -1 : 1;
    const int a_code = a->step[0].transformation->code;
    const int b_code = b->step[0].transformation->code;
    if (a_code != b_code)
        return a_code < b_code ? -1 : 1;
    if (a->steps == 2 && b->steps == 2) {
        const int a_second = a->step[1].transformation->code;
        const int b_second = b->step[1].transformation->code;
        if (a_second != b_second)
            return a_second < b_second ? -1 : 1;
    }
    return 0;
}

// For entries that hold copies only. On an entry still borrowing from the cache it would free the
// cache's own transformations.
void free_steps(pe_geogtran_path& path)
{
    if (path.step == nullptr)
        return;
    for (int i = 0; i < path.steps; ++i)
        pe_geogtran_free(path.step[i].transformation);
    pe_deallocate(path.step);
    path.step = nullptr;
}

} // namespace

pe_geogtran_path* pe_geogtran_list_for_area(const pe_object* cs1, const pe_object* cs2, const double* area, int* count)
{
    // count works both ways: on entry the number of paths wanted, where 0, less or a null pointer
    // means all of them, and on return the number given. It is zeroed at once so that the early
    // null returns report 0.
    const int wanted = count != nullptr ? *count : 0;
    if (count != nullptr)
        *count = 0;
    char first[PE_NAME_LEN];
    char second[PE_NAME_LEN];
    if (!geographic_name(cs1, first) || !geographic_name(cs2, second))
        return nullptr;
    // Systems whose geographic names are loosely equal need no transformation, so there is no
    // list. An empty name skips this test.
    if (first[0] != '\0' && second[0] != '\0' && pe_name_compare_loose(first, second, -1) == 0)
        return nullptr;

    // The area of interest: the given area within both systems' areas.
    double extent1[PE_EXTENT_SIZE];
    double extent2[PE_EXTENT_SIZE];
    double systems[PE_EXTENT_SIZE];
    double interest[PE_EXTENT_SIZE];
    const bool has1 = pe_coordsys_extent(extent1, cs1);
    const bool has2 = pe_coordsys_extent(extent2, cs2);
    const bool has_systems = pe_extent_intersect_one(has1 ? extent1 : nullptr, has2 ? extent2 : nullptr, systems);
    // An empty area is treated as if none had been given.
    const double* given = area != nullptr && !pe_extent_is_empty(area) ? area : nullptr;
    const bool has_interest = pe_extent_intersect_one(given, has_systems ? systems : nullptr, interest);

    // The cache's candidates are used, and copied into the list, under its
    // lock.
    pe_geogtran_candidates& cache = pe_geogtran_candidates::shared();
    const std::unique_lock<std::mutex> guard = cache.lock();
    const pe_geogtran_routes& routes = cache.routes(first, second);
    const std::vector<Candidate> candidates = meet(routes, has_interest ? interest : nullptr);
    const std::vector<Path> paths = build_paths(routes, candidates);
    if (paths.empty())
        return nullptr;

    const double interest_area = has_interest ? pe_extent_area(interest) : 0.0;
    // One entry more than there are paths, for the closing entry that ends the list.
    auto* list = static_cast<pe_geogtran_path*>(pe_allocate((paths.size() + 1) * sizeof(pe_geogtran_path)));
    if (list == nullptr)
        return nullptr;
    // The paths are ranked on the cache's transformations (a copy's code is
    // its source's) and only those given are copied, so a short list copies
    // only what it returns; a path whose copy fails is left out as if it had
    // never been ranked.
    int made = 0;
    for (const Path& path : paths) {
        pe_geogtran_path& entry = list[made];
        entry.steps = path.count;
        entry.overlap = path.overlap;
        // Coverage is a percentage of the area of interest: 25 shared out of 50 gives 25 / 0.5 =
        // 50. Without a positive interest area the path's plain area is stored.
        entry.coverage = interest_area > 0.0 ? path.area / (0.01 * interest_area) : path.area;
        entry.accuracy = path.accuracy;
        entry.step = static_cast<pe_geogtran_step*>(
            pe_allocate(static_cast<std::size_t>(path.count) * sizeof(pe_geogtran_step)));
        // The slot is not counted, so the next path reuses it and rank does not meet an entry
        // without steps.
        if (entry.step == nullptr)
            continue;
        for (int i = 0; i < path.count; ++i)
            entry.step[i] = { path.steps[i].candidate->source->transformation, path.steps[i].direction };
        ++made;
    }
    std::qsort(list, static_cast<std::size_t>(made), sizeof(pe_geogtran_path), rank);
    int kept = 0;
    for (int at = 0; at < made; ++at) {
        pe_geogtran_path& entry = list[at];
        if (wanted > 0 && kept == wanted) {
            // This entry still borrows its transformations, so just the step array is released.
            // With five paths and two wanted, entries 0 and 1 are copied and the arrays of 2 to 4
            // go here.
            pe_deallocate(entry.step);
            continue;
        }
        bool copied = true;
        // The loop runs on after a failed copy so that each borrowed pointer is overwritten;
        // free_steps then meets copies or nulls, not the cache's objects.
        for (int i = 0; i < entry.steps; ++i) {
            entry.step[i].transformation = pe_geogtran_copy(entry.step[i].transformation);
            copied = copied && entry.step[i].transformation != nullptr;
        }
        if (!copied) {
            free_steps(entry);
            continue;
        }
        // kept does not pass at, so entries move down or stay: if the copy of entry 1 fails, entry
        // 2 takes its slot and the ranking order holds.
        list[kept++] = entry;
    }
    made = kept;
    // The zeroed entry has 0 steps, which is where pe_geogtran_list_free stops. It also covers a
    // slot whose entry was moved down or released.
    list[made] = {};
    if (count != nullptr)
        *count = made;
    if (made == 0) {
        pe_deallocate(list);
        return nullptr;
    }
    return list;
}

// Walks to the entry with 0 steps, so a caller must leave that entry and the step counts as they
// were given. Null is accepted.
void pe_geogtran_list_free(pe_geogtran_path* list)
{
    if (list == nullptr)
        return;
    for (pe_geogtran_path* entry = list; entry->steps != 0; ++entry)
        free_steps(*entry);
    pe_deallocate(list);
}
