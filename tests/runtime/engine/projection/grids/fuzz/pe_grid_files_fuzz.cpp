// Fuzz entry: the input, after a first byte choosing the format, becomes a
// grid file (NTv2, a HARN pair, EGM96, GEOID, VERTCON or VTGridFile) below a
// scratch data home; it is loaded whole and kept on disk, and a few points go
// through it both ways. Whatever the header says, nothing reads, sizes or
// divides outside what the file holds.

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_geogtran_points.h"
#include "projection/objects/pe_verttran.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The home is made once, on the first input, and later inputs write over the same files in it, so
// a run leaves at most one home behind.
const std::string& data_home()
{
    static const std::string home = [] {
        const std::filesystem::path temporary = std::filesystem::temp_directory_path();
        std::string pattern = (temporary / "pe_grid_fuzz_XXXXXX").string();
        // mkdtemp replaces the six X's inside pattern itself, which is why pattern is a modifiable
        // string. If it fails, the folders are made straight in the temporary directory.
        const char* made = mkdtemp(pattern.data());
        const std::string path = made != nullptr ? made : temporary.string();
        for (const char* folder :
            { "ntv2", "harn", "vertical/egm", "vertical/geoid", "vertical/vertcon", "vertical/vtgridfiles" })
            std::filesystem::create_directories(path + "/" + folder);
        setenv("PEDATAHOME", path.c_str(), 1);
        return path;
    }();
    return home;
}

// The stream is a temporary, so the file is flushed and closed before write returns and a
// transformation can open it. Truncation keeps the tail of a longer earlier input out of the new
// file.
void write(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
}

const std::string degrees = "UNIT[\"Degree\",0.0174532925199433]";
const std::string wgs84
    = "GEOGCS[\"W\",DATUM[\"D_W\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"G\",0]," + degrees + "]";

// Value 0 has the grid read whole, any other leaves it on disk. The text itself is well formed
// whatever the grid holds, so failing to parse it aborts.
void horizontal(const char* method, double value)
{
    const std::string text = "GEOGTRAN[\"T\"," + wgs84 + "," + wgs84 + ",METHOD[\"" + method
        + "\"],PARAMETER[\"Dataset_fuzz\"," + std::to_string(value) + "]]";
    pe_geogtran* transformation = pe_geogtran_from_string_errext(text.c_str(), nullptr);
    if (transformation == nullptr)
        std::abort();
    double points[] = { -99.5, 41.0, 10.0, 50.0, 150.0, -14.0, 0.0, 0.0, -170.0, -14.0 };
    // Both directions work on the same array, so the second starts from whatever the first made of
    // the points. A count above the five points passed in aborts.
    for (int direction : { 0, 1 })
        if (pe_geogtran_transform_points(transformation, 5, points, 0, direction) > 5)
            std::abort();
    pe_geogtran_free(transformation);
}

void vertical(const char* method, int flag)
{
    const std::string text = "VERTTRAN[\"V\"," + wgs84
        + ",VERTCS[\"E\",VDATUM[\"E\"],PARAMETER[\"Vertical_Shift\",0.0],"
          "PARAMETER[\"Direction\",1.0],UNIT[\"Meter\",1.0]],VERTCS[\"G\",VDATUM[\"G\"],PARAMETER[\"Vertical_Shift\","
          "0.0],PARAMETER[\"Direction\",1.0],UNIT[\"Meter\",1.0]],VTMETHOD[\""
        + std::string(method) + "\"],PARAMETER[\"Dataset_fuzz\",0.0],PARAMETER[\"Interpolation_Type\",4.0]]";
    pe_verttran* transformation = pe_verttran_from_string_errext(text.c_str(), nullptr);
    if (transformation == nullptr)
        std::abort();
    pe_verttran_setup(transformation, flag);
    const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_name(method);
    // Semi-major axis and squared eccentricity, 2f - f² with f = 1/298.257223563.
    const double spheroid[2] = { 6378137.0, 0.0066943799901413165 };
    // Longitudes come in both conventions (-170 and 359.9), and two points lie at or near a pole,
    // where cell look-ups meet their limits.
    const double points[] = { -99.5, 41.0, 10.0, 50.0, 359.9, -89.9, 0.0, 90.0, -170.0, -14.0 };
    double heights[5] = {};
    // The method's own slots are called directly. Heights start at zero and the inverse continues
    // from the forward result.
    for (const auto run : { entry->forward, entry->inverse })
        if (run(transformation, spheroid, 0.017453292519943295, 0.0, 1.0, 1.0, nullptr, 5, points, heights) > 5)
            std::abort();
    pe_verttran_free(transformation);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string& home = data_home();
    // A first byte of 14 gives 14 % 6 = 2, the EGM96 case. An input of that one byte alone still
    // runs, with an empty grid file.
    const int kind = data[0] % 6;
    ++data;
    --size;
    switch (kind) {
    case 0:
        write(home + "/ntv2/fuzz.gsb", data, size);
        horizontal("NTv2", 0.0);
        horizontal("NTv2", 1.0);
        break;
    case 1:
        // Both files of the pair get the same bytes, so their headers agree.
        write(home + "/harn/fuzz.las", data, size);
        write(home + "/harn/fuzz.los", data, size);
        horizontal("HARN", 0.0);
        horizontal("HARN", 1.0);
        break;
    default: {
        // Kinds 2 to 5 index both arrays as 0 to 3, so the two must keep the same order.
        const char* methods[] = { "EGM96", "GEOID", "VERTCON", "VTGridFile" };
        const char* files[] = { "egm/fuzz.grd", "geoid/fuzz.bin", "vertcon/fuzz", "vtgridfiles/fuzz.vtd" };
        write(home + "/vertical/" + files[kind - 2], data, size);
        vertical(methods[kind - 2], 1);
        vertical(methods[kind - 2], 0);
        break;
    }
    }
    return 0;
}
