#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct pe_object;
struct pe_vertcs;

// The process-wide caches that make every coordinate system exist once: weak
// references by factory code and by the engine's upper-cased key text.
namespace Vexa_runtimecore::Geometry {

class PE_coord_sys_value;
class PE_vertical_coord_sys_value;

std::shared_ptr<PE_coord_sys_value> get_coord_sys_value(int wkid);
// The live value cached for the id, or empty; never creates one.
std::shared_ptr<PE_coord_sys_value> find_coord_sys_value(int wkid);
std::shared_ptr<PE_coord_sys_value> get_coord_sys_value(const std::string& text);
std::shared_ptr<PE_coord_sys_value> get_coord_sys_value(const char* text);
// The caller keeps its object; a system whose name has a factory code is
// represented by the factory's definition of that code.
std::shared_ptr<PE_coord_sys_value> get_coord_sys_value(const pe_object* coordsys);

std::shared_ptr<PE_vertical_coord_sys_value> get_vertical_coord_sys_value(int vcs_wkid);
// Empty (no exception) for a text that holds no vertical system.
std::shared_ptr<PE_vertical_coord_sys_value> get_vertical_coord_sys_value(const std::string& text);
std::shared_ptr<PE_vertical_coord_sys_value> get_vertical_coord_sys_value(const char* text);
std::shared_ptr<PE_vertical_coord_sys_value> get_vertical_coord_sys_value(const pe_vertcs* vertcs);

// Entries of the horizontal maps, live or expired, for tests of the purge.
std::size_t coord_sys_cache_text_entries();
std::size_t coord_sys_cache_id_entries();

} // namespace Vexa_runtimecore::Geometry
