/*
 * Forks a child process that becomes the file server, and talks to it over a plain socket. The log
 * file is the one channel back from the child: the constructor polls it until the port line
 * appears, and paths() parses it for request lines. A constructed object therefore has its port
 * known. The destructor stops the child before it removes the log.
 */
#include "local_tile_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

namespace fs = std::filesystem;

// The log lies beside the served folder, not in it: /tmp/x/tree gives /tmp/x/tree_server.log.
Local_tile_server::Local_tile_server(const fs::path& folder)
    : m_log(folder.parent_path() / (folder.filename().string() + "_server.log"))
{
    m_pid = fork();
    if (m_pid == 0) {
        const int log = open(m_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        // Port 0 lets the system pick a free port; -u keeps Python from buffering, so lines reach
        // the log at once.
        execlp("python3", "python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
            folder.c_str(), static_cast<char*>(nullptr));
        // Reached when python3 can't be started; _exit skips the exit handlers and stream flushes
        // copied from the parent.
        _exit(127);
    }
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    // "Serving HTTP on 127.0.0.1 port N (...)" names the port it bound.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_port == 0 && std::chrono::steady_clock::now() < end) {
        // Opened afresh in each pass, since the child may not have created or filled it yet.
        std::ifstream log(m_log);
        std::string line;
        while (std::getline(log, line)) {
            const auto at = line.find(" port ");
            // In "... port 8123 (" the six characters of " port " are skipped, and stoi stops at
            // the blank after 8123.
            if (line.rfind("Serving HTTP", 0) == 0 && at != std::string::npos)
                m_port = std::stoi(line.substr(at + 6));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (m_port == 0)
        throw std::runtime_error("the tile server did not start");
}

Local_tile_server::~Local_tile_server()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Reaps the child, so that no zombie stays.
        waitpid(m_pid, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove(m_log, ignored);
}

std::multiset<std::string> Local_tile_server::paths() const
{
    std::multiset<std::string> paths;
    std::ifstream log(m_log);
    std::string line;
    while (std::getline(log, line)) {
        // From "GET /a/b HTTP/1.0" the part up to the next blank is kept: /a/b. Repeated requests
        // stay countable in the multiset.
        const auto get = line.find("\"GET ");
        if (get == std::string::npos)
            continue;
        const auto end = line.find(' ', get + 5);
        paths.insert(line.substr(get + 5, end - get - 5));
    }
    return paths;
}

std::string http_get(int port, const std::string& path)
{
    const int socket_fd = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_fd < 0)
        return {};
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        if (send(socket_fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            ssize_t got;
            // The request is HTTP/1.0, so the end of the body is the server closing the
            // connection, when recv returns 0.
            while ((got = recv(socket_fd, buffer, sizeof buffer, 0)) > 0)
                reply.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(socket_fd);
    const auto body = reply.find("\r\n\r\n");
    if (reply.rfind("HTTP/1.0 200", 0) != 0 || body == std::string::npos)
        return {};
    return reply.substr(body + 4);
}

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
