/*
 * Turns XML text into a linked tree of elements and writes such a tree back as text. For reading,
 * expat calls the handlers below, which share one Reader; an element stays pending until the next
 * tag shows whether it has children or is a leaf, and is then hung into the tree. For writing, the
 * tree is first checked for characters XML cannot carry, then a Writer walks it and appends to an
 * Output that bounds the caller's buffer. Children hang from child and siblings follow through
 * next, so freeing or writing an element also takes in the siblings after it.
 */
#include "projection/core/xml/pe_xd.h"

#include "projection/core/pe_memory.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <expat.h>
#include <string>

namespace {

// Both rooms count the terminator: a name holds up to 63 bytes and a text or attribute value up to
// 1023.
constexpr int name_room = 64;
constexpr int xd_text_room = 1024;
constexpr int chunk_size = 1024;

bool fits(const char* text, int room)
{
    return std::strlen(text) < static_cast<std::size_t>(room);
}

// The text's length when it fits the room (terminator included), else -1.
int fitting_length(const char* text, int room)
{
    const std::size_t length = strnlen(text, static_cast<std::size_t>(room));
    return length < static_cast<std::size_t>(room) ? static_cast<int>(length) : -1;
}

// Makes an unlinked element for the public constructors and the parser. An empty name, a name or
// text that does not fit and a failed allocation all give null alike; a null text counts as empty.
pe_xd* make(const char* name, const char* text, int kind, bool upper)
{
    if (name == nullptr || *name == '\0')
        return nullptr;
    if (text == nullptr)
        text = "";
    const int name_length = fitting_length(name, name_room);
    const int text_length = fitting_length(text, xd_text_room);
    if (name_length < 0 || text_length < 0)
        return nullptr;
    auto* element = static_cast<pe_xd*>(pe_allocate(sizeof(pe_xd)));
    if (element == nullptr)
        return nullptr;
    // Only the links and the texts up to their ends are set: every reader
    // stops at a text's end, and an element is made for each one a
    // document holds, so clearing the whole kilobyte of text room is
    // wasted.
    element->previous = element->next = element->parent = element->child = nullptr;
    element->attributes = nullptr;
    element->kind = kind;
    std::memcpy(element->name, name, static_cast<std::size_t>(name_length) + 1);
    if (upper)
        for (char* c = element->name; *c != '\0'; ++c)
            *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    std::memcpy(element->text, text, static_cast<std::size_t>(text_length) + 1);
    return element;
}

// ASCII case folding, as element and attribute names are compared; the C
// library's tolower costs a call a character and follows the locale.
int fold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Gives 0 for names equal apart from ASCII case, else the difference of the first folded
// characters that differ. "ab" against "a" gives 98, the b against the terminator. Null compares
// as an empty name.
int compare_folded(const char* a, const char* b)
{
    a = a != nullptr ? a : "";
    b = b != nullptr ? b : "";
    for (;; ++a, ++b) {
        const int x = fold(static_cast<unsigned char>(*a));
        const int y = fold(static_cast<unsigned char>(*b));
        if (x != y || x == 0)
            return x - y;
    }
}

void trim_right(char* text)
{
    std::size_t length = std::strlen(text);
    while (length > 0 && std::isspace(static_cast<unsigned char>(text[length - 1])))
        text[--length] = '\0';
}

// Reading.

struct Reader
{
    XML_Parser parser = nullptr;
    // The element whose start tag was seen last and which has neither a child nor an end tag yet.
    // Apart from the root, nothing else points to it.
    pe_xd* pending = nullptr;
    pe_xd* root = nullptr;
    // The innermost open element already known to have children.
    pe_xd* parent = nullptr;
    int text_length = 0;
    bool text_full = false;
    const char* failure = nullptr; // set when a handler stops the parser
};

// The parser is stopped for good, not suspended, so XML_Parse returns an error. Expat may still
// make some calls after this, which is why the handlers test failure first.
void stop(Reader* reader, const char* failure)
{
    reader->failure = failure;
    XML_StopParser(reader->parser, XML_FALSE);
}

void XMLCALL start_element(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* reader = static_cast<Reader*>(data);
    if (reader->failure != nullptr)
        return;
    // A second start tag before the end tag proves that the pending element has children. It joins
    // the tree now and becomes the parent. For the root, parent is null and pe_xd_add_child does
    // nothing.
    if (reader->pending != nullptr) {
        pe_xd* element = reader->pending;
        element->kind = PE_XD_ELEMENT;
        pe_xd_add_child(reader->parent, element);
        reader->parent = element;
        trim_right(element->text);
    }
    // A name the record cannot hold whole refuses the document rather than
    // reading a different name.
    if (!fits(name, name_room)) {
        // The former pending element is already in the tree. Left in pending, it would be freed
        // twice when the failed read is cleaned up.
        reader->pending = nullptr;
        stop(reader, "element name too long");
        return;
    }
    pe_xd* element = make(name, "", 0, false);
    // The name is known to fit and the text is empty, so null here means that memory ran out.
    if (element == nullptr) {
        reader->pending = nullptr;
        stop(reader, "out of memory");
        return;
    }
    if (reader->root == nullptr)
        reader->root = element;
    reader->pending = element;
    reader->text_length = 0;
    reader->text_full = false;
    // Expat passes names and values in turn, ended by a null.
    for (int i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2)
        pe_xd_add_attr(element, attributes[i], attributes[i + 1]);
}

// With an element pending, this tag closes a leaf and parent stays where it is. Otherwise it
// closes the parent itself, and reading goes on one level up.
void XMLCALL end_element(void* data, const XML_Char*)
{
    auto* reader = static_cast<Reader*>(data);
    if (reader->failure != nullptr)
        return;
    if (reader->pending != nullptr) {
        pe_xd* element = reader->pending;
        trim_right(element->text);
        element->kind = PE_XD_LEAF;
        pe_xd_add_child(reader->parent, element);
        reader->pending = nullptr;
        return;
    }
    if (reader->parent != nullptr)
        reader->parent = reader->parent->parent;
}

// Expat may deliver one text in several pieces, so each is appended at text_length. Text counts
// only while an element is pending: in <a>x<b/>y</a>, a keeps x, and y is dropped because a
// stopped being pending when b began.
void XMLCALL character_data(void* data, const XML_Char* text, int length)
{
    auto* reader = static_cast<Reader*>(data);
    pe_xd* element = reader->pending;
    if (element == nullptr || reader->failure != nullptr || reader->text_full)
        return;
    const int room = xd_text_room - 1 - reader->text_length;
    int taken = length < room ? length : room;
    if (taken < length) {
        // The text is cut here and takes nothing more. The cut falls before
        // a character it would split, so what is kept is still UTF-8 and
        // reads back when written.
        reader->text_full = true;
        // With 1000 bytes stored, room is 23. If a piece of 30 bytes has a three-byte character at
        // 21 to 23, bytes 23 and 22 are continuation bytes, so taken falls from 23 to 21 and the
        // character is left out whole. Since taken is below length here, text[taken] lies inside
        // the piece.
        while (taken > 0 && (static_cast<unsigned char>(text[taken]) & 0xc0) == 0x80)
            --taken;
    }
    std::memcpy(element->text + reader->text_length, text, static_cast<std::size_t>(taken));
    reader->text_length += taken;
    element->text[reader->text_length] = '\0';
}

void XMLCALL processing_instruction(void*, const XML_Char*, const XML_Char*) { }

// External entities are never fetched: any reference to one fails the
// read.
int XMLCALL external_entity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
{
    return XML_STATUS_ERROR;
}

// The index is expat's own error number, so the order of the table must match it: 7 gives
// "mismatched tag". Numbers past the table get the general text.
const char* error_text(int code)
{
    static const char* const texts[] = { "no error", "out of memory", "syntax error", "no element found",
        "not well-formed", "unclosed token", "partial character", "mismatched tag", "duplicate attribute",
        "junk after document element", "parameter entity reference in declaration in internal subset",
        "undefined entity", "recursive entity reference", "asynchronous entity",
        "reference to invalid character number", "reference to binary entity",
        "reference to external entity in attribute", "xml processing instruction not at start of external entity",
        "unknown encoding", "encoding specified in XML declaration is incorrect" };
    return code >= 0 && code < static_cast<int>(sizeof texts / sizeof texts[0]) ? texts[code] : "unknown error code";
}

// Writing.

class Output
{
public:
    Output(char* buffer, int size)
        : buffer_(buffer)
        , capacity_(size - 1)
    {
        buffer_[0] = '\0';
    }

