#include "projection/database/pe_geogtran_list.h"

#include "projection/core/pe_memory.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_database.h"
#include "projection/database/pe_extent.h"
#include "projection/database/pe_object_from_record.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_method.h"
#include "projection/objects/pe_projcs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr double unknown_accuracy = 999.0;

struct Candidate
{
    pe_geogtran* transformation = nullptr;
    double pieces[2 * PE_EXTENT_SIZE] = {};
    int piece_count = 0;
    double extent[PE_EXTENT_SIZE] = {};
    bool has_extent = false;
    int overlap = 1;
    int code = 0;
    double accuracy = unknown_accuracy;
    char from[PE_NAME_LEN] = "";
    char to[PE_NAME_LEN] = "";
};

struct Candidate_deleter
{
    void operator()(Candidate* candidate) const
    {
        pe_geogtran_free(candidate->transformation);
        delete candidate;
    }
};
using Candidate_ptr = std::unique_ptr<Candidate, Candidate_deleter>;

// The name of a system's geographic system; false for another kind.
bool geographic_name(const pe_object* cs, char* name)
{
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

pe_geogtran* build(const pe_factory_record* record)
{
    const char* text = record->definition;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    pe_geogtran* transformation = nullptr;
    if (*text != '\0')
        transformation = pe_geogtran_from_string_errext(text, nullptr);
    else if (record->definition[0] == '\0')
        transformation = reinterpret_cast<pe_geogtran*>(pe_object_from_record(record, PE_TYPE_GEOGTRAN, nullptr));
    if (transformation == nullptr)
        return nullptr;
    transformation->code = record->code;
    transformation->database_id = static_cast<std::int16_t>(record->database_id);
    transformation->status = static_cast<std::int16_t>(record->status);
    pe_str_copy_n(transformation->authority_name, record->authority_name, PE_NAME_LEN);
    pe_str_copy_n(transformation->authority_version, record->authority_version, PE_VERSION_LEN);
    return transformation;
}

bool method_accepts(const pe_geogtran* transformation)
{
    const pe_method* method = pe_geogtran_method(transformation);
    const int code = pe_method_code(method);
    if (code <= 0 || pe_methlist_entry_by_code(code) == nullptr)
        return true;
    return pe_method_valid(pe_geogtran_parameters(transformation), transformation->name, code, nullptr) != 0;
}

// The extent and accuracy of a transformation: the databases' metadata for
// its code, else its own.
void area_of_use(Candidate& candidate)
{
    const pe_metadata* own = pe_geogtran_metadata(candidate.transformation);
    if (candidate.code > 0) {
        const int key[2] = { PE_TYPE_GEOGTRAN, candidate.code };
        auto record = std::make_unique<pe_factory_record>();
        if (pe_database_find_record(0, nullptr, PE_TYPE_METADATA, PE_RECORD_OBJECT, key, PE_KEY_KIND_CODE, record.get())
            == 0) {
            std::memcpy(candidate.extent, record->body.extent, sizeof candidate.extent);
            candidate.has_extent = true;
            candidate.accuracy = record->body.accuracy;
            return;
        }
    }
    if (own != nullptr) {
        const double box[PE_EXTENT_SIZE] = { own->llon, own->slat, own->rlon, own->nlat, own->primem, own->factor };
        std::memcpy(candidate.extent, box, sizeof box);
        candidate.has_extent = true;
        candidate.accuracy = own->accuracy;
    }
}

bool names_fit(const Candidate& c, const char* first, const char* second, int steps)
{
    const auto touches = [&c](const char* name) {
        return name[0] != '\0' && (std::strcmp(name, c.from) == 0 || std::strcmp(name, c.to) == 0);
    };
    if (steps == 1)
        return (first[0] == '\0' || touches(first)) && (second[0] == '\0' || touches(second));
    return touches(first) || touches(second);
}

std::vector<Candidate_ptr> collect(const char* first, const char* second, int steps, const double* interest)
{
    std::vector<Candidate_ptr> candidates;
    const int databases = pe_database_ids(nullptr, 0);
    std::vector<int> ids(static_cast<std::size_t>(std::max(databases, 1)));
    pe_database_ids(ids.data(), databases);
    auto record = std::make_unique<pe_factory_record>();
    for (int d = 0; d < databases; ++d) {
        const int count = pe_database_count_geogtran(ids[static_cast<std::size_t>(d)]);
        for (int i = 0; i < count; ++i) {
            if (pe_database_read_geogtran(ids[static_cast<std::size_t>(d)], i, record.get()) != 0)
                continue;
            if ((record->status & (PE_STATUS_DEAD | PE_STATUS_CODECHANGE)) != 0)
                continue;
            Candidate_ptr candidate(new Candidate);
            candidate->transformation = build(record.get());
            if (candidate->transformation == nullptr || !method_accepts(candidate->transformation))
                continue;
            pe_geogcs* from = pe_geogtran_geogcs1(candidate->transformation);
            pe_geogcs* to = pe_geogtran_geogcs2(candidate->transformation);
            pe_str_copy_n(candidate->from, from != nullptr ? from->name : "", PE_NAME_LEN);
            pe_str_copy_n(candidate->to, to != nullptr ? to->name : "", PE_NAME_LEN);
            if (!names_fit(*candidate, first, second, steps))
                continue;
            candidate->code = record->code;
            area_of_use(*candidate);
            if (interest != nullptr) {
                candidate->overlap = pe_extent_intersect(
                    interest, candidate->has_extent ? candidate->extent : nullptr, candidate->pieces);
                if (candidate->overlap == 0)
                    continue;
                candidate->piece_count = candidate->overlap == 2 ? 2 : candidate->overlap == 1 ? 0 : 1;
            }
            candidates.push_back(std::move(candidate));
        }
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

double shared_area(const Candidate& c, const Candidate& d)
{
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

bool same_name(const char* a, const char* b)
{
    return pe_name_compare_loose(a, b, -1) == 0;
}

void add_two_step(std::vector<Path>& paths, const std::vector<Candidate_ptr>& candidates, const Candidate& c,
    int c_direction, const char* middle, const char* last)
{
    for (const Candidate_ptr& other : candidates) {
        const Candidate& d = *other;
        if (&d == &c)
            continue;
        int direction = -1;
        if (same_name(d.from, middle) && same_name(d.to, last))
            direction = 0;
        else if (same_name(d.from, last) && same_name(d.to, middle))
            direction = 1;
        if (direction < 0)
            continue;
        if (c.has_extent && d.has_extent && pe_extent_intersect(c.extent, d.extent, nullptr) == 0)
            continue;
        Path path {};
        path.steps[0] = { &c, c_direction };
        path.steps[1] = { &d, direction };
        path.count = 2;
        path.overlap = c.overlap == 1 || d.overlap == 1 ? 1 : std::min(c.overlap, d.overlap);
        path.area = shared_area(c, d);
        path.accuracy = c.accuracy + d.accuracy;
        paths.push_back(path);
    }
}

std::vector<Path> build_paths(const std::vector<Candidate_ptr>& candidates, const char* first, const char* second)
{
    const int steps = first[0] != '\0' && second[0] != '\0' ? 2 : 1;
    std::vector<Path> paths;
    for (const Candidate_ptr& pointer : candidates) {
        const Candidate& c = *pointer;
        const bool reverse = first[0] != '\0' && !same_name(first, c.from);
        if (reverse && !same_name(first, c.to))
            continue;
        const char* end = reverse ? c.from : c.to;
        const int direction = reverse ? 1 : 0;
        if (second[0] == '\0' || same_name(second, end)) {
            Path path {};
            path.steps[0] = { &c, direction };
            path.count = 1;
            path.overlap = c.overlap;
            path.area = pieces_area(c);
            path.accuracy = c.accuracy;
            paths.push_back(path);
        } else if (steps == 2) {
            add_two_step(paths, candidates, c, direction, end, second);
        }
    }
    return paths;
}

bool near_equal(double a, double b)
{
    return std::fabs(a - b) <= PE_EPS;
}

int rank(const void* left, const void* right)
{
    const auto* a = static_cast<const pe_geogtran_path*>(left);
    const auto* b = static_cast<const pe_geogtran_path*>(right);
    const int a_overlap = a->overlap == 1 ? 10 : a->overlap;
    const int b_overlap = b->overlap == 1 ? 10 : b->overlap;
    if (a_overlap != b_overlap)
        return a_overlap > b_overlap ? -1 : 1;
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
    const int wanted = count != nullptr ? *count : 0;
    if (count != nullptr)
        *count = 0;
    char first[PE_NAME_LEN];
    char second[PE_NAME_LEN];
    if (!geographic_name(cs1, first) || !geographic_name(cs2, second))
        return nullptr;
    if (first[0] != '\0' && second[0] != '\0' && same_name(first, second))
        return nullptr;

    // The area of interest: the given area within both systems' areas.
    double extent1[PE_EXTENT_SIZE];
    double extent2[PE_EXTENT_SIZE];
    double systems[PE_EXTENT_SIZE];
    double interest[PE_EXTENT_SIZE];
    const bool has1 = pe_coordsys_extent(extent1, cs1);
    const bool has2 = pe_coordsys_extent(extent2, cs2);
    const bool has_systems = pe_extent_intersect_one(has1 ? extent1 : nullptr, has2 ? extent2 : nullptr, systems);
    const double* given = area != nullptr && !pe_extent_is_empty(area) ? area : nullptr;
    const bool has_interest = pe_extent_intersect_one(given, has_systems ? systems : nullptr, interest);

    const int steps = first[0] != '\0' && second[0] != '\0' ? 2 : 1;
    const std::vector<Candidate_ptr> candidates = collect(first, second, steps, has_interest ? interest : nullptr);
    const std::vector<Path> paths = build_paths(candidates, first, second);
    if (paths.empty())
        return nullptr;

    const double interest_area = has_interest ? pe_extent_area(interest) : 0.0;
    auto* list = static_cast<pe_geogtran_path*>(pe_allocate((paths.size() + 1) * sizeof(pe_geogtran_path)));
    if (list == nullptr)
        return nullptr;
    int made = 0;
    for (const Path& path : paths) {
        pe_geogtran_path& entry = list[made];
        entry.steps = path.count;
        entry.overlap = path.overlap;
        entry.coverage = interest_area > 0.0 ? path.area / (0.01 * interest_area) : path.area;
        entry.accuracy = path.accuracy;
        entry.step = static_cast<pe_geogtran_step*>(
            pe_allocate(static_cast<std::size_t>(path.count) * sizeof(pe_geogtran_step)));
        if (entry.step == nullptr)
            continue;
        bool copied = true;
        for (int i = 0; i < path.count; ++i) {
            entry.step[i].transformation = pe_geogtran_clone(path.steps[i].candidate->transformation);
            entry.step[i].direction = path.steps[i].direction;
            copied = copied && entry.step[i].transformation != nullptr;
        }
        if (!copied) {
            free_steps(entry);
            continue;
        }
        ++made;
    }
    std::qsort(list, static_cast<std::size_t>(made), sizeof(pe_geogtran_path), rank);
    if (wanted > 0 && made > wanted) {
        for (int i = wanted; i < made; ++i)
            free_steps(list[i]);
        made = wanted;
    }
    list[made] = {};
    if (count != nullptr)
        *count = made;
    if (made == 0) {
        pe_deallocate(list);
        return nullptr;
    }
    return list;
}

void pe_geogtran_list_free(pe_geogtran_path* list)
{
    if (list == nullptr)
        return;
    for (pe_geogtran_path* entry = list; entry->steps != 0; ++entry)
        free_steps(*entry);
    pe_deallocate(list);
}
