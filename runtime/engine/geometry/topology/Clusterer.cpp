#include "geometry/topology/Clusterer.h"

#include "geometry/index/Bucket_sort.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Index_hash_table.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// The cluster user index of a vertex some other vertex absorbed.
constexpr int merged_marker = -2;

// A vertex's position and its place in the walk over the shape.
struct Walk_position
{
    Point_2D xy;
    int walk;
};

// The index of the cell a grid coordinate falls in, truncated toward zero.
// Kept far inside 64 bits, so that the neighbour one cell on is still a
// number, and 0 for a coordinate that is not a number: a position that is no
// number lies within no tolerance of anything.
std::int64_t cell_index(double u)
{
    constexpr double bound = 4611686018427387904.0; // 2^62
    if (!(u > -bound))
        return u != u ? 0 : -std::int64_t(bound);
    if (!(u < bound))
        return std::int64_t(bound);
    return std::int64_t(u);
}

// Whether an offset lies within the tolerance. Squares of a tolerance beyond
// 1e154 overflow, and every offset would then seem within it: such a
// tolerance is compared at a scale of 2^-512, where its square and those of
// the offsets that matter are finite.
bool within(const Point_2D& d, double tolerance, double tolerance_sq)
{
    if (std::isinf(tolerance_sq) && std::isfinite(tolerance)) {
        constexpr double scale = 0x1p-512;
        const Point_2D s { d.x * scale, d.y * scale };
        const double t = tolerance * scale;
        return s.x * s.x + s.y * s.y <= t * t;
    }
    return d.x * d.x + d.y * d.y <= tolerance_sq;
}

// The weighted mean of two coordinates. Where the weighted sum of two finite
// ones overflows, it is taken at a scale of 2^-64, which leaves the mean of
// such large values as it is.
double weighted_mean(double a, double wa, double b, double wb)
{
    if (a == b)
        return a;
    const double mean = (b * wb + a * wa) / (wb + wa);
    if (std::isfinite(mean) || !std::isfinite(a) || !std::isfinite(b))
        return mean;
    constexpr double scale = 0x1p-64;
    return ((b * scale) * wb + (a * scale) * wa) / (wb + wa) / scale;
}

} // namespace

class Clusterer::Cluster_hash_function : public Index_hash_table::Hash_function
{
public:
    Cluster_hash_function(const Edit_shape& shape, double tolerance)
        : shape_(shape)
        , tolerance_(tolerance)
        , tolerance_sq_(tolerance * tolerance)
    { }

    // The clusterer never looks up by key.
    int get_hash(int /*key*/) const override { return 0; }
    bool equals(int /*vertex_1*/, int /*vertex_2*/) const override { return false; }
    bool match(const Point_2D& point, int vertex) const override
    {
        const Point_2D d = shape_.get_xy(vertex) - point;
        return within(d, tolerance_, tolerance_sq_);
    }

private:
    const Edit_shape& shape_;
    double tolerance_;
    double tolerance_sq_;
};

int Clusterer::hash_of_cell(std::int64_t i, std::int64_t j)
{
    const std::uint32_t a = (std::uint32_t(i) + 22193460u) & 0x7FFFFFFFu;
    const std::uint32_t b = (a >> 2) + (a << 6);
    return int((b + std::uint32_t(j) + 529145581u) & 0x7FFFFFFFu);
}

bool Clusterer::execute(Edit_shape& shape, double tolerance, std::vector<int>* sorted_vertices)
{
    if (sorted_vertices)
        sorted_vertices->clear();
    if (shape.get_total_point_count() == 0)
        return false;
    if (settle_coincident_only(shape, tolerance, sorted_vertices))
        return false;
    Clusterer clusterer(shape, tolerance);
    return clusterer.run();
}