    void append(const std::string& piece)
    {
        // The total grows even after the buffer is full, so the caller learns the full length.
        // With size 4, appending "<ab/>" stores "<ab", sets overflow and leaves total at 5.
        total_ += static_cast<int>(piece.size());
        for (const char c : piece) {
            // Overflow sticks: once a character is refused, no later piece is stored, and the
            // buffer holds an unbroken prefix of the output.
            if (overflow_ || length_ >= capacity_) {
                overflow_ = true;
                break;
            }
            buffer_[length_++] = c;
        }
        buffer_[length_] = '\0';
    }
    int total() const { return total_; }
    bool overflow() const { return overflow_; }

private:
    char* buffer_;
    int capacity_;
    int length_ = 0;
    int total_ = 0;
    bool overflow_ = false;
};

// Tab, line feed and carriage return are written as character references because a parser
// normalizes the literal ones: in attribute values they become spaces, and a carriage return in
// text becomes a line feed.
std::string escaped(const char* text)
{
    std::string out;
    for (const char* c = text; *c != '\0'; ++c) {
        switch (*c) {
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
        case '\t':
            out += "&#x09;";
            break;
        case '\n':
            out += "&#x0a;";
            break;
        case '\r':
            out += "&#x0d;";
            break;
        default:
            out += *c;
        }
    }
    return out;
}

// XML 1.0 has no way to carry control characters below 0x20 other than these three, not even as
// references. 0x7f is refused as well.
bool writable_text(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7f)
            return false;
    }
    return true;
}

