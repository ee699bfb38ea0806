// Fuzz entry: a tile package's zip directory is outside input. The reader
// opens it or refuses it; every entry it lists is read within the archive's
// bytes (a deflated one within deflate's largest ratio).

#include "map_renderer/tiles/Stream_provider.h"
#include "map_renderer/tiles/Uncompressed_zip_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    const char* folder = std::getenv("TMPDIR");
    const std::string path
        = std::string(folder != nullptr ? folder : "/tmp") + "/zip_directory_fuzz_" + std::to_string(::getpid());
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    {
        auto reader = Map_renderer::Uncompressed_zip_reader::create();
        if (reader->open(path)) {
            std::string folder_name;
            reader->find_folder("conf.xml", folder_name);
            for (std::size_t i = 0; i < reader->entry_count(); ++i) {
                const auto stream = reader->open_entry(i);
                std::vector<std::uint8_t> bytes;
                if (stream && stream->size() > static_cast<std::int64_t>(size) * 1032)
                    __builtin_trap();
                if (stream)
                    Map_renderer::read_whole_stream(*stream, bytes);
            }
        }
    }
    std::remove(path.c_str());
    return 0;
}
