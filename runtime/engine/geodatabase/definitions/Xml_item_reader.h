#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// A pull reader over one item-definition document. The document is parsed
// whole on construction; the reader then stands on its root element and
// walks it with a stack of open elements: enter the children of the current
// element, step to the next sibling, leave back to the parent. Every
// mismatch (malformed markup, an element other than the one expected, a
// number that is not one, reading past the last sibling) throws
// Bad_xml_exception with an empty message.
class Xml_item_reader
{
public:
    explicit Xml_item_reader(const std::string& document);
    ~Xml_item_reader();
    Xml_item_reader(const Xml_item_reader&) = delete;
    Xml_item_reader& operator=(const Xml_item_reader&) = delete;

    // False once the reader stepped past the last sibling.
    bool on_element() const;
    const std::string& name() const;
    // Whether the element holds child elements or text.
    bool has_content() const;
    bool has_children() const;
    // Unescaped.
    const std::string& text() const;
    // Empty when the element has no such attribute.
    std::string attribute(const std::string& name) const;
    // The markup between the start and the end tag, as written.
    const std::string& inner_xml() const;

    // Stands on the first child; false (and no move) without children.
    bool enter();
    // False when there was no further sibling; the reader then stands after
    // the last one until it leaves.
    bool next();
    // Back to the parent element, which becomes the current element.
    void leave();

    // Throws unless the current element has this name.
    void expect(const std::string& name) const;
    // expect, then the text, then a step to the next sibling.
    std::string read_string(const std::string& name);
    std::int32_t read_int32(const std::string& name);
    std::int64_t read_int64(const std::string& name);
    // A step over the current element, whatever it is.
    void skip();

    struct Node;

private:
    const Node& current() const;

    std::unique_ptr<Node> root_;
    // The open elements and, for each, the index of the child the reader
    // stands on; the root's entry has no parent.
    std::vector<std::pair<const Node*, std::size_t>> stack_;
};

} // namespace Vexa_runtimecore::Geodatabase
