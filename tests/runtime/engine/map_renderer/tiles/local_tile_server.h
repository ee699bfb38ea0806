#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <sys/types.h>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

// Python's http.server serving a scratch folder on 127.0.0.1 at a free port,
// started by the test and killed by its pid when the server object goes.
// Every GET it answers is written to its log, which paths() reads.
class Local_tile_server
{
public:
    explicit Local_tile_server(const std::filesystem::path& folder);
    ~Local_tile_server();
    Local_tile_server(const Local_tile_server&) = delete;
    Local_tile_server& operator=(const Local_tile_server&) = delete;

    int port() const { return m_port; }
    // The paths asked for so far, as the server logged them.
    std::multiset<std::string> paths() const;

private:
    std::filesystem::path m_log;
    pid_t m_pid = -1;
    int m_port = 0;
};

// The body of http://127.0.0.1:port/path, empty unless the answer is 200.
std::string http_get(int port, const std::string& path);

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
