// Data runner: the display symbol JSON case file given is read, written,
// read and written again. The two written texts must be the same bytes, and
// Python's json module (the oracle) must parse the text, refusing NaN and
// infinities, with each object's members in the order its class writes them
// (outlines included; CIM documents keep the CIM writer's order). Prints the written text.

#include "json_case_runner.h"

#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <iostream>
#include <stdexcept>
#include <string>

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
    return python_accepts(
        "import json,sys\n"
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
        "json.loads(sys.stdin.read(), object_pairs_hook=check, parse_constant=refuse)",
        text);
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
        if (!python_finds_the_member_order(first)) {
            std::cerr << "Python's json module does not find the members in their order\n";
            return false;
        }
        return true;
    });
}
