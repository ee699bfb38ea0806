#include "common/environment/Runtime_environment.h"

#include "common/errors/Common_exceptions.h"
#include "common/streams/file_path.h"

namespace Vexa_runtimecore::Common {

namespace {

// Grid line names and hemisphere letters: 0-1 the MGRS and UTM grids' easting
// and northing suffixes, 2-7 the named parallels and the zero meridian, 8-11
// the latitude/longitude grid's east, north, west and south letters.
constexpr const char* default_label_texts[Runtime_environment::label_text_count] = {
    "e",
    "n",
    "Arctic Circle",
    "Tropic of Cancer",
    "Equator",
    "Tropic of Capricorn",
    "Antarctic Circle",
    "Prime Meridian",
    "e",
    "n",
    "w",
    "s",
};

} // namespace

std::shared_ptr<Runtime_environment> Runtime_environment::instance()
{
    // Never destroyed: worker threads may read the folders while the process exits.
    static const std::shared_ptr<Runtime_environment>& the_instance
        = *new std::shared_ptr<Runtime_environment>(new Runtime_environment());
    return the_instance;
}

Runtime_environment::Runtime_environment()
{
    for (std::size_t i = 0; i < label_text_count; ++i)
        label_texts_[i] = default_label_texts[i];
}

void Runtime_environment::set_install_folder(const std::string& path)
{
    install_folder_ = path;
    if (resource_folder_.empty())
        set_resource_folder(join_path(path, "resources"));
}

void Runtime_environment::set_resource_folder(const std::string& path)
{
    resource_folder_ = path;
    shaders_folder_ = join_path(path, "shaders");
    symbols_folder_ = join_path(path, "symbols");
    hydrographic_data_file_ = join_path(join_path(symbols_folder_, "hydrographic_s57"), "hydrographic_s57.dat");
}

const std::string& Runtime_environment::label_text(std::size_t index) const
{
    if (index >= label_text_count)
        throw Out_of_range_exception("Label text index out of range");
    return label_texts_[index];
}

} // namespace Vexa_runtimecore::Common
