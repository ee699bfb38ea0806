// Data runner: the renderer JSON case file given is read, written, read and
// written again. The two written texts must be the same bytes and Python's
// json module (the oracle) must parse them. Prints the written text.

#include "common/errors/Exception.h"
#include "map_renderer/renderers/Renderer.h"
#include "python_json.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Mr = Vexa_runtimecore::Map_renderer;

namespace {

std::string written(const std::string& json)
{
    const auto renderer = Mr::Renderer::create_from_json_text(json);
    if (!renderer)
        throw std::runtime_error("the text reads as no renderer");
    return renderer->write_json();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <case.json>\n";
        return 2;
    }
    std::ifstream file(argv[argc - 1], std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    try {
        const std::string first = written(content.str());
        const std::string second = written(first);
        std::cout << first << '\n';
        if (first != second) {
            std::cerr << "the second write differs:\n" << second << '\n';
            return 1;
        }
        if (!python_parses_json(first)) {
            std::cerr << "Python's json module refuses the written text\n";
            return 1;
        }
    } catch (const Vexa_runtimecore::Common::Exception& error) {
        std::cerr << argv[argc - 1] << ": " << error.what() << " " << error.message() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << argv[argc - 1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
