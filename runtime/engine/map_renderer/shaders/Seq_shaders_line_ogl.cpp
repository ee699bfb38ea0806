/*
 * Supplies the GLSL ES texts of the line passes and the uniforms each one needs. A vertex is a map
 * point plus a corner offset: the offset goes through o_matrix, is added to the point, and the
 * world matrix then places the sum. The offset has w = 0, so o_matrix can turn and scale it but
 * not translate it, and the sum keeps w = 1. Fragments are then coloured, tinted as halo or
 * written as an id, depending on the texture's alpha.
 */
#include "map_renderer/shaders/Seq_shaders_line_ogl.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Pass 1, normal.
constexpr const char* line_vertex_normal = R"glsl(precision highp float;
attribute highp vec2 coord;
attribute highp vec2 vertex;
attribute highp vec2 tex_coord;
attribute lowp vec4 color;
uniform highp mat4 pos_matrix;
uniform highp mat4 o_matrix;
uniform highp mat4 tex_matrix;
uniform lowp vec2 opacityXoffsetY;
varying vec2 my_tex;
varying lowp vec4 my_color;
void main()
{
    gl_Position = pos_matrix * (vec4(coord, 0.0, 1.0) + o_matrix * vec4(vertex, 0.0, 0.0));
    my_tex = (tex_matrix * vec4(tex_coord, 0.0, 1.0)).xy;
    my_color = color * vec4(1.0, 1.0, 1.0, opacityXoffsetY.x);
}
)glsl";

// The step threshold lies between alpha 1/255 (0.0039), which becomes 0, and 2/255 (0.0078), which
// is kept. The colour's alpha is then multiplied into rgb, so half-transparent red on an opaque
// white texel gives (0.5, 0, 0, 0.5).
constexpr const char* line_fragment_normal = R"glsl(#extension GL_OES_standard_derivatives : enable
precision highp float;
uniform sampler2D sampler2d;
varying vec2 my_tex;
varying lowp vec4 my_color;
void main()
{
    // The faint band of a pattern (alpha 1/255) keeps coverage, not colour.
    vec4 s = texture2D(sampler2d, my_tex);
    s *= step(0.005882, s.a);
    gl_FragColor = vec4(s.rgb * my_color.a, s.a) * my_color;
}
)glsl";

// Pass 2, halo.
constexpr const char* line_vertex_halo = R"glsl(precision highp float;
attribute highp vec2 coord;
attribute mediump vec2 vertex;
attribute mediump vec2 tex_coord;
uniform highp mat4 pos_matrix;
uniform highp mat4 o_matrix;
uniform highp mat4 tex_matrix;
uniform lowp vec2 opacityXoffsetY;
uniform lowp vec4 highlight_color;
varying vec2 my_tex;
varying lowp vec4 my_color;
void main()
{
    gl_Position = pos_matrix * (vec4(coord, 0.0, 1.0) + o_matrix * vec4(vertex, 0.0, 0.0));
    my_tex = (tex_matrix * vec4(tex_coord, 0.0, 1.0)).xy;
    my_tex.y -= opacityXoffsetY.y;
    my_color = highlight_color * vec4(1.0, 1.0, 1.0, opacityXoffsetY.x);
}
)glsl";

// The vertex text has already moved the texture coordinate by the halo offset: with 0.5, a y of
// 0.75 samples at 0.25. The highlight colour is applied as it is, without scaling rgb by its
// alpha.
constexpr const char* line_fragment_halo = R"glsl(#extension GL_OES_standard_derivatives : enable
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
constexpr const char* line_vertex_pick = R"glsl(precision highp float;
attribute highp vec2 coord;
attribute mediump vec2 vertex;
attribute mediump vec2 tex_coord;
attribute mediump vec4 id;
uniform highp mat4 pos_matrix;
uniform highp mat4 o_matrix;
uniform highp mat4 tex_matrix;
varying vec2 my_tex;
varying mediump vec4 my_id;
void main()
{
    gl_Position = pos_matrix * (vec4(coord, 0.0, 1.0) + o_matrix * vec4(vertex, 0.0, 0.0));
    my_tex = (tex_matrix * vec4(tex_coord, 0.0, 1.0)).xy;
    my_id = vec4(id.rgb, 1.0);
}
)glsl";

// The threshold is 1/256, just under 1/255, so the faint band that the normal pass blanks out can
// still be picked. Below it the result is all zero, which blending in the pick visitor turns into
// no change. Above it alpha is exactly 1, so ids never mix.
constexpr const char* line_fragment_pick = R"glsl(#extension GL_OES_standard_derivatives : enable
precision highp float;
uniform sampler2D sampler2d;
varying vec2 my_tex;
varying mediump vec4 my_id;
void main()
{
    gl_FragColor = my_id * step(0.00390625, texture2D(sampler2d, my_tex).a);
}
)glsl";

} // namespace

// Any pass other than 1 or 2 gets the pick text, in step with fragment_text().
const char* Seq_shaders_line_ogl::vertex_text(int pass)
{
    return pass == normal_pass ? line_vertex_normal : pass == halo_pass ? line_vertex_halo : line_vertex_pick;
}

const char* Seq_shaders_line_ogl::fragment_text(int pass)
{
    return pass == normal_pass ? line_fragment_normal : pass == halo_pass ? line_fragment_halo : line_fragment_pick;
}

// Ties GLSL names to the Locations fields used by apply(). The opacity field stands for a vec2
// here, which is why apply() sends it with set_uniform_2f.
std::vector<Seq_shaders_line_ogl::Uniform_name> Seq_shaders_line_ogl::uniform_names(int pass) const
{
    switch (pass) {
    case normal_pass:
        return { { "pos_matrix", &Locations::world }, { "o_matrix", &Locations::offset },
            { "tex_matrix", &Locations::texture_matrix }, { "opacityXoffsetY", &Locations::opacity } };
    case halo_pass:
        return { { "pos_matrix", &Locations::world }, { "o_matrix", &Locations::offset },
            { "tex_matrix", &Locations::texture_matrix }, { "opacityXoffsetY", &Locations::opacity },
            { "highlight_color", &Locations::highlight } };
    // The pick texts need the matrices but neither opacity nor highlight, and apply() skips both
    // for this pass.
    default:
        return { { "pos_matrix", &Locations::world }, { "o_matrix", &Locations::offset },
            { "tex_matrix", &Locations::texture_matrix } };
    }
}

} // namespace Vexa_runtimecore::Map_renderer
