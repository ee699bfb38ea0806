/*
 * Supplies the GLSL ES texts of the point passes and the uniforms each one needs. All vertex texts
 * place a quad the same way: the corner goes through matrix_anti_sr, is added to the map point,
 * and the world matrix transforms the sum. The corner has w = 0, so only the turning and scaling
 * part of matrix_anti_sr counts. Attribute names must match the lists in Seq_shaders_point.
 */
#include "map_renderer/shaders/Seq_shaders_point_ogl.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Pass 1, normal.
constexpr const char* point_vertex_normal = R"glsl(precision highp float;
attribute highp vec2 mapcoor;
attribute lowp vec4 color;
attribute mediump vec2 vertex;
attribute mediump vec2 tex_coord;
uniform highp mat4 world_matrix;
uniform highp mat4 matrix_anti_sr;
uniform lowp float opacity;
varying vec2 my_tex;
varying lowp vec4 my_color;
void main()
{
    gl_Position = world_matrix * (vec4(mapcoor, 0.0, 1.0) + matrix_anti_sr * vec4(vertex, 0.0, 0.0));
    my_tex = tex_coord;
    my_color = color * vec4(1.0, 1.0, 1.0, opacity);
}
)glsl";

// Multiplying rgb by the vertex alpha turns a straight-alpha tint into a premultiplied one: an
// opaque white texel under (0, 1, 0, 0.5) gives (0, 0.5, 0, 0.5).
constexpr const char* point_fragment_normal = R"glsl(#extension GL_OES_standard_derivatives : enable
precision highp float;
uniform sampler2D sampler2d;
varying vec2 my_tex;
varying lowp vec4 my_color;
void main()
{
    vec4 s = texture2D(sampler2d, my_tex);
    gl_FragColor = vec4(s.rgb * my_color.a, s.a) * my_color;
}
)glsl";

// Pass 2, halo.
constexpr const char* point_vertex_halo = R"glsl(precision highp float;
attribute highp vec2 mapcoor;
attribute mediump vec2 vertex;
attribute mediump vec2 tex_coord;
uniform highp mat4 world_matrix;
uniform highp mat4 matrix_anti_sr;
uniform lowp float opacity;
uniform lowp vec4 highlight_color;
varying vec2 my_tex;
varying lowp vec4 my_color;
void main()
{
    gl_Position = world_matrix * (vec4(mapcoor, 0.0, 1.0) + matrix_anti_sr * vec4(vertex, 0.0, 0.0));
    my_tex = tex_coord - vec2(0.0, 0.5);
    my_color = highlight_color * vec4(1.0, 1.0, 1.0, opacity);
}
)glsl";

// The vertex text samples half a texture lower in y, so 0.8 becomes 0.3. That shift is fixed in
// the text, unlike the line family's, which comes from halo_offset.
constexpr const char* point_fragment_halo = R"glsl(#extension GL_OES_standard_derivatives : enable
precision highp float;
uniform sampler2D sampler2d;
varying vec2 my_tex;
varying lowp vec4 my_color;
void main()
{
    gl_FragColor = texture2D(sampler2d, my_tex) * my_color;
}
)glsl";

// Pass 3, pick.
constexpr const char* point_vertex_pick = R"glsl(precision highp float;
attribute highp vec2 mapcoor;
attribute mediump vec4 color;
attribute mediump vec4 id;
attribute mediump vec2 vertex;
attribute mediump vec2 tex_coord;
uniform highp mat4 world_matrix;
uniform highp mat4 matrix_anti_sr;
varying vec2 my_tex;
varying lowp vec4 my_color;
varying mediump vec4 my_id;
void main()
{
    gl_Position = world_matrix * (vec4(mapcoor, 0.0, 1.0) + matrix_anti_sr * vec4(vertex, 0.0, 0.0));
    my_tex = tex_coord;
    my_color = color;
    my_id = vec4(id.rgb, 1.0);
}
)glsl";

// The test uses the product of texture and colour alpha: 0.5 times 0.5 is 0.25 and passes, while a
// colour alpha of 0 fails on any texel. A pass writes the id with alpha 1 and a failure writes all
// zero, so blending either replaces the pixel or leaves it alone.
constexpr const char* point_fragment_pick = R"glsl(#extension GL_OES_standard_derivatives : enable
precision highp float;
uniform sampler2D sampler2d;
varying vec2 my_tex;
varying lowp vec4 my_color;
varying mediump vec4 my_id;
void main()
{
    gl_FragColor = my_id * step(0.00390625, (texture2D(sampler2d, my_tex) * my_color).a);
}
)glsl";

} // namespace

// Any pass other than 1 or 2 gets the pick text. fragment_text() must keep the same choice,
// because the varyings of the two stages have to match.
const char* Seq_shaders_point_ogl::vertex_text(int pass)
{
    return pass == normal_pass ? point_vertex_normal : pass == halo_pass ? point_vertex_halo : point_vertex_pick;
}

const char* Seq_shaders_point_ogl::fragment_text(int pass)
{
    return pass == normal_pass ? point_fragment_normal : pass == halo_pass ? point_fragment_halo : point_fragment_pick;
}

// Ties each GLSL name to the Locations field that Seq_shaders_point::apply() reads. The matrices
// have other names here than in the line texts but fill the same world and offset fields.
std::vector<Seq_shaders_point_ogl::Uniform_name> Seq_shaders_point_ogl::uniform_names(int pass) const
{
    switch (pass) {
    case normal_pass:
        return { { "world_matrix", &Locations::world }, { "matrix_anti_sr", &Locations::offset },
            { "opacity", &Locations::opacity } };
    case halo_pass:
        return { { "world_matrix", &Locations::world }, { "matrix_anti_sr", &Locations::offset },
            { "opacity", &Locations::opacity }, { "highlight_color", &Locations::highlight } };
    // Picking uses the vertex colour's alpha directly, so no opacity uniform is listed.
    default:
        return { { "world_matrix", &Locations::world }, { "matrix_anti_sr", &Locations::offset } };
    }
}

} // namespace Vexa_runtimecore::Map_renderer
