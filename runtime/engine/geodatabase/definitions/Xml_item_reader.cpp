#include "geodatabase/definitions/Xml_item_reader.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <charconv>

namespace Vexa_runtimecore::Geodatabase {

struct Xml_item_reader::Node
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::string inner;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

[[noreturn]] void bad_xml()
{
    raise<Bad_xml_exception>();
}

bool is_name_char(char c)
{
    return c != 0 && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '>' && c != '/' && c != '=' && c != '<'
        && c != '"' && c != '\'';
}

void append_utf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bad_xml();
    }
}

std::string unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i);
        if (end == std::string_view::npos)
            bad_xml();
        const std::string_view entity = text.substr(i + 1, end - i - 1);
        if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "amp")
            out += '&';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
                bad_xml();
            append_utf8(out, code);
        } else {
            bad_xml();
        }
        i = end;
    }
    return out;
}

// A recursive-descent parser of the XML subset item definitions use:
// elements, attributes, text with entities, CDATA, comments, processing
// instructions and a document type declaration (skipped).
class Parser
{
public:
    explicit Parser(const std::string& text)
        : text_(text)
    { }

    std::unique_ptr<Xml_item_reader::Node> document()
    {
        skip_misc();
        auto root = element(0);
        skip_misc();
        if (pos_ != text_.size())
            bad_xml();
        return root;
    }

private:
    static constexpr int max_depth = 256;

    bool starts_with(std::string_view prefix) const { return text_.compare(pos_, prefix.size(), prefix) == 0; }

    void skip_blanks()
    {
        while (pos_ < text_.size()
            && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }

    void skip_past(std::string_view terminator)
    {
        const std::size_t end = text_.find(terminator, pos_);
        if (end == std::string::npos)
            bad_xml();
        pos_ = end + terminator.size();
    }

    void skip_misc()
    {
        for (;;) {
            skip_blanks();
            if (starts_with("<?"))
                skip_past("?>");
            else if (starts_with("<!--"))
                skip_past("-->");
            else if (starts_with("<!DOCTYPE"))
                skip_past(">");
            else
                return;
        }
    }

    std::string name()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && is_name_char(text_[pos_]))
            ++pos_;
        if (pos_ == start)
            bad_xml();
        return text_.substr(start, pos_ - start);
    }

    std::unique_ptr<Xml_item_reader::Node> element(int depth)
    {
        if (depth > max_depth || !starts_with("<"))
            bad_xml();
        ++pos_;
        auto node = std::make_unique<Xml_item_reader::Node>();
        node->name = name();
        for (;;) {
            skip_blanks();
            if (pos_ >= text_.size())
                bad_xml();
            if (starts_with("/>")) {
                pos_ += 2;
                return node;
            }
            if (text_[pos_] == '>')
                break;
            std::string attribute = name();
            skip_blanks();
            if (!starts_with("="))
                bad_xml();
            ++pos_;
            skip_blanks();
            if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\''))
                bad_xml();
            const char quote = text_[pos_++];
            const std::size_t end = text_.find(quote, pos_);
            if (end == std::string::npos)
                bad_xml();
            node->attributes.emplace_back(
                std::move(attribute), unescape(std::string_view(text_).substr(pos_, end - pos_)));
            pos_ = end + 1;
        }
        ++pos_;
        const std::size_t inner_start = pos_;
        for (;;) {
            if (pos_ >= text_.size())
                bad_xml();
            if (starts_with("</")) {
                node->inner = text_.substr(inner_start, pos_ - inner_start);
                pos_ += 2;
                if (name() != node->name)
                    bad_xml();
                skip_blanks();
                if (!starts_with(">"))
                    bad_xml();
                ++pos_;
                return node;
            }
            if (starts_with("<!--")) {
                skip_past("-->");
            } else if (starts_with("<![CDATA[")) {
                pos_ += 9;
                const std::size_t end = text_.find("]]>", pos_);
                if (end == std::string::npos)
                    bad_xml();
                node->text += text_.substr(pos_, end - pos_);
                pos_ = end + 3;
            } else if (starts_with("<?")) {
                skip_past("?>");
            } else if (text_[pos_] == '<') {
                node->children.push_back(element(depth + 1));
            } else {
                const std::size_t end = text_.find('<', pos_);
                if (end == std::string::npos)
                    bad_xml();
                node->text += unescape(std::string_view(text_).substr(pos_, end - pos_));
                pos_ = end;
            }
        }
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

bool is_blank_text(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

Xml_item_reader::Xml_item_reader(const std::string& document)
    : root_(Parser(document).document())
{
    stack_.emplace_back(nullptr, 0);
}

Xml_item_reader::~Xml_item_reader() = default;

const Xml_item_reader::Node& Xml_item_reader::current() const
{
    const auto& [parent, index] = stack_.back();
    if (parent == nullptr)
        return *root_;
    if (index >= parent->children.size())
        bad_xml();
    return *parent->children[index];
}

bool Xml_item_reader::on_element() const
{
    const auto& [parent, index] = stack_.back();
    return parent == nullptr || index < parent->children.size();
}

const std::string& Xml_item_reader::name() const
{
    return current().name;
}

bool Xml_item_reader::has_children() const
{
    return !current().children.empty();
}

bool Xml_item_reader::has_content() const
{
    const Node& node = current();
    return !node.children.empty() || !node.text.empty();
}

const std::string& Xml_item_reader::text() const
{
    const Node& node = current();
    // Text between child elements is layout, not content.
    static const std::string empty;
    return !node.children.empty() && is_blank_text(node.text) ? empty : node.text;
}

std::string Xml_item_reader::attribute(const std::string& name) const
{
    for (const auto& [key, value] : current().attributes)
        if (key == name)
            return value;
    return {};
}

const std::string& Xml_item_reader::inner_xml() const
{
    return current().inner;
}

bool Xml_item_reader::enter()
{
    const Node& node = current();
    if (node.children.empty())
        return false;
    stack_.emplace_back(&node, 0);
    return true;
}

bool Xml_item_reader::next()
{
    auto& [parent, index] = stack_.back();
    if (parent == nullptr || index >= parent->children.size())
        return false;
    ++index;
    return index < parent->children.size();
}

void Xml_item_reader::leave()
{
    if (stack_.size() < 2)
        bad_xml();
    stack_.pop_back();
}

void Xml_item_reader::expect(const std::string& name) const
{
    if (!on_element() || current().name != name)
        bad_xml();
}

void Xml_item_reader::skip()
{
    if (!on_element())
        bad_xml();
    next();
}

std::string Xml_item_reader::read_string(const std::string& name)
{
    expect(name);
    std::string value = text();
    next();
    return value;
}

namespace {

template <typename Integer>
Integer parse_integer(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t\r\n");
    std::size_t end = text.find_last_not_of(" \t\r\n");
    if (start == std::string::npos)
        bad_xml();
    if (text[start] == '+')
        ++start;
    Integer value {};
    const char* first = text.data() + start;
    const char* last = text.data() + end + 1;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last)
        bad_xml();
    return value;
}

} // namespace

std::int32_t Xml_item_reader::read_int32(const std::string& name)
{
    return parse_integer<std::int32_t>(read_string(name));
}

std::int64_t Xml_item_reader::read_int64(const std::string& name)
{
    return parse_integer<std::int64_t>(read_string(name));
}

} // namespace Vexa_runtimecore::Geodatabase
