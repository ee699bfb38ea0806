/*
 * Feeds polygon rings to GLU and turns the primitives it calls back with into separate triangles
 * for the subclass. A polygon runs as begin_polygon, then begin_contour, add_vertex and
 * end_contour for its rings, then end_polygon; tessellate drives that whole order for a
 * Multi_path. GLU does the sweep in end_polygon, so the triangle callbacks run inside that call.
 * Vertices pass through GLU as pointers into the float pool, which must stay valid until it
 * returns. Failures gather in error_status_, which begin_polygon resets through init.
 */
#include "map_renderer/sequences/Tessellator.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Must stay a multiple of three, so that a vertex never straddles two blocks: 3072 floats hold
// 1024 vertices.
constexpr int pool_block_floats = 3072;
// GLU's first out-of-memory code; lower codes are tessellation errors.
constexpr int glu_first_memory_code = 100159;
// With 4 input vertices, 40 combined ones are accepted and the 41st sets
// status_too_many_intersections.
constexpr int combined_vertices_per_input = 10;

} // namespace

// GLU's polygon-data callbacks, with the tessellator as polygon data.
struct Tessellator::Callbacks
{
    static void begin(GLenum type, void* data)
    {
        auto& self = *static_cast<Tessellator*>(data);
        self.primitive_kind_ = static_cast<int>(type);
        self.vertex_count_ = 0;
    }

    // Slots 0 to 2 hold the triangle being built. The first two vertices only fill slots; from the
    // third on, a strip or fan completes a triangle with each vertex, because vertex_count_ then
    // stays at 2.
    static void vertex(void* vertex_data, void* data)
    {
        auto& self = *static_cast<Tessellator*>(data);
        const auto* xyz = static_cast<const float*>(vertex_data);
        // Undoes the shift of add_vertex in double precision, so the subclass sees map
        // coordinates.
        const Geometry::Point_2D point { self.translation_[0] + xyz[0], self.translation_[1] + xyz[1] };
        self.set_vertex(self.vertex_count_, point);
        if (self.vertex_count_ < 2) {
            ++self.vertex_count_;
            return;
        }
        self.end_triangle();
        switch (self.primitive_kind_) {
        case GL_TRIANGLES:
            self.vertex_count_ = 0;
            break;
        case GL_TRIANGLE_STRIP:
            // The last two vertices of a strip start its next triangle: after a, b, c the slots
            // hold b, c, and d completes b, c, d.
            self.copy_vertex(0, 1);
            self.copy_vertex(1, 2);
            break;
        case GL_TRIANGLE_FAN:
            // Slot 0 keeps the hub of the fan; only the outer edge moves on, so a, b, c is
            // followed by a, c, d.
            self.copy_vertex(1, 2);
            break;
        default:
            self.error_status_ = status_unexpected_primitive;
        }
    }

    static void end(void* data)
    {
        auto& self = *static_cast<Tessellator*>(data);
        self.primitive_kind_ = 0;
        self.vertex_count_ = 0;
    }

    // Called where edges cross or vertices merge. GLU needs a vertex pointer back even on failure,
    // so overflow_vertex_ stands in when the pool gives none; later failures overwrite it, and the
    // triangles count only if the status is 0.
    static void combine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out, void* data)
    {
        auto& self = *static_cast<Tessellator*>(data);
        float* xyz = self.overflow_vertex_;
        if (++self.combined_vertices_ > combined_vertices_per_input * self.input_vertices_) {
            if (self.error_status_ == 0)
                self.error_status_ = status_too_many_intersections;
        } else {
            try {
                xyz = self.allocate_coordinates();
            } catch (...) {
                // No exception may cross GLU's C frames.
                self.error_status_ = glu_first_memory_code;
            }
        }
        xyz[0] = static_cast<float>(coords[0]);
        xyz[1] = static_cast<float>(coords[1]);
        xyz[2] = static_cast<float>(coords[2]);
        *out = xyz;
    }

    static void error(GLenum code, void* data)
    {
        auto& self = *static_cast<Tessellator*>(data);
        std::fprintf(stderr, "Tessellator error: %s\n", reinterpret_cast<const char*>(gluErrorString(code)));
        // GLU's tessellation errors fold into one status, so 100151 becomes -2, while out of
        // memory, 100902, is kept as it is.
        self.error_status_ = static_cast<int>(code) < glu_first_memory_code ? status_glu_error : static_cast<int>(code);
    }
};

