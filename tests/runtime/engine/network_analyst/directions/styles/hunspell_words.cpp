/*
 * Puts the texts into a temporary file, runs hunspell over it through the shell, and turns the
 * answer lines into a word count and a list of unknown words. The file is removed as soon as the
 * command has ended, before its status is judged, so a failed run leaves none behind. Answers are
 * parsed only after an exit status of 0.
 */
#include "hunspell_words.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace hunspell_words {

Spelling spelling_of(const std::vector<std::string>& texts, const std::string& dictionary)
{
    // One text a line; a leading "^" keeps a line that starts like a pipe
    // command ("*", "&", "#", ...) a text.
    const std::filesystem::path input = std::filesystem::temp_directory_path()
        / ("hunspell_words_" + dictionary + "_" + std::to_string(getpid()) + ".txt");
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // shell opens it as hunspell's input.
        std::ofstream out(input, std::ios::binary);
        for (std::string text : texts) {
            for (char& c : text) {
                // A line break inside a text would start a line without the "^".
                if (c == '\n' || c == '\r')
                    c = ' ';
            }
            out << '^' << text << '\n';
        }
        if (!out)
            throw std::runtime_error("cannot write " + input.string());
    }
    const std::string command = "hunspell -a -i UTF-8 -d '" + dictionary + "' < '" + input.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    std::filesystem::remove(input);
    // popen starts a shell, so a missing hunspell shows only here, as the shell's own exit status;
    // 2>&1 has put its message into the output quoted below.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command
            + " failed (hunspell and its dictionaries come with scripts/install-deps): " + output.substr(0, 300));

    Spelling spelling;
    std::size_t from = 0;
    bool banner = true;
    while (from < output.size()) {
        std::size_t to = output.find('\n', from);
        if (to == std::string::npos)
            to = output.size();
        const std::string line = output.substr(from, to - from);
        from = to + 1;
        if (banner) {
            // The first line names hunspell's version.
            banner = false;
            continue;
        }
        // hunspell ends the answers to each input line with an empty line, which stands for no
        // word.
        if (line.empty())
            continue;
        ++spelling.words;
        if (line[0] == '&' || line[0] == '#' || line[0] == '?') {
            const std::size_t end = line.find(' ', 2);
            // The word runs from index 2 to the next blank: "# Abfart 1" has end 8 and gives the 6
            // characters "Abfart". Without a second blank, npos as the length takes the rest of
            // the line.
            const std::string word = line.substr(2, end == std::string::npos ? end : end - 2);
            // A dash between blanks is no word.
            if (std::any_of(word.begin(), word.end(),
                    [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c < 0; }))
                spelling.unknown.push_back(word);
            else
                --spelling.words;
        }
    }
    return spelling;
}

} // namespace hunspell_words