bool Clusterer::settle_coincident_only(Edit_shape& shape, double tolerance, std::vector<int>* sorted_vertices)
{
    // Below this the squares of differences that clustering compares can
    // vanish into zero, so distance in y alone would no longer bound them.
    const double tolerance_sq = tolerance * tolerance;
    if (!(tolerance_sq >= 1e-300) || !std::isfinite(tolerance_sq))
        return false;
    // The positions in the walk that clustering takes, each with its place
    // in the walk, read once in that order and sorted here: the order of
    // ties does not matter below, so the shape's vertex sort, with its
    // path key and its look-ups by handle, is not needed.
    std::vector<int> vertices;
    vertices.reserve(std::size_t(shape.get_total_point_count()));
    std::vector<Walk_position> positions;
    positions.reserve(vertices.capacity());
    auto it = shape.query_vertex_iterator();
    for (int v = it.next(); v != -1; v = it.next()) {
        const Point_2D xy = shape.get_xy(v);
        // Weights of one add up exactly, in any order.
        if (!std::isfinite(xy.x) || !std::isfinite(xy.y) || shape.get_weight(v) != 1.0)
            return false;
        positions.push_back({ xy, int(vertices.size()) });
        vertices.push_back(v);
    }
    Bucket_sort().sort(
        positions.data(), int(positions.size()), [](const Walk_position& p) { return p.xy.y; },
        [](const Walk_position& a, const Walk_position& b) {
            return a.xy.y < b.xy.y || (a.xy.y == b.xy.y && a.xy.x < b.xy.x);
        });
    // Every pair closer in y than twice the tolerance is measured as
    // clustering measures it; many vertices on one level are left to the
    // hashed grid, which handles them in linear time.
    const double window = 2.0 * tolerance;
    std::size_t budget = 8 * positions.size() + 16;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Point_2D& a = positions[i].xy;
        for (std::size_t j = i + 1; j < positions.size() && positions[j].xy.y - a.y <= window; ++j) {
            if (budget-- == 0)
                return false;
            const double dx = positions[j].xy.x - a.x;
            const double dy = positions[j].xy.y - a.y;
            if ((dx != 0.0 || dy != 0.0) && dx * dx + dy * dy <= tolerance_sq)
                return false;
        }
    }
    // The vertices at one position stand together in the sorted order. The
    // first of them in the walk absorbs the others, each adding its weight
    // of one to its own.
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t j = i + 1;
        int first = positions[i].walk;
        while (j < positions.size() && positions[j].xy == positions[i].xy) {
            first = std::min(first, positions[j].walk);
            ++j;
        }
        if (j - i > 1)
            shape.set_weight(vertices[std::size_t(first)], double(j - i));
        i = j;
    }
    if (sorted_vertices) {
        sorted_vertices->resize(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i)
            (*sorted_vertices)[i] = vertices[std::size_t(positions[i].walk)];
    }
    return true;
}

Clusterer::Clusterer(Edit_shape& shape, double tolerance)
    : tolerance_(tolerance)
    , cell_size_(2.0 * tolerance)
    , shape_(shape)
{ }

Clusterer::~Clusterer()
{
    if (cluster_index_ != -1)
        shape_.remove_user_index(cluster_index_);
    if (hash_index_ != -1)
        shape_.remove_user_index(hash_index_);
}

Point_2D Clusterer::grid_position(const Point_2D& xy) const
{
    return { (xy.x * scale_ - origin_.x * scale_) * inverse_cell_size_,
        (xy.y * scale_ - origin_.y * scale_) * inverse_cell_size_ };
}

int Clusterer::stored_hash(const Point_2D& xy) const
{
    const Point_2D uv = grid_position(xy);
    return hash_of_cell(cell_index(uv.x + 0.5), cell_index(uv.y + 0.5));
}

