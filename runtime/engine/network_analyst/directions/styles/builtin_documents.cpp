/*
 * Hands out the compiled-in documents as views of their static bytes, without copying them. A
 * style is found by one scan of a small table. A language document takes two stages: folder and
 * language are matched against the public tables, then the compiled keys are scanned for that
 * pair. Whatever finds no match comes back as an empty view.
 */
#include "network_analyst/directions/styles/builtin_documents.h"

#include <cstddef>

// The documents' bytes, generated into the build (tf_embed_texts in the
// area's CMakeLists.txt): the three styles by name, and every language
// document of the resource tree in a table keyed "<folder>/<language>".
namespace Vexa_runtimecore::Network_analyst::Builtin_texts {
// The arrays are declared without a bound, so sizeof cannot be used on them here and each length
// comes as a separate object.
extern const char na_plenar_style[];
extern const std::size_t na_plenar_style_size;
extern const char na_navigation_style[];
extern const std::size_t na_navigation_style_size;
extern const char na_campus_style[];
extern const std::size_t na_campus_style_size;
extern const std::size_t language_documents_count;
extern const char* const language_documents_keys[];
extern const char* const language_documents_texts[];
extern const std::size_t language_documents_sizes[];
} // namespace Vexa_runtimecore::Network_analyst::Builtin_texts

namespace Vexa_runtimecore::Network_analyst {

namespace {

struct Style_document
{
    const char* style_id;
    const char* text;
    // A reference, because the size's value is not known while this file compiles: a constexpr
    // table can bind to the object but could not copy its value.
    const std::size_t& size;
};

constexpr Style_document style_documents[] = {
    { "NA Plenar", Builtin_texts::na_plenar_style, Builtin_texts::na_plenar_style_size },
    { "NA Navigation", Builtin_texts::na_navigation_style, Builtin_texts::na_navigation_style_size },
    { "NA Campus", Builtin_texts::na_campus_style, Builtin_texts::na_campus_style_size },
};

// The entry of a table equal to the text, or null.
template <std::size_t N>
const char* table_entry(const std::array<const char*, N>& table, std::string_view text) noexcept
{
    for (const char* entry : table) {
        // Compares characters, not pointers; the entry's length runs to its terminator.
        if (text == entry)
            return entry;
    }
    return nullptr;
}

// Whether a compiled key is "<folder>/<language>".
bool is_key_of(std::string_view key, std::string_view folder, std::string_view language) noexcept
{
    // The length test must come first, as it keeps the index and both substr calls within the key.
    // For "plenar/en" it is 6 + 1 + 2 = 9, the slash is at index 6 and the language starts at 7.
    return key.size() == folder.size() + 1 + language.size() && key.substr(0, folder.size()) == folder
        && key[folder.size()] == '/' && key.substr(folder.size() + 1) == language;
}

} // namespace

std::string_view builtin_style_document(std::string_view style_id) noexcept
{
    for (const Style_document& document : style_documents) {
        if (style_id == document.style_id)
            return { document.text, document.size };
    }
    return {};
}

std::string_view builtin_language_document(std::string_view folder, std::string_view language_id) noexcept
{
    const char* known_folder = table_entry(builtin_directions_folders, folder);
    const char* known_language = table_entry(builtin_directions_languages, language_id);
    // Both pointers become string views in is_key_of, and a view must not be built from null.
    if (known_folder == nullptr || known_language == nullptr)
        return {};
    // Keys, texts and sizes are parallel arrays, so one index has to mean the same document in all
    // three.
    for (std::size_t i = 0; i < Builtin_texts::language_documents_count; ++i) {
        if (is_key_of(Builtin_texts::language_documents_keys[i], known_folder, known_language))
            return { Builtin_texts::language_documents_texts[i], Builtin_texts::language_documents_sizes[i] };
    }
    return {};
}

} // namespace Vexa_runtimecore::Network_analyst