// Goes along the siblings in a loop and down the children by recursion, testing texts and
// attribute values.
bool writable_tree(const pe_xd* element)
{
    for (; element != nullptr; element = element->next) {
        if (!writable_text(element->text))
            return false;
        for (const pe_xd_attr* attr = element->attributes; attr != nullptr; attr = attr->next)
            if (!writable_text(attr->value))
                return false;
        if (!writable_tree(element->child))
            return false;
    }
    return true;
}

// Writes elements in one of three layouts: 0 puts everything on one line, 2 indents with tabs, and
// other values indent with spaces, one character per level.
class Writer
{
public:
    Writer(Output& output, int layout)
        : output_(output)
        , layout_(layout)
    { }

    void element(const pe_xd* element, int depth)
    {
        const bool closed = start_tag(element, depth);
        // The text follows the start tag directly: the reader keeps leading
        // white space, so an indent written before the text would become
        // part of it and grow with every write and read.
        if (element->text[0] != '\0')
            output_.append(escaped(element->text));
        // This break and the next indent follow the element's text and would be read as part of
        // it, but the reader trims white space from the end of a text.
        line_break();
        for (const pe_xd* child = element->child; child != nullptr; child = child->next) {
            if (child->kind == PE_XD_LEAF)
                leaf(child, depth + 1);
            else
                this->element(child, depth + 1);
        }
        if (!closed) {
            output_.append(indent(depth) + "</" + element->name + ">");
            line_break();
        }
    }

private:
    // Keeps text and end tag on the line of the start tag. A leaf with neither text nor children
    // was already closed by start_tag, as <b/>.
    void leaf(const pe_xd* element, int depth)
    {
        start_tag(element, depth);
        if (element->text[0] != '\0')
            output_.append(escaped(element->text) + "</" + element->name + ">");
        line_break();
    }

    // True when the tag closed itself.
    bool start_tag(const pe_xd* element, int depth)
    {
        std::string tag = indent(depth) + "<" + element->name;
        for (const pe_xd_attr* attr = element->attributes; attr != nullptr; attr = attr->next)
            tag += std::string(" ") + attr->name + "=\"" + escaped(attr->value) + "\"";
        const bool closed = element->child == nullptr && element->text[0] == '\0';
        tag += closed ? "/>" : ">";
        output_.append(tag);
        return closed;
    }

