#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Many texts handed to the engine's notation routines at once: an array of
// pointers into one block of bytes, both from the C allocator because the
// routines write into them as plain character buffers.
class Text_buffer_array
{
public:
    // count buffers of length bytes each (plus room for the terminator and a
    // spare byte), each starting empty.
    Text_buffer_array(std::size_t count, std::size_t length);
    // One buffer per text, holding a copy of it.
    explicit Text_buffer_array(const std::vector<std::string>& texts);
    ~Text_buffer_array();
    Text_buffer_array(const Text_buffer_array&) = delete;
    Text_buffer_array& operator=(const Text_buffer_array&) = delete;

    std::size_t size() const { return count_; }
    char** buffers() { return pointers_; }
    const char* const* texts() const { return pointers_; }
    std::vector<std::string> to_strings() const;

private:
    void allocate(std::size_t bytes);

    std::size_t count_ = 0;
    char** pointers_ = nullptr;
    char* block_ = nullptr;
};

} // namespace Vexa_runtimecore::Geometry
