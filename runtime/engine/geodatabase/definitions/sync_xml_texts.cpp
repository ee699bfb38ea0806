/*
 * Converts sync direction codes to their XML words and back through one shared table, and opens
 * the root element of a sync document. Unknown codes and words raise instead of falling back to a
 * default.
 */
#include "geodatabase/definitions/sync_xml_texts.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <array>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The position in the array is the code: 0 is Bidirectional, 2 Download, 4 None. Reordering the
// entries changes both conversions at once.
constexpr std::array<const char*, 5> direction_texts { "vexaSyncDirectionBidirectional", "vexaSyncDirectionUpload",
    "vexaSyncDirectionDownload", "vexaSyncDirectionSnapshot", "vexaSyncDirectionNone" };

} // namespace

std::string_view sync_direction_text(std::int32_t direction)
{
    // Negative codes are refused before the cast to size_t, which would turn -1 into a huge index.
    if (direction < 0 || direction >= static_cast<std::int32_t>(direction_texts.size()))
        raise<Common::Internal_error_exception>();
    return direction_texts[static_cast<std::size_t>(direction)];
}

std::int32_t sync_direction_code(std::string_view text)
{
    for (std::size_t code = 0; code < direction_texts.size(); ++code)
        if (text == direction_texts[code])
            return static_cast<std::int32_t>(code);
    raise<Common::Internal_error_exception>();
}

std::string start_sync_document(Xml_item_writer& writer, std::string_view name, bool with_namespaces)
{
    const std::string type = "typens:" + std::string(name);
    const std::string element = with_namespaces ? type : std::string(name);
    writer.begin_element(element);
    // Attributes can only be added while the start tag is open, so the namespaces go in before
    // close_start_tag.
    if (with_namespaces)
        write_root_namespaces(writer);
    writer.write_attribute("xsi:type", type);
    writer.close_start_tag();
    return element;
}

} // namespace Vexa_runtimecore::Geodatabase
