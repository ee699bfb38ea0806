#pragma once

#include <filesystem>
#include <string>

namespace Render_cases {

// A folder of the temporary directory that goes with the run: emptied when
// made, removed with what it holds when it goes. The name gets the process
// id, so that runs side by side keep apart.
class Scratch_folder
{
public:
    explicit Scratch_folder(const std::string& name);
    ~Scratch_folder();
    Scratch_folder(const Scratch_folder&) = delete;
    Scratch_folder& operator=(const Scratch_folder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace Render_cases