    std::string indent(int depth) const
    {
        if (layout_ == 0)
            return std::string();
        return std::string(static_cast<std::size_t>(depth), layout_ == 2 ? '\t' : ' ');
    }

    void line_break()
    {
        if (layout_ != 0)
            output_.append("\n");
    }

    Output& output_;
    int layout_;
};

} // namespace

pe_xd* pe_xd_new_element(const char* name)
{
    return make(name, "", PE_XD_ELEMENT, false);
}

pe_xd* pe_xd_new_element_upper(const char* name)
{
    return make(name, "", PE_XD_ELEMENT, true);
}

pe_xd* pe_xd_new_leaf(const char* name, const char* text)
{
    return make(name, text, PE_XD_LEAF, false);
}

pe_xd* pe_xd_new_leaf_upper(const char* name, const char* text)
{
    return make(name, text, PE_XD_LEAF, true);
}

// Returns the head of the list, which is the element itself when the list was empty, so callers
// must store the result. The element's own next is kept, so a whole chain can be appended.
pe_xd* pe_xd_append(pe_xd* list, pe_xd* element)
{
    if (element == nullptr)
        return list;
    if (list == nullptr)
        return element;
    pe_xd* last = list;
    while (last->next != nullptr)
        last = last->next;
    last->next = element;
    element->previous = last;
    return list;
}

// The child now belongs to the parent's tree and is freed with it. The parent link is set on this
// child alone, not on siblings chained behind it.
void pe_xd_add_child(pe_xd* parent, pe_xd* child)
{
    if (parent == nullptr || child == nullptr)
        return;
    parent->child = pe_xd_append(parent->child, child);
    child->parent = parent;
}

// Copies name and value and adds them at the end, so attributes are written in the order they were
// added. A refusal gives -1 and leaves the element as it was. Repeated names are not looked for.
int pe_xd_add_attr(pe_xd* element, const char* name, const char* value)
{
    if (value == nullptr)
        value = "";
    if (element == nullptr || name == nullptr || *name == '\0')
        return -1;
    const int name_length = fitting_length(name, name_room);
    const int value_length = fitting_length(value, xd_text_room);
    if (name_length < 0 || value_length < 0)
        return -1;
    auto* attr = static_cast<pe_xd_attr*>(pe_allocate(sizeof(pe_xd_attr)));
    if (attr == nullptr)
        return -1;
    attr->previous = attr->next = nullptr;
    std::memcpy(attr->name, name, static_cast<std::size_t>(name_length) + 1);
    std::memcpy(attr->value, value, static_cast<std::size_t>(value_length) + 1);
    if (element->attributes == nullptr) {
        element->attributes = attr;
    } else {
        pe_xd_attr* last = element->attributes;
        while (last->next != nullptr)
            last = last->next;
        last->next = attr;
        attr->previous = last;
    }
    return 0;
}

// Names match without regard to ASCII case and the first match wins. The result points into the
// element, so it lasts no longer than the element does. An attribute with an empty value gives
// that empty string, not the fallback.
const char* pe_xd_get_attr(const pe_xd* element, const char* name, const char* fallback)
{
    if (element == nullptr || name == nullptr || *name == '\0')
        return fallback;
    for (const pe_xd_attr* attr = element->attributes; attr != nullptr; attr = attr->next)
        if (compare_folded(attr->name, name) == 0)
            return attr->value;
    return fallback;
}

// Searches depth first: the element, all below it, then its following siblings. A match deep
// inside the first element is found before a sibling of that name.
pe_xd* pe_xd_find(pe_xd* element, const char* name)
{
    for (; element != nullptr; element = element->next) {
        if (compare_folded(element->name, name) == 0)
            return element;
        if (pe_xd* found = pe_xd_find(element->child, name))
            return found;
    }
    return nullptr;
}

// Frees the element, its subtree and the siblings after it. Links from a previous sibling or a
// parent are not cleared, so an element still in a tree must be unlinked first. Recursion goes by
// depth, while siblings are handled in the loop.
void pe_xd_free(pe_xd* element)
{
    while (element != nullptr) {
        pe_xd* next = element->next;
        pe_xd_free(element->child);
        for (pe_xd_attr* attr = element->attributes; attr != nullptr;) {
            pe_xd_attr* following = attr->next;
            pe_deallocate(attr);
            attr = following;
        }
        pe_deallocate(element);
        element = next;
    }
}

