/*
 * Reorders the lists of Feature_parts so that geometries differing only in ring start, direction
 * or part order become alike, then compares them position by position. The constructor normalizes
 * each ring or path before it sorts holes and parts, because the sort compares the normalized
 * lists. Ordering is exact and uses x and y alone; z and the tolerance matter only in matches.
 */
#include "geometry/support/Normal_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using Vertex = Feature_parts::Vertex;
using Vertex_list = Feature_parts::Vertex_list;
using Part = std::vector<Vertex_list>;

int compare(const Vertex& a, const Vertex& b)
{
    if (a.x != b.x)
        return a.x < b.x ? -1 : 1;
    if (a.y != b.y)
        return a.y < b.y ? -1 : 1;
    return 0;
}

// Sizes are compared first, so a list of three vertices sorts before any list of four, and the
// loop can index both lists with one counter.
int compare(const Vertex_list& a, const Vertex_list& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (const int c = compare(a[i], b[i]))
            return c;
    return 0;
}

int compare(const Part& a, const Part& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (const int c = compare(a[i], b[i]))
            return c;
    return 0;
}

// The shoelace sum over a list whose last vertex repeats its first. For (0 0, 1 0, 1 1, 0 0) it is
// 0 + 1 + 0 = 1, hence counter-clockwise; a ring without area gives false.
bool is_counter_clockwise(const Vertex_list& closed)
{
    double twice_area = 0.0;
    for (std::size_t i = 0; i + 1 < closed.size(); ++i)
        twice_area += closed[i].x * closed[i + 1].y - closed[i + 1].x * closed[i].y;
    return twice_area > 0;
}

// The closing vertex stays last; the ring turns the asked way when it
// encloses an area.
void normalize_ring(Vertex_list& closed, bool clockwise)
{
    if (closed.empty())
        return;
    // The repeated vertex has to go before the rotation, which would otherwise carry it into the
    // middle of the ring. It is added again from the new start.
    closed.pop_back();
    const auto least = std::min_element(
        closed.begin(), closed.end(), [](const Vertex& a, const Vertex& b) { return compare(a, b) < 0; });
    std::rotate(closed.begin(), least, closed.end());
    closed.push_back(closed.front());
    // Equal flags mean that the ring turns the wrong way. Reversing keeps the least vertex at both
    // ends, so no second rotation is needed. A list such as A B A has fewer than four entries and
    // encloses nothing.
    if (closed.size() >= 4 && is_counter_clockwise(closed) == clockwise)
        std::reverse(closed.begin(), closed.end());
}

void normalize_path(Vertex_list& path)
{
    if (path.empty())
        return;
    if (path.size() > 1 && compare(path.front(), path.back()) == 0) {
        normalize_ring(path, true);
        return;
    }
    // Ends that meet have already gone to normalize_ring, so the first pair decides: (10 0, 5 0, 0
    // 0) has the greater end in front and is reversed. A single vertex never enters the loop.
    for (std::size_t i = 0, j = path.size() - 1; i < j; ++i, --j)
        if (const int c = compare(path[i], path[j])) {
            if (c > 0)
                std::reverse(path.begin(), path.end());
            return;
        }
}

std::string ordinate_text(double value)
{
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so a message shows even differences close to the tolerance.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

bool within(double a, double b, double tolerance)
{
    // The first test lets equal infinities match, whose difference is NaN. Two NaN values match as
    // missing z; a single NaN fails all three tests.
    return a == b || (std::isnan(a) && std::isnan(b)) || std::abs(a - b) <= tolerance;
}

} // namespace

Normal_form::Normal_form(const Vexa_runtimecore::Geometry::Geometry& g)
    : parts_(Feature_parts::of(g))
{
    for (Part& part : parts_.parts) {
        if (parts_.kind == Feature_parts::Kind::areas) {
            for (std::size_t r = 0; r < part.size(); ++r)
                normalize_ring(part[r], r == 0);
            // The exterior ring keeps its place at the front, and only the holes behind it are
            // sorted. Every part holds at least one ring, so begin() + 1 is valid.
            std::sort(part.begin() + 1, part.end(),
                [](const Vertex_list& a, const Vertex_list& b) { return compare(a, b) < 0; });
        } else {
            normalize_path(part[0]);
        }
    }
    std::sort(
        parts_.parts.begin(), parts_.parts.end(), [](const Part& a, const Part& b) { return compare(a, b) < 0; });
}

bool Normal_form::matches(const Normal_form& expected, double relative_tolerance, std::string& why) const
{
    static const char* const kind_names[] = { "a point", "a multipoint", "lines", "areas" };
    const Feature_parts& a = parts_;
    const Feature_parts& e = expected.parts_;
    if (a.kind != e.kind) {
        why = std::string(kind_names[int(a.kind)]) + " where " + kind_names[int(e.kind)] + " was expected";
        return false;
    }
    if (e.has_z && !a.has_z) {
        why = "no z where z was expected";
        return false;
    }
    // One scale serves all coordinates of both geometries, so a value near zero is allowed the
    // same absolute error as the largest one.
    double xy_scale = 0.0;
    double z_scale = 0.0;
    for (const Feature_parts* f : { &a, &e })
        for (const Part& part : f->parts)
            for (const Vertex_list& list : part)
                for (const Vertex& v : list) {
                    xy_scale = std::max({ xy_scale, std::abs(v.x), std::abs(v.y) });
                    if (e.has_z && !std::isnan(v.z))
                        z_scale = std::max(z_scale, std::abs(v.z));
                }
    const double xy_tolerance = relative_tolerance * xy_scale;
    const double z_tolerance = relative_tolerance * z_scale;
    if (a.parts.size() != e.parts.size()) {
        why = std::to_string(a.parts.size()) + " parts where " + std::to_string(e.parts.size()) + " were expected";
        return false;
    }
    for (std::size_t p = 0; p < a.parts.size(); ++p) {
        const std::string part_name = "part " + std::to_string(p + 1);
        if (a.parts[p].size() != e.parts[p].size()) {
            // Only areas can differ here, since the other kinds have one list per part. The
            // exterior ring is taken off the count to give the number of holes.
            why = part_name + ": " + std::to_string(a.parts[p].size() - 1) + " holes where "
                + std::to_string(e.parts[p].size() - 1) + " were expected";
            return false;
        }
        for (std::size_t r = 0; r < a.parts[p].size(); ++r) {
            const Vertex_list& av = a.parts[p][r];
            const Vertex_list& ev = e.parts[p][r];
            const std::string list_name = part_name + (r == 0 ? "" : ", hole " + std::to_string(r));
            if (av.size() != ev.size()) {
                why = list_name + ": " + std::to_string(av.size()) + " vertices where " + std::to_string(ev.size())
                    + " were expected";
                return false;
            }
            for (std::size_t i = 0; i < av.size(); ++i) {
                const bool same = within(av[i].x, ev[i].x, xy_tolerance) && within(av[i].y, ev[i].y, xy_tolerance)
                    && (!e.has_z || within(av[i].z, ev[i].z, z_tolerance));
                if (!same) {
                    why = list_name + ", vertex " + std::to_string(i + 1) + ": (" + ordinate_text(av[i].x) + " "
                        + ordinate_text(av[i].y) + (e.has_z ? " " + ordinate_text(av[i].z) : "") + ") where ("
                        + ordinate_text(ev[i].x) + " " + ordinate_text(ev[i].y)
                        + (e.has_z ? " " + ordinate_text(ev[i].z) : "") + ") was expected";
                    return false;
                }
            }
        }
    }
    return true;
}
