#pragma once

#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

// Appends item-definition XML to a growing text. The caller drives the
// markup: a start tag is opened, given attributes and closed either by
// end_start_tag (content follows) or by close_empty (" />"). Text and
// attribute values are escaped; doubles are written as "%.17g" would,
// whatever the process's locale.
class Xml_item_writer
{
public:
    void start_tag(std::string_view name);
    void attribute(std::string_view name, std::string_view value);
    void end_start_tag();
    void close_empty();
    void end_tag(std::string_view name);
    void text(std::string_view value);
    void double_text(double value);
    // Markup kept from a read document, written back unchanged.
    void raw(std::string_view markup);

    // <name>escaped text</name>
    void element(std::string_view name, std::string_view value);
    // <name>true</name> or <name>false</name>
    void bool_element(std::string_view name, bool value);

    const std::string& str() const { return text_; }

private:
    std::string text_;
};

// The five XML special characters as entities.
std::string escape_xml(std::string_view text);
// The "%.17g" form of a double, locale-free.
std::string format_double_17g(double value);

} // namespace Vexa_runtimecore::Geodatabase