// Gives the root, which the caller releases with pe_xd_free, or null with the reason in message.
// When message is not null it must have room for 256 bytes; it is emptied first and stays empty on
// success.
pe_xd* pe_xd_from_str(const char* text, char* message)
{
    if (message != nullptr)
        message[0] = '\0';
    const auto say = [message](const char* what) {
        if (message != nullptr)
            std::snprintf(message, 256, "%s", what);
    };
    if (text == nullptr) {
        say("NULL buffer pointer");
        return nullptr;
    }
    if (*text == '\0') {
        say("Empty buffer");
        return nullptr;
    }
    Reader reader;
    reader.parser = XML_ParserCreate(nullptr);
    if (reader.parser == nullptr) {
        say("Cannot create parser struct");
        return nullptr;
    }
    XML_SetUserData(reader.parser, &reader);
    XML_SetElementHandler(reader.parser, start_element, end_element);
    XML_SetCharacterDataHandler(reader.parser, character_data);
    XML_SetProcessingInstructionHandler(reader.parser, processing_instruction);
    XML_SetParamEntityParsing(reader.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(reader.parser, external_entity);

    // Leading white space is never given to the parser. The rest is fed
    // whole, the last chunk with the final flag: only then does the parser
    // know that every element closed and nothing follows the root, so an
    // unclosed document or junk after the root is refused wherever the
    // chunks happen to end.
    const std::size_t length = std::strlen(text);
    std::size_t position = 0;
    while (position < length && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
    bool failed = false;
    if (position == length) {
        say("Empty input stream");
        failed = true;
    }
    while (!failed) {
        const std::size_t left = length - position;
        const std::size_t size = left < chunk_size ? left : chunk_size;
        // A text of 2500 bytes goes in as 1024, 1024 and 452. One of exactly 1024 is a single
        // chunk that is also the last, so no empty closing call is needed.
        const bool last = size == left;
        if (XML_Parse(reader.parser, text + position, static_cast<int>(size), last ? XML_TRUE : XML_FALSE)
            == XML_STATUS_ERROR) {
            // A handler's own reason goes first: after a stop, expat reports just an abort, which
            // error_text has no entry for. Line numbers count from the first character that is not
            // white space, as what precedes it was never parsed.
            if (reader.failure != nullptr) {
                say(reader.failure);
            } else if (message != nullptr) {
                std::snprintf(message, 256, "line %d: col %d: %s",
                    static_cast<int>(XML_GetCurrentLineNumber(reader.parser)),
                    static_cast<int>(XML_GetCurrentColumnNumber(reader.parser)),
                    error_text(static_cast<int>(XML_GetErrorCode(reader.parser))));
            }
            failed = true;
        }
        position += size;
        if (last)
            break;
    }
    XML_ParserFree(reader.parser);
    // While the root is still pending, both pointers are the same element, so it must be freed
    // once, through root.
    if (failed) {
        // The element being read hangs from nothing yet: freed apart.
        if (reader.pending != nullptr && reader.pending != reader.root)
            pe_xd_free(reader.pending);
        pe_xd_free(reader.root);
        return nullptr;
    }
    return reader.root;
}

// Returns 0 when all fits, -1 when the arguments or the tree are refused, and otherwise the full
// length without the terminator, with a cut text in the buffer. If 5 comes back, a size of 6 is
// enough. A refused tree leaves the buffer untouched, because it is checked before Output is made.
int pe_xd_to_str(char* buffer, int size, const pe_xd* root, int layout)
{
    if (buffer == nullptr || root == nullptr || size <= 0 || !writable_tree(root))
        return -1;
    Output output(buffer, size);
    Writer writer(output, layout);
    // Siblings of the root are written too, one after another at depth 0.
    for (const pe_xd* element = root; element != nullptr; element = element->next)
        writer.element(element, 0);
    return output.overflow() ? output.total() : 0;
}