bool Clusterer::run()
{
    const Envelope_2D envelope = shape_.get_envelope_2D();
    origin_ = { envelope.xmin, envelope.ymin };
    // An extent wider than the largest double (-1e308 to 1e308) is measured
    // at half scale, where its width and every offset in it are finite; a
    // power of two scales without rounding, so the grid is the one the full
    // scale would give.
    if (!std::isfinite(envelope.get_width()) || !std::isfinite(envelope.get_height()))
        scale_ = 0.5;
    const double width = envelope.xmax * scale_ - envelope.xmin * scale_;
    const double height = envelope.ymax * scale_ - envelope.ymin * scale_;
    cell_size_ *= scale_;
    // Cells small enough for the extent's indices to overflow 31 bits grow;
    // so does a cell that is not a number, from a tolerance that is none.
    const double d = std::max(width, height) / 2147483646.0;
    if (d > cell_size_ || (std::isnan(cell_size_) && !std::isnan(d)))
        cell_size_ = d;
    if (!(cell_size_ > 0.0)) {
        // A zero tolerance over a single position: one cell holds it all.
        cell_size_ = 1.0;
    }
    // An infinite tolerance gives infinite cells: every position falls in
    // cell 0, where every other is within reach.
    inverse_cell_size_ = 1.0 / cell_size_;
    const int n = shape_.get_total_point_count();
    hash_index_ = shape_.create_user_index();
    cluster_index_ = shape_.create_user_index();
    hash_function_ = std::make_shared<Cluster_hash_function>(shape_, tolerance_);
    hash_table_ = std::make_unique<Index_hash_table>(std::max(1, int(std::int64_t(4) * n / 3)), hash_function_);
    hash_table_->reserve(n);

    auto it = shape_.query_vertex_iterator();
    for (int v = it.next(); v != -1; v = it.next()) {
        const int hash = stored_hash(shape_.get_xy(v));
        shape_.set_user_index(v, hash_index_, hash);
        hash_table_->add_element(v, hash);
    }

    bool moved = false;
    std::vector<int> candidates;
    it = shape_.query_vertex_iterator();
    for (int v = it.next(); v != -1; v = it.next()) {
        if (shape_.get_user_index(v, cluster_index_) == merged_marker)
            continue;
        hash_table_->delete_element(v, shape_.get_user_index(v, hash_index_));
        for (;;) {
            collect_candidates(v, candidates);
            if (candidates.empty())
                break;
            bool v_moved = false;
            for (const int node : candidates) {
                const int w = hash_table_->get_element(node);
                hash_table_->delete_node(node);
                v_moved = merge(v, w) || v_moved;
            }
            if (!v_moved)
                break;
            moved = true; // and v searches again from where it went
        }
    }

    if (moved) {
        for (int list = cluster_members_.get_first_list(); list != -1; list = cluster_members_.get_next_list(list)) {
            int e = cluster_members_.get_first_element(list);
            const Point_2D xy = shape_.get_xy(cluster_members_.get_element_value(e));
            for (e = cluster_members_.get_next_element(e); e != -1; e = cluster_members_.get_next_element(e))
                shape_.set_xy(cluster_members_.get_element_value(e), xy);
        }
    }
    return moved;
}

void Clusterer::collect_candidates(int v, std::vector<int>& candidates) const
{
    candidates.clear();
    const Point_2D xy = shape_.get_xy(v);
    const Point_2D uv = grid_position(xy);
    const std::int64_t i = cell_index(uv.x);
    const std::int64_t j = cell_index(uv.y);
    int hashes[4];
    int buckets[4];
    for (int k = 0; k < 4; ++k) {
        hashes[k] = hash_of_cell(i + (k >> 1), j + (k & 1));
        buckets[k] = hash_table_->get_bucket(hashes[k]);
    }
    const Index_hash_table::Hash_function& function = hash_table_->get_hash_function();
    for (int k = 0; k < 4; ++k) {
        // A bucket two of the cells share is walked once, for both.
        bool shared = false;
        bool walked = false;
        for (int other = 0; other < 4; ++other) {
            if (other != k && buckets[other] == buckets[k]) {
                shared = true;
                walked = walked || (other < k && hash_table_->get_first_in_bucket(hashes[other]) != -1);
            }
        }
        if (walked)
            continue;
        for (int node = hash_table_->get_first_in_bucket(hashes[k]); node != -1;
             node = hash_table_->get_next_in_bucket(node)) {
            const int w = hash_table_->get_element(node);
            if (w == v || (!shared && hash_table_->get_node_hash(node) != hashes[k]))
                continue;
            if (function.match(xy, w))
                candidates.push_back(node);
        }
    }
}

bool Clusterer::merge(int v, int w)
{
    int cluster = shape_.get_user_index(v, cluster_index_);
    if (cluster == -1) {
        cluster = cluster_members_.create_list();
        cluster_members_.add_element(cluster, v);
        shape_.set_user_index(v, cluster_index_, cluster);
    }
    cluster_members_.add_element(cluster, w);
    shape_.set_user_index(w, cluster_index_, merged_marker);

    const Point_2D a = shape_.get_xy(v);
    const Point_2D b = shape_.get_xy(w);
    const double wa = shape_.get_weight(v);
    const double wb = shape_.get_weight(w);
    const double x = weighted_mean(a.x, wa, b.x, wb);
    const double y = weighted_mean(a.y, wa, b.y, wb);
    const bool moved = a != b;
    if (moved)
        shape_.set_xy(v, x, y);
    shape_.set_weight(v, wa + wb);
    return moved;
}

} // namespace Vexa_runtimecore::Geometry
