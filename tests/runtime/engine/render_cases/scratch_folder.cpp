/*
 * Clears and makes the folder in the constructor, where a file system error throws, and deletes it
 * in the destructor, where errors are dropped.
 */
#include "scratch_folder.h"

#include <unistd.h>

namespace Render_cases {

Scratch_folder::Scratch_folder(const std::string& name)
    : m_path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid())))
{
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

Scratch_folder::~Scratch_folder()
{
    // The overload with an error code does not throw for file system errors; an exception leaving
    // a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace Render_cases
