// Fuzz entry: reads any object from the input; an object read is written,
// and when that text reads again it writes the same text.

#include "projection/core/pe_errors.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    pe_err err;
    pe_object* object = pe_object_from_string_errext(input.c_str(), &err);
    if (object == nullptr)
        return 0;
    // A text longer than the default buffer is told its length, which is
    // the size protocol at work; the kind's own writer then takes the room.
    std::vector<char> text(PE_BUFFER_MAX);
    int needed = pe_object_to_string(object, text.data());
    if (needed > 0) {
        text.resize(static_cast<std::size_t>(needed) + 1);
        needed = pe_kind_ops(static_cast<int>(object->kind))
                     ->to_string(object, nullptr, 0, static_cast<int>(text.size()), text.data());
    }
    if (needed != 0)
        std::abort();
    pe_object* again = pe_object_from_string_errext(text.data(), &err);
    std::vector<char> rewritten(text.size());
    if (again != nullptr
        && (pe_kind_ops(static_cast<int>(again->kind))
                    ->to_string(again, nullptr, 0, static_cast<int>(rewritten.size()), rewritten.data())
                != 0
            || std::string(rewritten.data()) != text.data()))
        std::abort();
    pe_object_free(again);
    pe_object_free(object);
    return 0;
}
