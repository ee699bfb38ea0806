// Writes the seeds of the template scanner's fuzz target into the folder
// named on the command line: every template of the built-in language
// documents of the three style folders, one a file.

#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/directions/styles/builtin_documents.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    namespace Na = Vexa_runtimecore::Network_analyst;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int written = 0;
    for (const char* style_folder : Na::builtin_directions_folders) {
        for (const char* language_id : Na::builtin_directions_languages) {
            const std::string_view document = Na::builtin_language_document(style_folder, language_id);
            if (document.empty())
                continue;
            const auto language = Na::parse_language(std::string(document));
            for (const Na::Language_string& string : language->strings) {
                std::ofstream out(folder / ("template_" + std::to_string(written++) + ".txt"), std::ios::binary);
                out << string.rule;
                if (!out)
                    return 1;
            }
        }
    }
    std::printf("%d templates\n", written);
    return written > 0 ? 0 : 1;
}
