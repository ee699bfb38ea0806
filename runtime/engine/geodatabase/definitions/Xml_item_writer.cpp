#include "geodatabase/definitions/Xml_item_writer.h"

#include <charconv>
#include <cstring>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::uint32_t initial_capacity = 512;

// The entity of a character escape_xml replaces, or null.
const char* entity_of(char c)
{
    switch (c) {
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    case '\'':
        return "&apos;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        return nullptr;
    }
}

} // namespace

std::string escape_xml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (const char* entity = entity_of(c))
            out += entity;
        else
            out += c;
    }
    return out;
}

std::string unescape_xml(const char* begin, const char* end)
{
    struct Entity
    {
        std::string_view text;
        char character;
    };
    static constexpr Entity entities[]
        = { { "&lt;", '<' }, { "&gt;", '>' }, { "&amp;", '&' }, { "&apos;", '\'' }, { "&quot;", '"' } };
    const auto next_ampersand = [end](const char* from) {
        return from == end ? nullptr : static_cast<const char*>(std::memchr(from, '&', end - from));
    };
    const char* ampersand = next_ampersand(begin);
    // Most texts have no entity: one copy.
    if (ampersand == nullptr)
        return std::string(begin, end);
    std::string out;
    out.reserve(static_cast<std::size_t>(end - begin));
    const char* position = begin;
    for (; ampersand != nullptr; ampersand = next_ampersand(position)) {
        out.append(position, ampersand);
        position = ampersand + 1;
        char decoded = '&';
        const std::size_t left = static_cast<std::size_t>(end - ampersand);
        for (const Entity& entity : entities) {
            if (entity.text.size() <= left && std::string_view(ampersand, entity.text.size()) == entity.text) {
                decoded = entity.character;
                position = ampersand + entity.text.size();
                break;
            }
        }
        out += decoded;
    }
    out.append(position, end);
    return out;
}

Xml_item_writer::Xml_item_writer()
    : capacity_(initial_capacity)
    , buffer_(initial_capacity, '\0')
{ }

void Xml_item_writer::reserve_for(std::size_t count)
{
    // The capacity doubles as often as appending the characters one by one
    // would double it.
    std::size_t needed = static_cast<std::size_t>(length_) + count;
    if (needed <= capacity_)
        return;
    std::size_t capacity = capacity_;
    while (needed > capacity)
        capacity *= 2;
    buffer_.resize(capacity, '\0');
    capacity_ = static_cast<std::uint32_t>(capacity);
}

void Xml_item_writer::append_char(char c)
{
    reserve_for(1);
    buffer_[static_cast<std::size_t>(length_++)] = c;
}

void Xml_item_writer::append_text(std::string_view text)
{
    reserve_for(text.size());
    std::memcpy(buffer_.data() + length_, text.data(), text.size());
    length_ += static_cast<std::int32_t>(text.size());
}

void Xml_item_writer::begin_element(std::string_view name)
{
    append_char('<');
    append_text(name);
}

void Xml_item_writer::write_attribute(std::string_view name, std::string_view value)
{
    append_char(' ');
    append_text(name);
    append_text("=\"");
    append_text(value);
    append_char('"');
}

void Xml_item_writer::close_start_tag()
{
    append_char('>');
}

void Xml_item_writer::close_empty_element()
{
    append_text(" />");
}

const char* Xml_item_writer::write_end_element(std::string_view name)
{
    append_text("</");
    append_text(name);
    append_char('>');
    return buffer_.data();
}

void Xml_item_writer::write_float(float value)
{
    // The general format with a precision is exactly printf's "%.*g".
    char scratch[128];
    const auto result = std::to_chars(scratch, scratch + sizeof scratch, value, std::chars_format::general, 9);
    append_text({ scratch, static_cast<std::size_t>(result.ptr - scratch) });
}

void Xml_item_writer::write_double(double value)
{
    char scratch[128];
    const auto result = std::to_chars(scratch, scratch + sizeof scratch, value, std::chars_format::general, 17);
    append_text({ scratch, static_cast<std::size_t>(result.ptr - scratch) });
}

void Xml_item_writer::write_int(std::int32_t value)
{
    char scratch[16];
    const auto result = std::to_chars(scratch, scratch + sizeof scratch, value);
    append_text({ scratch, static_cast<std::size_t>(result.ptr - scratch) });
}

void Xml_item_writer::write_int64(std::int64_t value)
{
    char scratch[24];
    const auto result = std::to_chars(scratch, scratch + sizeof scratch, value);
    append_text({ scratch, static_cast<std::size_t>(result.ptr - scratch) });
}

void Xml_item_writer::write_escaped_text(std::string_view text)
{
    const char* run = text.data();
    const char* const end = text.data() + text.size();
    for (const char* c = run; c != end; ++c) {
        if (const char* entity = entity_of(*c)) {
            append_text({ run, static_cast<std::size_t>(c - run) });
            append_text(entity);
            run = c + 1;
        }
    }
    append_text({ run, static_cast<std::size_t>(end - run) });
}

const char* Xml_item_writer::finish()
{
    reserve_for(1);
    buffer_[static_cast<std::size_t>(length_)] = '\0';
    return buffer_.data();
}

} // namespace Vexa_runtimecore::Geodatabase
