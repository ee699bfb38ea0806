#include "network_analyst/directions/styles/builtin_documents.h"

#include <cstddef>

// The documents' bytes, generated into the build (tf_embed_texts in the
// area's CMakeLists.txt).
namespace Vexa_runtimecore::Network_analyst::Builtin_texts {
extern const char na_plenar_style[];
extern const std::size_t na_plenar_style_size;
extern const char na_navigation_style[];
extern const std::size_t na_navigation_style_size;
extern const char na_campus_style[];
extern const std::size_t na_campus_style_size;
extern const char plenar_en_language[];
extern const std::size_t plenar_en_language_size;
extern const char navigation_en_language[];
extern const std::size_t navigation_en_language_size;
extern const char campus_en_language[];
extern const std::size_t campus_en_language_size;
} // namespace Vexa_runtimecore::Network_analyst::Builtin_texts

namespace Vexa_runtimecore::Network_analyst {

namespace {

struct Style_document
{
    const char* style_id;
    const char* text;
    const std::size_t& size;
};

struct Language_document
{
    const char* folder;
    const char* language_id;
    const char* text;
    const std::size_t& size;
};

constexpr Style_document style_documents[] = {
    { "NA Plenar", Builtin_texts::na_plenar_style, Builtin_texts::na_plenar_style_size },
    { "NA Navigation", Builtin_texts::na_navigation_style, Builtin_texts::na_navigation_style_size },
    { "NA Campus", Builtin_texts::na_campus_style, Builtin_texts::na_campus_style_size },
};

constexpr Language_document language_documents[] = {
    { "plenar", "en", Builtin_texts::plenar_en_language, Builtin_texts::plenar_en_language_size },
    { "navigation", "en", Builtin_texts::navigation_en_language, Builtin_texts::navigation_en_language_size },
    { "campus", "en", Builtin_texts::campus_en_language, Builtin_texts::campus_en_language_size },
};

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
    for (const Language_document& document : language_documents) {
        if (folder == document.folder && language_id == document.language_id)
            return { document.text, document.size };
    }
    return {};
}

} // namespace Vexa_runtimecore::Network_analyst
