#include "geometry/spatial_reference/pe_object_helpers.h"

#include "projection/core/pe_errors.h"
#include "projection/database/pe_code_ranges.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_unit.h"
#include "projection/objects/pe_vertcs.h"

namespace Vexa_runtimecore::Geometry {

namespace {

pe_object* create_by_type(int kind, int code, pe_err* err)
{
    if (pe_code_valid_for_type(kind, code) != 0)
        return pe_factory_create_by_type(kind, code, nullptr);
    pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 201, "pe_factory_by_type_errext", 'd', code);
    return nullptr;
}

} // namespace

pe_object* pe_factory_create_projection(int code, pe_err* err)
{
    return create_by_type(PE_TYPE_PROJECTION, code, err);
}

pe_object* pe_factory_create_coordsys(int code, pe_err* err)
{
    return create_by_type(PE_TYPE_COORDSYS, code, err);
}

pe_vertcs* pe_factory_create_vertcs(int code, pe_err* err)
{
    return static_cast<pe_vertcs*>(create_by_type(PE_TYPE_VERTCS, code, err));
}

pe_object* pe_factory_create_geogtran(int code, pe_err* err)
{
    return create_by_type(PE_TYPE_GEOGTRAN, code, err);
}

pe_unit* pe_factory_create_areaunit(int code, pe_err* err)
{
    return static_cast<pe_unit*>(create_by_type(PE_TYPE_AREAUNIT, code, err));
}

char* coordsys_to_text(const pe_object* object, char* buffer)
{
    if (buffer == nullptr)
        return nullptr;
    buffer[0] = '\0';
    if (pe_object_is(object, PE_TYPE_COORDSYS))
        pe_coordsys_to_string_ext(object, nullptr, 0, buffer);
    return buffer;
}

char* vertcs_to_text(const pe_object* object, int options, char* buffer)
{
    if (buffer == nullptr)
        return nullptr;
    buffer[0] = '\0';
    if (!pe_object_is(object, PE_TYPE_HVCOORDSYS))
        return buffer;
    auto* compound = static_cast<const pe_hvcoordsys*>(object);
    pe_hvcoordsys_to_string(compound, nullptr, options, PE_BUFFER_MAX, buffer);
    return buffer;
}

pe_object* release_coordsys(pe_object*& holder)
{
    pe_object* object = holder;
    holder = nullptr;
    if (pe_object_is(object, PE_TYPE_GEOGCS)) {
        pe_geogcs_free(static_cast<pe_geogcs*>(object));
        return nullptr;
    }
    if (pe_object_is(object, PE_TYPE_PROJCS)) {
        pe_projcs_free(static_cast<pe_projcs*>(object));
        return nullptr;
    }
    return object;
}

void release_vertcs(pe_vertcs*& holder)
{
    pe_vertcs* object = holder;
    holder = nullptr;
    if (object != nullptr)
        pe_vertcs_free(object);
}

std::int32_t hash_text(std::string_view text)
{
    std::uint32_t h = 5381;
    for (char c : text)
        h = (h * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c))))
            & 0x7FFFFFFFu;
    return static_cast<std::int32_t>(h);
}

} // namespace Vexa_runtimecore::Geometry
