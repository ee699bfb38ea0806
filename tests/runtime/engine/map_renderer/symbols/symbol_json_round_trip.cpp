// Data runner: the display symbol JSON case file given is read, written,
// read and written again. The two written texts must be the same bytes, and
// Python's json module (the oracle) must parse the text, refusing NaN and
// infinities, with each object's members in the order its class writes them
// (outlines included; CIM documents keep the CIM writer's order). Prints the written text.

#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>

namespace Mr = Vexa_runtimecore::Map_renderer;

namespace {

std::string written(const std::string& json)
{
    Vexa_runtimecore::Common::JSON_parser parser(json);
    const auto symbol = Mr::read_symbol(parser);
    if (!symbol)
        throw std::runtime_error("the text reads as no symbol");
    return symbol->write_json();
}

// Every key present must stand in the class's order.
bool python_finds_the_member_order(const std::string& text)
{
    const char* command
        = "python3 -c \"import json,sys\n"
          "orders = {'vexaSLS': ['type','style','color','width'],\n"
          "          'vexaSFS': ['type','style','color','outline'],\n"
          "          'vexaSMS': ['type','style','color','size','angle','xoffset','yoffset','outline'],\n"
          "          'vexaPMS': ['type','url','imageData','contentType','color','width','height','angle','xoffset',\n"
          "                      'yoffset'],\n"
          "          'vexaPFS': ['type','url','imageData','contentType','outline','width','height','angle','xoffset',\n"
          "                      'yoffset','xscale','yscale']}\n"
          "def refuse(name): raise ValueError(name)\n"
          "def check(pairs):\n"
          "    keys = [k for k, _ in pairs]\n"
          "    order = orders.get(dict(pairs).get('type'))\n"
          "    if order and (keys != [k for k in order if k in keys] or len(set(keys)) != len(keys)): sys.exit(4)\n"
          "    return dict(pairs)\n"
          "json.loads(sys.stdin.read(), object_pairs_hook=check, parse_constant=refuse)\"";
    FILE* python = popen(command, "w");
    if (python == nullptr)
        return false;
    const bool sent = std::fwrite(text.data(), 1, text.size(), python) == text.size();
    const int status = pclose(python);
    return sent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
        if (!python_finds_the_member_order(first)) {
            std::cerr << "Python's json module does not find the members in their order\n";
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
