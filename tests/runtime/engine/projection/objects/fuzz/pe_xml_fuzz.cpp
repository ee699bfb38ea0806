// Fuzz entry: reads the input as an XML data tree and as an object's XML
// form. A tree is read only from a well-formed document (expat alone, fed
// the whole text, is the judge); it is written in each layout, and what was
// written reads back to a tree that writes the same text again. An object
// read is written and read again, and writes the same text the second time.

#include "projection/core/pe_errors.h"
#include "projection/core/xml/pe_xd.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_xml_format.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <expat.h>
#include <string>
#include <vector>

namespace {

// The tree's text in a layout, grown to the length the writer asks for;
// false when the tree holds bytes that cannot be written.
bool written(const pe_xd* root, int layout, std::string& text)
{
    std::vector<char> buffer(256);
    int needed = pe_xd_to_str(buffer.data(), static_cast<int>(buffer.size()), root, layout);
    if (needed > 0) {
        buffer.resize(static_cast<std::size_t>(needed) + 1);
        needed = pe_xd_to_str(buffer.data(), static_cast<int>(buffer.size()), root, layout);
    }
    if (needed < 0)
        return false;
    if (needed != 0)
        std::abort();
    text = buffer.data();
    return true;
}

// The text after its leading white space (which the reader never parses),
// with its first zero byte ending it as it ends the reader's text.
bool well_formed(const std::string& input)
{
    const char* text = input.c_str();
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr)
        return false;
    const bool good = XML_Parse(parser, text, static_cast<int>(std::strlen(text)), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return good;
}

void check_tree(const std::string& input)
{
    char message[256];
    pe_xd* root = pe_xd_from_str(input.c_str(), message);
    if (root == nullptr) {
        if (message[0] == '\0')
            std::abort();
        return;
    }
    if (!well_formed(input))
        std::abort();
    for (int layout = 0; layout < 3; ++layout) {
        std::string first;
        if (!written(root, layout, first))
            break;
        pe_xd* again = pe_xd_from_str(first.c_str(), message);
        std::string second;
        if (again == nullptr || !written(again, layout, second) || second != first)
            std::abort();
        pe_xd_free(again);
    }
    pe_xd_free(root);
}

std::string object_text(const pe_object* object)
{
    std::vector<char> buffer(PE_BUFFER_MAX);
    int needed = pe_xml_object_to_str(object, nullptr, 0, static_cast<int>(buffer.size()), buffer.data());
    if (needed > 0) {
        buffer.resize(static_cast<std::size_t>(needed) + 1);
        needed = pe_xml_object_to_str(object, nullptr, 0, static_cast<int>(buffer.size()), buffer.data());
    }
    return needed == 0 ? std::string(buffer.data()) : std::string();
}

void check_object(const std::string& input)
{
    pe_err err;
    pe_object* object = pe_xml_str_to_object(0, input.c_str(), &err);
    if (object == nullptr)
        return;
    const std::string first = object_text(object);
    pe_object_free(object);
    if (first.empty())
        return;
    pe_object* again = pe_xml_str_to_object(0, first.c_str(), &err);
    if (again != nullptr && object_text(again) != first)
        std::abort();
    pe_object_free(again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    check_tree(input);
    check_object(input);
    return 0;
}