Tessellator::Tessellator()
    : handle_(gluNewTess())
{
    if (!handle_)
        throw Common::Internal_error_exception("Failed to create tessellator", Common::facility_map_rendering);
    using Glu_callback = void (*)();
    // The _DATA variants pass back the pointer given to gluTessBeginPolygon, which is how the
    // static callbacks find their tessellator. The casts are needed because gluTessCallback takes
    // one function type for all of them.
    gluTessCallback(handle_, GLU_TESS_BEGIN_DATA, reinterpret_cast<Glu_callback>(&Callbacks::begin));
    gluTessCallback(handle_, GLU_TESS_VERTEX_DATA, reinterpret_cast<Glu_callback>(&Callbacks::vertex));
    gluTessCallback(handle_, GLU_TESS_END_DATA, reinterpret_cast<Glu_callback>(&Callbacks::end));
    gluTessCallback(handle_, GLU_TESS_COMBINE_DATA, reinterpret_cast<Glu_callback>(&Callbacks::combine));
    gluTessCallback(handle_, GLU_TESS_ERROR_DATA, reinterpret_cast<Glu_callback>(&Callbacks::error));
    gluTessProperty(handle_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
}

Tessellator::~Tessellator()
{
    gluDeleteTess(handle_);
}

// Rewinds the pool index but keeps the blocks, so the next polygon overwrites the coordinates of
// the last one.
void Tessellator::init()
{
    error_status_ = 0;
    in_polygon_ = false;
    in_contour_ = false;
    primitive_kind_ = 0;
    translation_[0] = translation_[1] = translation_[2] = 0;
    vertex_count_ = 0;
    next_pool_index_ = 0;
    input_vertices_ = 0;
    combined_vertices_ = 0;
}

float* Tessellator::allocate_coordinates()
{
    // The index counts floats across all blocks: 3072 gives block 1, position 0. Blocks are
    // allocated one by one, so growing the vector moves only their owners and pointers already
    // given to GLU stay good.
    const auto block = static_cast<std::size_t>(next_pool_index_ / pool_block_floats);
    if (block == pool_.size())
        pool_.push_back(std::make_unique<float[]>(pool_block_floats));
    else if (block > pool_.size())
        throw Common::Out_of_range_exception(
            "Tessellator - internal error, coordinate index out of range", Common::facility_map_rendering);
    float* xyz = pool_[block].get() + next_pool_index_ % pool_block_floats;
    next_pool_index_ += 3;
    return xyz;
}

int Tessellator::begin_polygon(const Geometry::Envelope_2D& envelope)
{
    // Has to come before the translation is set, since it zeroes it.
    init();
    const double centre_x = (envelope.xmin + envelope.xmax) / 2;
    const double centre_y = (envelope.ymin + envelope.ymax) / 2;
    // An envelope wider than floats reach (a stray far-out ring) keeps the
    // origin, so that the rings that fit are still tessellated.
    constexpr double largest = std::numeric_limits<float>::max();
    // The finite test also catches a NaN envelope and a sum that overflows; the half sizes make
    // sure that the envelope's own corners fit after the shift.
    if (std::isfinite(centre_x) && std::isfinite(centre_y) && envelope.get_width() / 2 <= largest
        && envelope.get_height() / 2 <= largest) {
        translation_[0] = centre_x;
        translation_[1] = centre_y;
    }
    gluTessBeginPolygon(handle_, this);
    in_polygon_ = true;
    return error_status_;
}

int Tessellator::begin_contour()
{
    gluTessBeginContour(handle_);
    in_contour_ = true;
    return error_status_;
}

int Tessellator::end_contour()
{
    gluTessEndContour(handle_);
    in_contour_ = false;
    return error_status_;
}

// The status is final only here, because combining, triangle output and most GLU errors happen
// during this call.
int Tessellator::end_polygon()
{
    gluTessEndPolygon(handle_);
    in_polygon_ = false;
    return error_status_;
}

// NaN fails each comparison and infinity exceeds the limit, so both are refused without a test of
// their own.
bool Tessellator::representable(double x, double y, double z) const
{
    constexpr double largest = std::numeric_limits<float>::max();
    return std::fabs(x - translation_[0]) <= largest && std::fabs(y - translation_[1]) <= largest
        && std::fabs(z - translation_[2]) <= largest;
}

int Tessellator::add_vertex(double x, double y, double z)
{
    if (!representable(x, y, z))
        return error_status_ = status_coordinate_out_of_range;
    float* xyz = allocate_coordinates();
    // Shifting first keeps the detail that a float would lose: 10000000.25 around centre 10000000
    // is stored as 0.25, whereas floats of that size step by 1.
    xyz[0] = static_cast<float>(x - translation_[0]);
    xyz[1] = static_cast<float>(y - translation_[1]);
    xyz[2] = static_cast<float>(z - translation_[2]);
    // GLU copies the position; the pooled floats are the vertex data.
    GLdouble position[3] = { xyz[0], xyz[1], xyz[2] };
    gluTessVertex(handle_, position, xyz);
    ++input_vertices_;
    return error_status_;
}

int Tessellator::tessellate(const Geometry::Multi_path& polygon)
{
    if (polygon.get_point_count() > max_polygon_points) {
        // No polygon is begun on this path, so the status of the last one must be reset here.
        init();
        return error_status_ = status_too_many_points;
    }
    Geometry::Envelope_2D envelope;
    polygon.query_loose_envelope_2D(envelope);
    begin_polygon(envelope);
    for (int path = 0; path < polygon.get_path_count() && error_status_ == 0; ++path) {
        const int start = polygon.get_path_start(path);
        const int end = polygon.get_path_end(path);
        if (end - start < 3)
            continue;
        // The ring is checked in full before its contour begins, because vertices already given to
        // GLU cannot be taken back.
        bool finite = true;
        for (int i = start; i < end && finite; ++i) {
            const Geometry::Point_2D p = polygon.get_xy(i);
            finite = representable(p.x, p.y, 0);
        }
        if (!finite)
            continue;
        begin_contour();
        for (int i = start; i < end; ++i) {
            const Geometry::Point_2D p = polygon.get_xy(i);
            if (add_vertex(p.x, p.y, 0) != 0)
                break;
        }
        end_contour();
    }
    // Reached after an error as well, so that GLU is not left inside an open polygon.
    return end_polygon();
}

} // namespace Vexa_runtimecore::Map_renderer
