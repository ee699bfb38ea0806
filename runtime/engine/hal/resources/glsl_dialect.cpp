/*
 * Adapts GLSL ES 1.00 shader text to the context that will compile it. glsl_for_context returns
 * the text as it is, puts a version line in front, or has Desktop_translation rewrite it for GLSL
 * 1.20 or 1.50. The translation first copies the leading directives, then walks the rest once,
 * passing comments through and replacing or dropping whole names. It does not parse the language,
 * so a name is treated alike wherever it stands outside a comment.
 */
#include "hal/resources/glsl_dialect.h"

#include "hal/device/gl_context_kind.h"

#include <cctype>
#include <string_view>

namespace Vexa_runtimecore::HAL {

namespace {

// The name of the fragment colour output of GLSL 1.50, which has no
// gl_FragColor.
constexpr std::string_view colour_output = "tf_FragColor";

bool is_name_start(char c)
{
    // The cast is needed because isalpha is undefined for negative char values other than EOF.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool is_name_part(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Strips leading blanks only. Counting the carriage return among them makes an empty line with a
// CRLF ending come out empty.
std::string_view trimmed(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos ? std::string_view {} : line.substr(first);
}

bool is_derivatives_extension(std::string_view directive)
{
    // rfind with position 0 matches only at the start, so this is a prefix test.
    return directive.rfind("#extension", 0) == 0
        && directive.find("GL_OES_standard_derivatives") != std::string_view::npos;
}

// A desktop text of the GLSL version (120 or 150) for a GLSL ES 1.00 one.
class Desktop_translation
{
public:
    Desktop_translation(Shader_stage stage, int version)
        : m_stage(stage)
        , m_version(version)
    { }

    std::string translate(std::string_view text)
    {
        // Directives stand before every declaration: the leading ones are
        // kept in front, less the derivatives extension.
        std::string directives;
        std::size_t body = 0;
        while (body < text.size()) {
            const std::size_t end = text.find('\n', body);
            const std::string_view line
                = text.substr(body, end == std::string_view::npos ? std::string_view::npos : end - body);
            const std::string_view content = trimmed(line);
            // Blank lines are passed over and left out; the first line that begins with anything
            // but # starts the body.
            if (!content.empty() && content.front() != '#')
                break;
            if (!content.empty() && !is_derivatives_extension(content))
                directives.append(line).append("\n");
            body = end == std::string_view::npos ? text.size() : end + 1;
        }
        // The version line has to come first, and #extension lines have to stand before the output
        // declaration added below.
        std::string result = "#version " + std::to_string(m_version) + "\n" + directives;
        if (m_version >= 150 && m_stage == Shader_stage::fragment)
            result.append("out vec4 ").append(colour_output).append(";\n");
        rewrite(text.substr(body), result);
        return result;
    }

private:
    // Names are taken whole, so texture2D inside my_texture2D is not replaced. A comment that is
    // never closed runs to the end of the text.
    void rewrite(std::string_view text, std::string& out) const
    {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text.compare(i, 2, "//") == 0) {
                const std::size_t end = text.find('\n', i);
                const std::size_t stop = end == std::string_view::npos ? text.size() : end;
                out.append(text.substr(i, stop - i));
                // Stops at the newline, which the next turn copies like any other character.
                i = stop;
            } else if (text.compare(i, 2, "/*") == 0) {
                const std::size_t end = text.find("*/", i + 2);
                const std::size_t stop = end == std::string_view::npos ? text.size() : end + 2;
                out.append(text.substr(i, stop - i));
                i = stop;
            } else if (is_name_start(text[i])) {
                std::size_t end = i + 1;
                while (end < text.size() && is_name_part(text[end]))
                    ++end;
                i = name(text, text.substr(i, end - i), end, out);
            } else {
                // Digits come through here too: 1e5 goes out as 1 followed by the name e5, which
                // leaves the number unchanged.
                out.push_back(text[i]);
                ++i;
            }
        }
    }

    // Writes what stands for the name and answers where to go on.
    std::size_t name(std::string_view text, std::string_view word, std::size_t after, std::string& out) const
    {
        if (word == "precision") {
            // A default precision statement: desktop GLSL before 1.30 has
            // none, and the defaults it would set are desktop's anyway.
            const std::size_t end = text.find(';', after);
            return end == std::string_view::npos ? text.size() : end + 1;
        }
        // The blanks after the qualifier go with it. For a fragment shader in GLSL 1.50, "varying
        // mediump vec2 uv;" becomes "in vec2 uv;".
        if (word == "highp" || word == "mediump" || word == "lowp") {
            while (after < text.size() && (text[after] == ' ' || text[after] == '\t'))
                ++after;
            return after;
        }
        // GLSL 1.20 still has attribute, varying, texture2D and gl_FragColor, so these names
        // change only for 1.50. A varying is an output of the vertex stage and an input of the
        // fragment stage.
        if (m_version >= 150) {
            if (word == "attribute")
                word = "in";
            else if (word == "varying")
                word = m_stage == Shader_stage::vertex ? "out" : "in";
            else if (word == "texture2D" || word == "textureCube")
                word = "texture";
            else if (word == "gl_FragColor")
                word = colour_output;
        }
        out.append(word);
        return after;
    }

    Shader_stage m_stage;
    int m_version;
};

} // namespace

std::string glsl_for_context(const std::string& es_text, Shader_stage stage, const Gl_context_kind& kind)
{
    const std::size_t first = es_text.find_first_not_of(" \t\r\n");
    // Text that already names its version is left alone, as a second #version line would not
    // compile.
    if (kind.es || (first != std::string::npos && es_text.compare(first, 8, "#version") == 0))
        return es_text;
    if (kind.takes_glsl_es)
        return "#version 100\n" + es_text;
    return Desktop_translation(stage, kind.core_profile ? 150 : 120).translate(es_text);
}

} // namespace Vexa_runtimecore::HAL
