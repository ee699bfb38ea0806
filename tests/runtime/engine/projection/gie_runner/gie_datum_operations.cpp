/*
 * Turns the arguments of one test operation into a Datum_operation whose run function moves a
 * single point in place through the projection engine. datum_operation picks a builder by the proj
 * name; the builder places a needed grid file, writes a GEOGTRAN or VERTTRAN text, has the engine
 * parse it, and stores the result in a closure that shares its ownership. A Datum_operation also
 * reports why it was not built: skip holds a reason for cases with no counterpart here, refused
 * means the case cannot be set up. Grids go into a scratch folder per process, so
 * set_peer_grid_folder belongs before the first operation and remove_datum_grids after the last
 * run.
 */
#include "gie_datum_operations.h"

#include "projection/core/pe_errors.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_geogtran_points.h"
#include "projection/objects/pe_verttran.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr double radians_per_degree = 0.017453292519943295;
const std::string degrees_unit = "UNIT[\"Degree\",0.0174532925199433]";
// The closing slash matters, since grid names are appended to it directly.
const std::string proj_data = "/usr/share/proj/";

struct Spheroid
{
    double a;
    double rf; // 0 for a sphere
    // Eccentricity squared from the flattening. For WGS84, f = 1 / 298.257223563 = 0.00335281, so
    // f * (2 - f) = 0.00669438. A sphere takes the zero branch, which avoids dividing by rf = 0.
    double e2() const
    {
        const double f = rf == 0.0 ? 0.0 : 1.0 / rf;
        return f * (2.0 - f);
    }
};

const std::map<std::string, Spheroid>& spheroids()
{
    // Allocated once and not destroyed, so references into the table stay valid until the process
    // ends, even while other statics are torn down.
    static const auto& table = *new std::map<std::string, Spheroid> {
        { "GRS80", { 6378137.0, 298.257222101 } },
        { "WGS84", { 6378137.0, 298.257223563 } },
        { "bessel", { 6377397.155, 299.1528128 } },
        { "clrk80ign", { 6378249.2, 293.4660212936269 } },
        { "intl", { 6378388.0, 297.0 } },
    };
    return table;
}

