/*
 * Writes transformation texts around a method and dataset, has the library parse them, and returns
 * the results in owning pointers. A text that fails to parse records a test failure but does not
 * stop the test, so callers can receive null. Vertical transformations come back already set up,
 * whereas a geographic one can instead have its grid loaded for a region and put in place by hand.
 */
#include "grid_transformation.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_memory.h"
#include "projection/lists/pe_coef_setup.h"
#include "projection/lists/pe_lists.h"

#include <gtest/gtest.h>

namespace {

const std::string degrees = "UNIT[\"Degree\",0.0174532925199433]";

// Seventeen significant digits let a double survive the trip through text unchanged.
std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace

Geogtran grid_geogtran(const std::string& method, const std::string& dataset, double value)
{
    const std::string text = "GEOGTRAN[\"T\",GEOGCS[\"NAD27\",DATUM[\"D_North_American_1927\",SPHEROID[\"Clarke_1866\","
                             "6378206.4,294.9786982]],PRIMEM[\"Greenwich\",0],"
        + degrees
        + "],GEOGCS[\"NAD83\","
          "DATUM[\"D_North_American_1983\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],"
          "PRIMEM[\"Greenwich\",0],"
        + degrees + "],METHOD[\"" + method + "\"],PARAMETER[\"" + dataset + "\"," + number(value) + "]]";
    pe_err err {};
    Geogtran made(pe_geogtran_from_string_errext(text.c_str(), &err));
    EXPECT_NE(made, nullptr) << err.code << " " << err.message;
    return made;
}

// Flag 1 writes the dataset value as 0 and any other flag as 1, and the same flag goes to the
// setup, so text and setup agree.
Verttran grid_verttran(const std::string& method, const std::string& dataset, double interpolation, int flag)
{
    std::string text = "VERTTRAN[\"V\",GEOGCS[\"WGS84\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                       "298.257223563]],PRIMEM[\"Greenwich\",0],"
        + degrees
        + "],VERTCS[\"E\",VDATUM[\"Ellipsoid\"],"
          "PARAMETER[\"Vertical_Shift\",0.0],PARAMETER[\"Direction\",1.0],UNIT[\"Meter\",1.0]],"
          "VERTCS[\"G\",VDATUM[\"Geoid\"],PARAMETER[\"Vertical_Shift\",0.0],PARAMETER[\"Direction\",1.0],"
          "UNIT[\"Meter\",1.0]],VTMETHOD[\""
        + method + "\"],PARAMETER[\"" + dataset + "\"," + number(flag == 1 ? 0.0 : 1.0) + "]";
    if (method == "VTGridFile")
        text += ",PARAMETER[\"Interpolation_Type\"," + number(interpolation) + "]";
    text += "]";
    pe_err err {};
    Verttran made(pe_verttran_from_string_errext(text.c_str(), &err));
    EXPECT_NE(made, nullptr) << err.code << " " << err.message << " in " << text;
    if (made != nullptr)
        pe_verttran_setup(made.get(), flag);
    return made;
}

// The extent is taken by value because it is converted and extended here; it must hold at least
// four numbers.
int load_with_extent(
    const Geogtran& transformation, int method_code, const std::string& dataset, int flag, std::vector<double> extent)
{
    // Radians (an angular factor of 1), no longitude offset.
    for (int i = 0; i < 4; ++i)
        extent[i] *= 0.017453292519943295;
    extent.push_back(0.0);
    extent.push_back(1.0);
    pe_coef_block* block = pe_coef_block_new();
    const int loaded = pe_methlist_entry_by_code(method_code)->load(block, dataset.c_str(), flag, extent.data());
    // On any result but 1 the block is freed here and the transformation stays untouched.
    if (loaded != 1) {
        pe_coef_block_free(block);
        return loaded;
    }
    transformation->setup.block = block;
    // The state is stored after the block, so whoever reads it as ready finds the block in place.
    transformation->setup.state.store(PE_COEF_READY);
    return loaded;
}
