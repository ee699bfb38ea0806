/*
 * Pipes the text into a Python child process on its standard input and turns the child's exit
 * status into the answer.
 */
#include "python_json.h"

#include <cstdio>
#include <sys/wait.h>

bool python_parses_json(const std::string& text)
{
    // Python calls parse_constant for NaN, Infinity and -Infinity, so raising there ends the child
    // with a non-zero status.
    const char* command = "python3 -c \"import json,sys\n"
                          "def refuse(name): raise ValueError(name)\n"
                          "json.loads(sys.stdin.buffer.read().decode('utf-8'), parse_constant=refuse)\"";
    FILE* python = popen(command, "w");
    if (python == nullptr)
        return false;
    const bool sent = std::fwrite(text.data(), 1, text.size(), python) == text.size();
    const int status = pclose(python);
    return sent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
