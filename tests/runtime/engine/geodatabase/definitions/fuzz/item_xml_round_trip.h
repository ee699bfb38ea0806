#pragma once

#include "common/errors/Exception.h"
#include "geodatabase/definitions/Item_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"

#include <string>

// What the item definition fuzz targets share: a read that answers whether
// the engine accepted the text, and the stored form of a definition.
namespace item_xml_fuzz {

namespace Gdb = Vexa_runtimecore::Geodatabase;

inline bool read_into(Gdb::Item_definition& definition, const std::string& document)
{
    try {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        definition.read_xml(reader);
        return true;
    } catch (const Vexa_runtimecore::Common::Exception&) {
        return false;
    }
}

inline std::string written(const Gdb::Item_definition& definition)
{
    Gdb::Xml_item_writer writer;
    definition.write_xml(writer, true);
    return std::string(writer.text());
}

} // namespace item_xml_fuzz
