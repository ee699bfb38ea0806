/*
 * Supplies the GLSL ES texts of the area passes and the uniforms each one needs. Vertices are
 * already in map coordinates, so a single matrix places them. Normal and halo tint a fill tile,
 * while pick writes a flat id. Attribute names must match the lists in Seq_shaders_area, and
 * uniform names those returned by uniform_names().
 */
#include "map_renderer/shaders/Seq_shaders_area_ogl.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Pass 1, normal.
constexpr const char* area_vertex_normal = R"glsl(precision highp float;
attribute highp vec2 mapcoor;
attribute highp vec2 tex_coord;
attribute lowp vec4 color;
uniform highp mat4 pos_matrix;
uniform highp mat4 tex_matrix;
uniform lowp float opacity;
varying vec2 my_tex;
varying lowp vec4 my_color;
void main()
{
    gl_Position = pos_matrix * vec4(mapcoor, 0.0, 1.0);
    my_tex = (tex_matrix * vec4(tex_coord, 0.0, 0.0)).xy + vec2(0.5, 0.5);
    my_color = color * vec4(1.0, 1.0, 1.0, opacity);
}
)glsl";

// The vertex colour carries straight alpha, so rgb is scaled by it here: an opaque white texel
// with colour (1, 0, 0, 0.5) gives (0.5, 0, 0, 0.5). The #extension line has to stay ahead of the
// precision statement, as GLSL ES wants it before other code.
constexpr const char* area_fragment_normal = R"glsl(#extension GL_OES_standard_derivatives : enable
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
constexpr const char* area_vertex_halo = R"glsl(precision highp float;
attribute highp vec2 mapcoor;
attribute mediump vec2 tex_coord;
attribute lowp vec4 color;
uniform highp mat4 pos_matrix;
uniform highp mat4 tex_matrix;
uniform lowp float opacity;
varying vec2 my_tex;
varying lowp vec4 my_color;
void main()
{
    gl_Position = pos_matrix * vec4(mapcoor, 0.0, 1.0);
    my_tex = (tex_matrix * vec4(tex_coord, 0.0, 0.0)).xy;
    my_color = color * vec4(1.0, 1.0, 1.0, opacity);
}
)glsl";

// Here rgb is not scaled by the colour's alpha, and the halo vertex text leaves out the 0.5 shift
// of the normal pass. Both texts multiply the texture coordinate with w = 0, so a translation in
// tex_matrix has no effect.
constexpr const char* area_fragment_halo = R"glsl(#extension GL_OES_standard_derivatives : enable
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
constexpr const char* area_vertex_pick = R"glsl(precision highp float;
attribute highp vec2 mapcoor;
attribute mediump vec4 id;
uniform highp mat4 pos_matrix;
varying mediump vec4 my_id;
void main()
{
    gl_Position = pos_matrix * vec4(mapcoor, 0.0, 1.0);
    my_id = vec4(id.rgb, 1.0);
}
)glsl";

constexpr const char* area_fragment_pick = R"glsl(#extension GL_OES_standard_derivatives : enable
precision highp float;
varying mediump vec4 my_id;
void main()
{
    gl_FragColor = my_id;
}
)glsl";

} // namespace

// Any pass other than 1 or 2 gets the pick text; fragment_text() chooses the same way, so the two
// always pair up.
const char* Seq_shaders_area_ogl::vertex_text(int pass)
{
    return pass == normal_pass ? area_vertex_normal : pass == halo_pass ? area_vertex_halo : area_vertex_pick;
}

const char* Seq_shaders_area_ogl::fragment_text(int pass)
{
    return pass == normal_pass ? area_fragment_normal : pass == halo_pass ? area_fragment_halo : area_fragment_pick;
}

// Ties each GLSL name to the Locations field that apply() sends it through. A uniform renamed in a
// text must be renamed here too.
std::vector<Seq_shaders_area_ogl::Uniform_name> Seq_shaders_area_ogl::uniform_names(int pass) const
{
    switch (pass) {
    case normal_pass:
        return { { "pos_matrix", &Locations::world }, { "tex_matrix", &Locations::texture_matrix },
            { "opacity", &Locations::opacity } };
    case halo_pass:
        return { { "pos_matrix", &Locations::world }, { "tex_matrix", &Locations::texture_matrix },
            { "opacity", &Locations::opacity } };
    default:
        return { { "pos_matrix", &Locations::world } };
    }
}

// The pick text has no sampler, so transparent parts of a fill pattern still take the area's id.
bool Seq_shaders_area_ogl::samples(int pass) const
{
    return pass != pick_pass;
}

} // namespace Vexa_runtimecore::Map_renderer
