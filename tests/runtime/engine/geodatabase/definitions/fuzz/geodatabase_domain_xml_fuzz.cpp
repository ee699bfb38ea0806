// Fuzz entry: any text read as a coded value domain and as a range domain.
// Each read either succeeds or fails with one of the engine's own
// exceptions; what was read writes, and (with codes) reads back to the same
// document.

#include "common/errors/Exception.h"
#include "geodatabase/definitions/Coded_value_domain.h"
#include "geodatabase/definitions/Range_domain.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;

template <typename Domain>
bool read_into(Domain& domain, const std::string& document)
{
    try {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        domain.read_xml(reader);
        return true;
    } catch (const Vexa_runtimecore::Common::Exception&) {
        return false;
    }
}

template <typename Domain>
bool has_values(const Domain& domain)
{
    if constexpr (std::is_same_v<Domain, Gdb::Coded_value_domain>)
        return !domain.coded_values().empty();
    else
        return true;
}

// A coded value domain read without codes (its list began with another
// element) writes a document that cannot be read back: the round trip is
// checked for the others.
template <typename Domain>
void round_trip(const std::string& document)
{
    Domain domain;
    if (!read_into(domain, document) || !has_values(domain))
        return;
    std::string written;
    try {
        Gdb::Xml_item_writer writer;
        domain.write_xml(writer, true);
        written = std::string(writer.text());
    } catch (const Vexa_runtimecore::Common::Exception&) {
        // Codes of a type without a typed form cannot be written.
        return;
    }
    Domain again;
    if (!read_into(again, written))
        std::abort();
    Gdb::Xml_item_writer writer;
    again.write_xml(writer, true);
    if (writer.text() != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string document(reinterpret_cast<const char*>(data), size);
    round_trip<Gdb::Coded_value_domain>(document);
    round_trip<Gdb::Range_domain>(document);
    return 0;
}
