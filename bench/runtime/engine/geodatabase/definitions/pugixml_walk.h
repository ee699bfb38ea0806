#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// pugixml as the peer of the item XML reader: the text parsed in place and
// every element name and text counted, as the engine's readers see them.

inline std::size_t walk_pugi(pugi::xml_node node)
{
    std::size_t bytes = 0;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element)
            bytes += std::strlen(child.name()) + walk_pugi(child);
        else if (child.type() == pugi::node_pcdata)
            bytes += std::strlen(child.value());
    }
    return bytes;
}

// Parsing in place consumes the text: each run parses a fresh copy.
inline std::size_t read_pugi(const std::string& text, std::vector<char>& buffer)
{
    buffer.assign(text.begin(), text.end());
    pugi::xml_document document;
    document.load_buffer_inplace(buffer.data(), buffer.size(), pugi::parse_default, pugi::encoding_utf8);
    return walk_pugi(document);
}

// pugixml writing a parsed document back without white space, as the peer
// of the item XML writer; the text is kept in out.
struct Pugi_string_writer : pugi::xml_writer
{
    std::string out;
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
};

inline const char* write_pugi(const pugi::xml_document& document, Pugi_string_writer& writer)
{
    writer.out.clear();
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    return writer.out.data();
}