// Seventeen significant digits let a double survive the trip through text unchanged, so the engine
// parses the same spheroid and parameters that the closures hold as numbers.
std::string wkt_number(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The number stored under a key, or nothing when the key is absent or its text is not wholly a
// number: "12abc" and an empty text both give nullopt, so callers see them as if the argument had
// not been given.
std::optional<double> value_of(const std::map<std::string, std::string>& args, const std::string& key)
{
    const auto it = args.find(key);
    if (it == args.end())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    if (end == it->second.c_str() || *end != '\0')
        return std::nullopt;
    return v;
}

// The spheroid the arguments give (a with rf, or ellps), GRS80 without one.
std::optional<Spheroid> spheroid_of(const std::map<std::string, std::string>& args)
{
    // An explicit a wins over ellps, and without a readable rf it means a sphere. Nullopt comes
    // back in one case only, an ellps name that the table does not hold; molodensky relies on
    // this.
    if (const auto a = value_of(args, "a"))
        return Spheroid { *a, value_of(args, "rf").value_or(0.0) };
    const auto name = args.find("ellps");
    if (name == args.end())
        return spheroids().at("GRS80");
    const auto it = spheroids().find(name->second);
    if (it == spheroids().end())
        return std::nullopt;
    return it->second;
}

std::string geogcs(const std::string& name, const Spheroid& s)
{
    return "GEOGCS[\"" + name + "\",DATUM[\"D_" + name + "\",SPHEROID[\"S_" + name + "\"," + wkt_number(s.a) + ","
        + wkt_number(s.rf) + "]],PRIMEM[\"Greenwich\",0]," + degrees_unit + "]";
}

struct Free_geogtran
{
    void operator()(pe_geogtran* transformation) const { pe_geogtran_free(transformation); }
};
struct Free_verttran
{
    void operator()(pe_verttran* transformation) const { pe_verttran_free(transformation); }
};

// A transformation from the first spheroid's system to the second's by the
// method and parameters; null when the engine refuses the text.
std::shared_ptr<pe_geogtran> geogtran(const Spheroid& from, const Spheroid& to, const std::string& method,
    const std::vector<std::pair<std::string, double>>& parameters)
{
    // Text and parse share one place: every parameter is written by name with its value, so a
    // parameter left out by the caller is also absent from the text the engine judges. The names
    // "From" and "To" are only labels; the spheroids carry the difference.
    std::string text
        = "GEOGTRAN[\"T\"," + geogcs("From", from) + "," + geogcs("To", to) + ",METHOD[\"" + method + "\"]";
    for (const auto& [name, v] : parameters)
        text += ",PARAMETER[\"" + name + "\"," + wkt_number(v) + "]";
    text += "]";
    pe_err err {};
    return std::shared_ptr<pe_geogtran>(pe_geogtran_from_string_errext(text.c_str(), &err), Free_geogtran());
}

// Path of the scratch folder, empty until place_grid creates it. That emptiness is the test both
// for creating it once and for having nothing to remove.
std::string& data_home()
{
    static std::string home;
    return home;
}

std::string& peer_grid_folder_text()
{
    static std::string folder;
    return folder;
}

std::string peer_grid_folder()
{
    return peer_grid_folder_text();
}

// Reverses the eight bytes for a little-endian host, then copies them into the double with memcpy,
// because the buffer has no alignment guarantee for a direct read.
double big_endian_double(const unsigned char* bytes)
{
    unsigned char native[8];
    for (int i = 0; i < 8; ++i)
        native[i] = bytes[7 - i];
    double v;
    std::memcpy(&v, native, 8);
    return v;
}

int big_endian_int(const unsigned char* bytes)
{
    // Each byte is widened to unsigned before shifting, so a high first byte cannot overflow a
    // signed int. Bytes 00 00 05 A0 give 5 * 256 + 160 = 1440.
    return static_cast<int>(
        (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) | bytes[3]);
}

// A GTX geoid grid (big-endian header and floats, rows from the south) in
// the EGM96 layout the engine reads: six single-precision limits and
// spacings, rows from the north, and the first column repeated at the east
// end when the grid goes round the world.
bool write_egm96_layout(const std::string& gtx_path, const std::string& grd_path)
{
    std::ifstream in(gtx_path, std::ios::binary);
    const std::vector<unsigned char> gtx((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header is four doubles and two ints, 40 bytes. A file that could not be opened reads as
    // empty and also ends here.
    if (gtx.size() < 40)
        return false;
    const double south = big_endian_double(gtx.data());
    const double west = big_endian_double(gtx.data() + 8);
    const double dlat = big_endian_double(gtx.data() + 16);
    const double dlon = big_endian_double(gtx.data() + 24);
    const int rows = big_endian_int(gtx.data() + 32);
    const int columns = big_endian_int(gtx.data() + 36);
    // The size must match the header exactly, which keeps every later cell offset inside the
    // buffer. The counts are tested first, so a negative one never reaches the conversion to
    // size_t, and the product is taken in size_t to avoid int overflow.
    if (rows < 2 || columns < 2 || gtx.size() != 40u + static_cast<std::size_t>(rows) * columns * 4u)
        return false;
    // With 1440 columns at 0.25 degrees the product is 360, so 1441 columns are written and the
    // east limit becomes west + 360. A regional grid keeps its own column count.
    const bool round = std::fabs(columns * dlon - 360.0) < 1e-9;
    const int written = columns + (round ? 1 : 0);
    std::filesystem::create_directories(std::filesystem::path(grd_path).parent_path());
    std::ofstream out(grd_path, std::ios::binary);
    const float header[6]
        = { static_cast<float>(south), static_cast<float>(south + (rows - 1) * dlat), static_cast<float>(west),
              static_cast<float>(west + (written - 1) * dlon), static_cast<float>(dlat), static_cast<float>(dlon) };
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    // Source row 0 is the southernmost, so counting down writes north first. In the extra column c
    // equals columns, and c % columns brings it back to the first cell of the same row.
    for (int r = rows - 1; r >= 0; --r)
        for (int c = 0; c < written; ++c) {
            const unsigned char* big = gtx.data() + 40 + (static_cast<std::size_t>(r) * columns + c % columns) * 4;
            const unsigned char native[4] = { big[3], big[2], big[1], big[0] };
            out.write(reinterpret_cast<const char*>(native), 4);
        }
    return static_cast<bool>(out);
}

// A grid in the scratch data home where the engine looks for it: proj-data's
// NTv2 grids linked into ntv2/, the peer's egm96_15.gtx rewritten as
// vertical/egm/egm96_15.grd. False when the grid is missing.
bool place_grid(const std::string& name)
{
    // Remembers the outcome for each name, failures included, so a grid is looked for once per
    // process. A peer folder set after a name has failed does not change the answer for that name.
    static std::map<std::string, bool> placed;
    if (const auto it = placed.find(name); it != placed.end())
        return it->second;
    // The entry starts as false and the reference stays valid while the map grows; each return
    // below stores its result through it.
    bool& done = placed[name];
    // Made before any look-up, which reads PEDATAHOME once.
    if (data_home().empty()) {
        data_home() = (std::filesystem::temp_directory_path() / ("gie_runner_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(data_home());
        setenv("PEDATAHOME", data_home().c_str(), 1);
    }
    // proj-data's grid, else the peer's test grid of that name.
    const std::string base = std::filesystem::path(name).filename().string();
    // The peer folder's downsampled copy stands in for egm96_15.gtx; every other name is first
    // tried under the proj-data folder, with any subfolder it carries. The fallback uses the bare
    // file name.
    std::string source = name == "egm96_15.gtx" ? peer_grid_folder() + "/egm96_15_downsampled.gtx" : proj_data + name;
    if (!std::filesystem::exists(source))
        source = peer_grid_folder() + "/" + base;
    if (!std::filesystem::exists(source))
        return done = false;
    // The length test keeps size() - 4 from wrapping round on short names and asks for at least
    // one character before the extension.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".gsb") == 0) {
        std::filesystem::create_directories(data_home() + "/ntv2");
        std::error_code ignored;
        // The error code form does not throw when a link of that name already exists, as when two
        // names share one base; the existing link then stays.
        std::filesystem::create_symlink(source, data_home() + "/ntv2/" + base, ignored);
        return done = true;
    }
    // The peer's cases were computed on the downsampled copy of its own test
    // data, which the build unpacks beside the .gie files.
    if (name != "egm96_15.gtx")
        return done = false;
    return done = write_egm96_layout(source, data_home() + "/vertical/egm/egm96_15.grd");
}

// The grid a grids= list names (its first, an optional '@' dropped).
std::string first_grid(const std::string& list)
{
    std::string name = list.substr(0, list.find(','));
    if (!name.empty() && name[0] == '@')
        name.erase(0, 1);
    return name;
}

// Parameter name for a grid: folder and last extension are dropped, so "BETA2007.gsb" becomes
// "Dataset_BETA2007". The stem must agree with the file name that place_grid creates.
std::string dataset_of(const std::string& grid)
{
    const std::string base = std::filesystem::path(grid).filename().string();
    return "Dataset_" + base.substr(0, base.rfind('.'));
}

// A GEOGTRAN run on points in degrees, 2D: forward goes from the first
// system to the second unless the peer's forward is the transformation's
// reverse.
Datum_operation horizontal(std::shared_ptr<pe_geogtran> transformation, bool peer_forward_is_reverse)
{
    Datum_operation op;
    // The closure is set even when the transformation is null, so refused has to be checked before
    // run is called.
    op.refused = transformation == nullptr;
    op.run = [transformation, peer_forward_is_reverse](bool inverse, double* point) {
        // The two flags cancel out: a forward run uses 1 to 2 normally and 2 to 1 when the peer's
        // forward is the reverse, and an inverse run takes the opposite of each.
        const int direction = inverse != peer_forward_is_reverse ? PE_TRANSFORM_2_TO_1 : PE_TRANSFORM_1_TO_2;
        return pe_geogtran_transform_points(transformation.get(), 1, point, 0, direction) == 1;
    };
    return op;
}

Datum_operation molodensky(const std::map<std::string, std::string>& args)
{
    Datum_operation op;
    const auto from = spheroid_of(args);
    if (!from) {
        // at() cannot throw here, because spheroid_of fails only when ellps is present with an
        // unknown name.
        op.skip = "ellipsoid " + args.at("ellps") + " is not in the runner's table";
        return op;
    }
    // The target spheroid by the differences (the peer refuses the operation
    // without them, as the engine does without the translations).
    const double f = from->rf == 0.0 ? 0.0 : 1.0 / from->rf;
    const double target_f = f + value_of(args, "df").value_or(0.0);
    // The differences are added to a and to the flattening, not to rf. From WGS84, da = 251 and df
    // = 1.41927e-05 give a = 6378388 and rf of about 297. A target flattening of exactly zero is
    // written as rf = 0, a sphere.
    const Spheroid to { from->a + value_of(args, "da").value_or(0.0), target_f == 0.0 ? 0.0 : 1.0 / target_f };
    const bool abridged = args.count("abridged") != 0;
    std::vector<std::pair<std::string, double>> parameters;
    double values[16] = {};
    const char* keys[] = { "dx", "dy", "dz" };
    const char* names[] = { "X_Axis_Translation", "Y_Axis_Translation", "Z_Axis_Translation" };
    // A missing translation stays out of the parameters, which lets the engine refuse the text,
    // while its slot in values stays zero. The two must be filled together: the text decides
    // refusal, values feeds the method call.
    for (int i = 0; i < 3; ++i)
        if (const auto v = value_of(args, keys[i])) {
            parameters.emplace_back(names[i], *v);
            values[i] = *v;
        }
    const auto transformation = geogtran(*from, to, abridged ? "Molodensky_Abridged" : "Molodensky", parameters);
    op.refused = transformation == nullptr;
    op.heights = true;
    op.a = from->a;
    op.e2 = from->e2();
    // Through the method itself, which takes heights where the GEOGTRAN's
    // points do not.
    const pe_method_def* entry = pe_methlist_entry_by_code(abridged ? 9605 : 9604);
    const double s1[2] = { from->a, from->e2() };
    const double s2[2] = { to.a, to.e2() };
    std::vector<double> kept(values, values + 16);
    // The closure keeps its own copies of both spheroids and the values, plus a share of the
    // transformation, since it runs after this function has returned.
    op.run = [entry, transformation, s1 = std::vector<double>(s1, s1 + 2), s2 = std::vector<double>(s2, s2 + 2), kept](
                 bool inverse, double* point) {
        // The method works in radians on a copy, so on failure the point's first two coordinates
        // are unchanged. The height is passed by address and is updated in place. Both directions
        // get the spheroids in the same order; choosing inverse or forward is what turns the
        // calculation round.
        double radians[2] = { point[0] * radians_per_degree, point[1] * radians_per_degree };
        const auto call = inverse ? entry->inverse : entry->forward;
        if (call(transformation.get(), s1.data(), s2.data(), kept.data(), 1, radians, &point[2]) != 1)
            return false;
        point[0] = radians[0] / radians_per_degree;
        point[1] = radians[1] / radians_per_degree;
        return true;
    };
    return op;
}

Datum_operation vertical_grid(const std::map<std::string, std::string>& args)
{
    Datum_operation op;
    op.heights = true;
    if (args.count("multiplier") != 0) {
        op.skip = "vgridshift's +multiplier has no counterpart (the engine applies the geoid height as it is)";
        return op;
    }
    const std::string grid = args.count("grids") != 0 ? first_grid(args.at("grids")) : "";
    // A grid found nowhere is left for the engine to refuse.
    if (!place_grid(grid) && grid == "egm96_15.gtx") {
        op.skip = "the peer's test grid egm96_15_downsampled.gtx is not unpacked";
        return op;
    }
    std::string text = "VERTTRAN[\"V\"," + geogcs("WGS84", spheroids().at("WGS84"))
        + ",VERTCS[\"E\",VDATUM[\"Ellipsoid\"],PARAMETER[\"Vertical_Shift\",0.0],PARAMETER[\"Direction\",1.0],"
          "UNIT[\"Meter\",1.0]],VERTCS[\"G\",VDATUM[\"Geoid\"],PARAMETER[\"Vertical_Shift\",0.0],"
          "PARAMETER[\"Direction\",1.0],UNIT[\"Meter\",1.0]],VTMETHOD[\"EGM96\"]";
    // With no grid named, the parameter is left out altogether instead of being written with an
    // empty dataset name.
    if (!grid.empty())
        text += ",PARAMETER[\"" + dataset_of(grid) + "\",0.0]";
    text += "]";
    pe_err err {};
    std::shared_ptr<pe_verttran> transformation(pe_verttran_from_string_errext(text.c_str(), &err), Free_verttran());
    // Setup runs only on a parsed transformation, and after the grid has been placed. On refusal
    // the function returns before run is set, so run stays empty.
    op.refused = transformation == nullptr || pe_verttran_setup(transformation.get(), 1) != 1;
    if (op.refused)
        return op;
    // The method is looked up by the code of the parsed transformation, so it follows the VTMETHOD
    // named in the text.
    const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_code(pe_verttran_vtmethod(transformation.get())->code);
    op.run = [entry, transformation](bool inverse, double* point) {
        // Semi-major axis and eccentricity squared of WGS84, the same spheroid as in the text
        // above. The point is passed on in degrees, with the degree factor as an argument, where
        // molodensky converts it beforehand.
        const double spheroid[2] = { 6378137.0, 0.0066943799901413165 };
        const auto call = inverse ? entry->inverse : entry->forward;
        return call(transformation.get(), spheroid, radians_per_degree, 0.0, 1.0, 1.0, nullptr, 1, point, &point[2])
            == 1;
    };
    return op;
}

Datum_operation horizontal_grid(const std::string& grid, const Spheroid& from, bool peer_forward_is_reverse)
{
    // A grid found nowhere is left for the engine to refuse.
    place_grid(grid);
    Datum_operation op = horizontal(
        geogtran(from, spheroids().at("GRS80"), "NTv2", { { dataset_of(grid), 0.0 } }), peer_forward_is_reverse);
    op.a = from.a;
    op.e2 = from.e2();
    return op;
}

// A latlong with towgs84: to WGS 84 by a geocentric translation or, with
// seven values, the position vector rotation (rotations in arc-seconds,
// scale in parts per million, as both write them). The peer's forward runs
// from WGS 84 to the system.
Datum_operation to_wgs84(const std::string& values, const Spheroid& from)
{
    std::vector<double> v;
    // Splits at commas. The <= admits start == size(), so the empty part after a closing comma
    // counts as a value, 0.0; an empty text gives one value and is skipped below. For
    // "598.1,73.7,418.2" the starts are 0, 6 and 11, and the last part runs to the end because no
    // comma is found.
    for (std::size_t start = 0; start <= values.size();) {
        const std::size_t comma = values.find(',', start);
        v.push_back(std::strtod(values.substr(start, comma - start).c_str(), nullptr));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    Datum_operation op;
    if (v.size() != 3 && v.size() != 7) {
        op.skip = "towgs84 with other than three or seven values";
        return op;
    }
    std::vector<std::pair<std::string, double>> parameters
        = { { "X_Axis_Translation", v[0] }, { "Y_Axis_Translation", v[1] }, { "Z_Axis_Translation", v[2] } };
    if (v.size() == 7) {
        parameters.insert(parameters.end(),
            { { "X_Axis_Rotation", v[3] }, { "Y_Axis_Rotation", v[4] }, { "Z_Axis_Rotation", v[5] },
                { "Scale_Difference", v[6] } });
    }
    // This replaces the whole of op, so a and e2 have to be set afterwards.
    op = horizontal(geogtran(from, spheroids().at("WGS84"),
                        v.size() == 7 ? "Position_Vector" : "Geocentric_Translation", parameters),
        true);
    op.a = from.a;
    op.e2 = from.e2();
    return op;
}

} // namespace

// Chooses the builder. Nullopt means that the arguments describe no datum operation handled here,
// which differs from a returned operation marked skip or refused.
std::optional<Datum_operation> datum_operation(const std::map<std::string, std::string>& args)
{
    const auto proj = args.find("proj");
    if (proj == args.end())
        return std::nullopt;
    const std::string& name = proj->second;
    if (name == "molodensky")
        return molodensky(args);
    if (name == "vgridshift")
        return vertical_grid(args);
    if (name == "hgridshift") {
        const std::string grid = args.count("grids") != 0 ? first_grid(args.at("grids")) : "";
        // Without a grid name the case counts as refused directly, and no engine call is made.
        if (grid.empty()) {
            Datum_operation op;
            op.refused = true;
            return op;
        }
        return horizontal_grid(grid, spheroids().at("GRS80"), false);
    }
    if (name == "helmert" || name == "molobadekas") {
        Datum_operation op;
        op.skip = "the cases of +proj=" + name
            + " take Earth-centred coordinates (or time-dependent and transposed forms), where the engine's methods "
              "take geographic points";
        return op;
    }
    if (name != "latlong" && name != "longlat")
        return std::nullopt;
    const auto from = spheroid_of(args);
    // A datum is settled before nadgrids and towgs84, so it takes precedence over both. For
    // potsdam the spheroid is always bessel, whatever ellps says.
    const auto datum = args.find("datum");
    if (datum != args.end() && datum->second == "potsdam")
        return horizontal_grid("BETA2007.gsb", spheroids().at("bessel"), true);
    if (datum != args.end()) {
        Datum_operation op;
        op.skip = "datum " + datum->second + " is not in the runner's table";
        return op;
    }
    if (from && args.count("nadgrids") != 0)
        return horizontal_grid(first_grid(args.at("nadgrids")), *from, true);
    if (from && args.count("towgs84") != 0)
        return to_wgs84(args.at("towgs84"), *from);
    // Reached by a latlong with no shift to apply, and by one whose ellps is unknown and which
    // names no datum.
    return std::nullopt;
}

// Call this before the first operation that needs a grid, since place_grid keeps its earlier
// answers.
void set_peer_grid_folder(const std::string& folder)
{
    peer_grid_folder_text() = folder;
}

void remove_datum_grids()
{
    if (data_home().empty())
        return;
    std::error_code ignored;
    // Removes the links themselves, not the grids they point to. The stored path and the
    // remembered placements remain, so a later operation would not place its grid again; call this
    // once all runs are done. Errors are ignored, and the folder may then stay behind.
    std::filesystem::remove_all(data_home(), ignored);
}
