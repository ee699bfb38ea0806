/*
 * Runs one JSON case file through a check and turns the outcome into an exit code, and lets Python
 * act as a second judge of a text. The Python helpers pipe the text to a child process and read
 * its exit status.
 */
#include "json_case_runner.h"

#include "common/errors/Exception.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/wait.h>

int run_json_case(int argc, char** argv, const std::function<bool(const std::string& text)>& check)
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <case.json>\n";
        return 2;
    }
    std::ifstream file(argv[argc - 1], std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    try {
        return check(content.str()) ? 0 : 1;
    } catch (const Vexa_runtimecore::Common::Exception& error) {
        std::cerr << argv[argc - 1] << ": " << error.what() << " " << error.message() << '\n';
    } catch (const std::exception& error) {
        std::cerr << argv[argc - 1] << ": " << error.what() << '\n';
    }
    return 1;
}

bool python_accepts(const char* script, const std::string& text)
{
    // The shell reads the script between double quotes, so the script must not contain any itself;
    // the one below uses single quotes.
    const std::string command = std::string("python3 -c \"") + script + "\"";
    FILE* python = popen(command.c_str(), "w");
    if (python == nullptr)
        return false;
    const bool sent = std::fwrite(text.data(), 1, text.size(), python) == text.size();
    // Closed before the result of the write is looked at, so the child is waited for even after a
    // short write.
    const int status = pclose(python);
    return sent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool python_parses_json(const std::string& text)
{
    // Bytes that are not UTF-8 raise an error too, and an uncaught error makes Python exit with 1.
    return python_accepts("import json,sys\n"
                          "def refuse(name): raise ValueError(name)\n"
                          "json.loads(sys.stdin.buffer.read().decode('utf-8'), parse_constant=refuse)",
        text);
}
