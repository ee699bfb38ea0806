#include "geodatabase/definitions/Xml_item_writer.h"

#include <charconv>

namespace Vexa_runtimecore::Geodatabase {

std::string escape_xml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string format_double_17g(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

void Xml_item_writer::start_tag(std::string_view name)
{
    text_ += '<';
    text_ += name;
}

void Xml_item_writer::attribute(std::string_view name, std::string_view value)
{
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    text_ += escape_xml(value);
    text_ += '"';
}

void Xml_item_writer::end_start_tag()
{
    text_ += '>';
}

void Xml_item_writer::close_empty()
{
    text_ += " />";
}

void Xml_item_writer::end_tag(std::string_view name)
{
    text_ += "</";
    text_ += name;
    text_ += '>';
}

void Xml_item_writer::text(std::string_view value)
{
    text_ += escape_xml(value);
}

void Xml_item_writer::double_text(double value)
{
    text_ += format_double_17g(value);
}

void Xml_item_writer::raw(std::string_view markup)
{
    text_ += markup;
}

void Xml_item_writer::element(std::string_view name, std::string_view value)
{
    start_tag(name);
    end_start_tag();
    text(value);
    end_tag(name);
}

void Xml_item_writer::bool_element(std::string_view name, bool value)
{
    element(name, value ? "true" : "false");
}

} // namespace Vexa_runtimecore::Geodatabase
