// Data runner: the renderer JSON case file given is read, written, read and
// written again. The two written texts must be the same bytes and Python's
// json module (the oracle) must parse them. Prints the written text.

#include "json_case_runner.h"
#include "map_renderer/renderers/Renderer.h"

#include <iostream>
#include <stdexcept>
#include <string>

namespace {

std::string written(const std::string& json)
{
    const auto renderer = Vexa_runtimecore::Map_renderer::Renderer::create_from_json_text(json);
    if (!renderer)
        throw std::runtime_error("the text reads as no renderer");
    return renderer->write_json();
}

} // namespace

int main(int argc, char** argv)
{
    return run_json_case(argc, argv, [](const std::string& text) {
        const std::string first = written(text);
        const std::string second = written(first);
        std::cout << first << '\n';
        if (first != second) {
            std::cerr << "the second write differs:\n" << second << '\n';
            return false;
        }
        if (!python_parses_json(first)) {
            std::cerr << "Python's json module refuses the written text\n";
            return false;
        }
        return true;
    });
}
