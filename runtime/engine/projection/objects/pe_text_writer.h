#pragma once

#include "projection/core/pe_object.h"

#include <string>
#include <vector>

// The conventions every kind's to-string shares.

// Writer option flags.
constexpr int PE_STR_AUTH_TOP = 0x1;
constexpr int PE_STR_AUTH_ALL = 0x2;
constexpr int PE_STR_AUTH_VERSION = 0x4;
constexpr int PE_STR_DISPNAME_TOP = 0x10;
constexpr int PE_STR_DISPNAME_ALL = 0x20;
constexpr int PE_STR_UNIT_TEXTS = 0x40;
constexpr int PE_STR_OWN_NAME = 0x80;
constexpr int PE_STR_FMT_BLANKS = 0x100;
constexpr int PE_STR_FMT_TABS = 0x200;
constexpr int PE_STR_XML = 0x2000;
constexpr int PE_STR_NO_METADATA = 0x4000;
constexpr int PE_STR_NESTED = 0x8000;

// Pretty-prints the text into output (which may be the text's buffer), at
// most size - 1 characters; gives output.
char* pe_text_pretty(const char* text, int flags, int size, char* output);

// Whether the options ask for the authority or display name of this object
// (3 and 0x30 mean neither).
bool pe_writer_wants_authority(int flags);
bool pe_writer_wants_dispname(int flags);
// The options a nested writer gets.
int pe_writer_nested_flags(int flags);

// The name to write: the own name with 0x80; else the dialect's alias when a
// dialect is given; else the alias name as read; else the name.
std::string pe_writer_name(const pe_object* object, int synonym_kind, const char* dialect, int flags);

// The whole text of a nested object at whatever length it needs (empty when
// it cannot be written), so no part is ever dropped for want of room.
std::string pe_writer_nested(const pe_object* object, const char* dialect, int flags);

// The text in double quotes, each quote inside it doubled, as the reader
// takes it back.
std::string pe_writer_quoted(const std::string& text);

// KEYWORD["name",part,...] under the size protocol: 0 when written, the
// length needed (buffer emptied) when size is too small; pretty-printed
// unless nested.
int pe_writer_compose(const char* keyword, const std::string& name, const std::vector<std::string>& parts, int flags,
    int size, char* buffer);

// The common first step: -1 for a null buffer or an object that is not of
// the kind; else the buffer emptied and the size made positive.
bool pe_writer_begin(const void* object, int kind_mask, int& size, char* buffer);
