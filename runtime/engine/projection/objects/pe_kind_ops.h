#pragma once

#include "projection/core/pe_object.h"

struct pe_authority;
struct pe_dispname;

// How generic code reaches a kind. Rows of kinds without an authority or a
// display name leave those entries empty.
struct pe_kind_ops_row
{
    int kind;
    pe_object* (*clone)(const pe_object* object);
    void (*free)(pe_object* object);
    int (*equal)(const pe_object* a, const pe_object* b);
    int (*to_string)(const pe_object* object, const char* dialect, int flags, int size, char* buffer);
    pe_authority* (*authority)(pe_object* object);
    pe_authority* (*set_authority)(pe_object* object, pe_authority* authority);
    pe_dispname* (*dispname)(pe_object* object);
    pe_dispname* (*set_dispname)(pe_object* object, pe_dispname* dispname);
    char16_t* (*dispname_text)(const pe_object* object, char16_t* buffer);
    char16_t* (*label)(const pe_object* object, int style, char16_t* buffer);
    int (*set_dispname_text)(pe_object* object, const char16_t* text);
};

// The row of a kind bit, or null.
const pe_kind_ops_row* pe_kind_ops(int kind);

// The entries every kind with its own authority and display-name slots
// shares, over those two slots.
pe_authority* pe_slot_authority(pe_object* owner, pe_authority*& slot);
pe_authority* pe_slot_set_authority(pe_authority*& slot, pe_authority* authority);
pe_dispname* pe_slot_set_dispname(pe_dispname*& slot, pe_dispname* dispname);
char16_t* pe_slot_dispname_text(const pe_object* owner, const pe_dispname* slot, char16_t* buffer);
char16_t* pe_slot_label(const pe_object* owner, const pe_dispname* slot, int style, char16_t* buffer);
int pe_slot_set_dispname_text(pe_dispname*& slot, const char16_t* text);
