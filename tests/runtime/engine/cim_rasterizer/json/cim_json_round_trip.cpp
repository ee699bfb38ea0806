// Data runner: the CIM symbol JSON case file given is read, written, read
// and written again. The two written texts must be the same bytes, and
// Python's json module (the oracle) must parse each of them, refusing NaN
// and infinities, into equal values. Prints the written text.

#include "cim_rasterizer/json/write_cim_symbol.h"
#include "cim_rasterizer/model/Symbol.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace Cim = Vexa_runtimecore::Cim_rasterizer;

namespace {

std::string written(const std::string& json)
{
    const auto symbol = Cim::Symbol::from_json_text(json);
    if (!symbol)
        throw std::runtime_error("the text reads as no symbol");
    std::string text;
    if (!Cim::write_cim_symbol(*symbol, text))
        throw std::runtime_error("the symbol writes nothing");
    return text;
}

// The written texts hold no raw line break (control bytes are escaped), so
// one line each reaches Python.
bool python_parses_alike(const std::string& first, const std::string& second)
{
    const char* command = "python3 -c \"import json,sys\n"
                          "def refuse(name): raise ValueError(name)\n"
                          "lines = sys.stdin.read().split('\\n')\n"
                          "values = [json.loads(line, parse_constant=refuse) for line in lines[:2]]\n"
                          "sys.exit(0 if values[0] == values[1] else 3)\"";
    FILE* python = popen(command, "w");
    if (python == nullptr)
        return false;
    const std::string input = first + "\n" + second;
    const bool sent = std::fwrite(input.data(), 1, input.size(), python) == input.size();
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
        if (!python_parses_alike(first, second)) {
            std::cerr << "Python's json module does not read the written text alike\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << argv[argc - 1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
