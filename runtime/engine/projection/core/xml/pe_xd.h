#pragma once

// The XML data tree under the XML object format: elements with their
// attributes and the text before their first child, read from XML text by
// expat and written back with escaping. Nothing else of a document is kept.

struct pe_xd_attr
{
    pe_xd_attr* previous;
    pe_xd_attr* next;
    char name[64];
    char value[1024];
};

constexpr int PE_XD_ELEMENT = 1; // holds child elements
constexpr int PE_XD_LEAF = 2;

struct pe_xd
{
    pe_xd* previous;
    pe_xd* next;
    pe_xd* parent;
    pe_xd* child;
    pe_xd_attr* attributes;
    int kind;
    char name[64];
    char text[1024];
};

// Null for an empty name or one of 64 bytes or more, or a text of 1024 or
// more, or no memory. The _upper forms upper-case the name.
pe_xd* pe_xd_new_element(const char* name);
pe_xd* pe_xd_new_element_upper(const char* name);
pe_xd* pe_xd_new_leaf(const char* name, const char* text);
pe_xd* pe_xd_new_leaf_upper(const char* name, const char* text);
// Appends the element to the sibling list; the list head.
pe_xd* pe_xd_append(pe_xd* list, pe_xd* element);
void pe_xd_add_child(pe_xd* parent, pe_xd* child);
// 0, or -1 when nothing was added.
int pe_xd_add_attr(pe_xd* element, const char* name, const char* value);
// Names compare without regard to case.
const char* pe_xd_get_attr(const pe_xd* element, const char* name, const char* fallback);
// Depth first through the element, its following siblings and all below.
pe_xd* pe_xd_find(pe_xd* element, const char* name);
// The element, its following siblings and everything under them.
void pe_xd_free(pe_xd* element);

// The root, or null with the reason in message (256 bytes). Entities of
// external documents are never loaded.
pe_xd* pe_xd_from_str(const char* text, char* message);
// Layout 0 one line, 1 a line per tag indented by blanks, 2 by tabs. 0 when
// the text fitted, else its whole length; -1 for a null root or buffer, or
// a text or value holding a control byte other than TAB, LF and CR (it
// could not be read back as it was).
int pe_xd_to_str(char* buffer, int size, const pe_xd* root, int layout);
