#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Common {

// The process's one record of where the runtime is installed, the folders of
// its resources derived from that, and the label texts of the coordinate grids.
// The public layer sets the install folder once, before any engine part reads
// the folders; afterwards the record is only read, so it takes no lock.
class Runtime_environment
{
public:
    static constexpr std::size_t label_text_count = 12;

    // The one instance, created at first use and kept to the end of the process.
    static std::shared_ptr<Runtime_environment> instance();

    Runtime_environment(const Runtime_environment&) = delete;
    Runtime_environment& operator=(const Runtime_environment&) = delete;
    virtual ~Runtime_environment() = default;

    // Only the first install folder derives the resource folders.
    void set_install_folder(const std::string& path);
    void set_resource_folder(const std::string& path);

    const std::string& install_folder() const { return install_folder_; }
    const std::string& resource_folder() const { return resource_folder_; }
    const std::string& shaders_folder() const { return shaders_folder_; }
    const std::string& symbols_folder() const { return symbols_folder_; }
    const std::string& hydrographic_data_file() const { return hydrographic_data_file_; }
    // Raises Out_of_range_exception for an index of 12 or more.
    const std::string& label_text(std::size_t index) const;

private:
    Runtime_environment();

    std::string install_folder_;
    std::string resource_folder_;
    std::string shaders_folder_;
    std::string symbols_folder_;
    std::string hydrographic_data_file_;
    std::array<std::string, label_text_count> label_texts_;
};

} // namespace Vexa_runtimecore::Common
