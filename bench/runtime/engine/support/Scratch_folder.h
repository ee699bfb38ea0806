#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A benchmark's own temporary folder, made on construction under the system's
// temporary directory with a unique name and removed with all it holds on
// destruction, so runs never see each other's files.
class Scratch_folder
{
public:
    explicit Scratch_folder(const std::string& prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
    }

    ~Scratch_folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    Scratch_folder(const Scratch_folder&) = delete;
    Scratch_folder& operator=(const Scratch_folder&) = delete;

    std::string path_of(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};
