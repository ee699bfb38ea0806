#!/usr/bin/env python3
"""Writes the built-in database's constant tables from PROJ's proj.db.

Only rows whose authority is EPSG are read (PROJ-LICENSE beside this script
covers proj.db; EPSG-VERSION names the edition it was written against). The
output is plain constexpr rows in several translation units: every text lives
once in one char array and rows hold offsets into it, so the compiler sees
no constructors and no relocations.

Usage: generate_builtin_tables.py <proj.db> <core folder> <output folder>
"""

import math
import os
import re
import sqlite3
import sys
import unicodedata

NAME_MAX = 79

# Kind bits of the engine.
GEOGCS, PROJCS, VERTCS, HVCOORDSYS = 0x1, 0x2, 0x8, 0x10
DATUM, VDATUM, GEOGTRAN, LINUNIT, ANGUNIT = 0x20, 0x40, 0x80, 0x100, 0x200
PRIMEM, SPHEROID, VERTTRAN, AREAUNIT = 0x400, 0x800, 0x80000, 0x4000000

# The EPSG part of each kind's code ranges.
RANGES = {
    GEOGCS: [(1024, 6999), (37000, 37999), (104000, 104999)],
    PROJCS: [(1024, 6999), (20000, 32799), (53000, 54999), (65000, 65199), (102000, 103999)],
    VERTCS: [(1024, 6999), (105600, 105799), (115600, 115799)],
    HVCOORDSYS: [(5000, 7599), (107400, 107599)],
    DATUM: [(1024, 1200), (6000, 6999), (106000, 106999)],
    VDATUM: [(1024, 1999), (5100, 5299), (105100, 105299)],
    GEOGTRAN: [(1024, 1999), (3800, 8899), (10085, 10099), (15483, 15486), (15493, 15497), (15698, 15780),
               (15782, 15999), (108000, 108899)],
    VERTTRAN: [(1024, 1999), (4400, 4499), (5100, 5599), (10000, 10084), (15781, 15781), (110000, 110099)],
    LINUNIT: [(1024, 1100), (9000, 9099), (9300, 9399), (109000, 109099)],
    ANGUNIT: [(1024, 1100), (9100, 9199), (109100, 109199)],
    AREAUNIT: [(109400, 109499)],
    PRIMEM: [(8900, 8999), (108900, 108999)],
    SPHEROID: [(1024, 1999), (7000, 7399), (7600, 7999), (107000, 107399), (107600, 107999)],
}

# Names this system gives objects where the rule would give another.
CANONICAL = {
    GEOGCS: {4326: "GCS_WGS_1984", 4269: "GCS_North_American_1983", 4267: "GCS_North_American_1927",
             4258: "GCS_ETRS_1989", 4230: "GCS_European_1950", 4322: "GCS_WGS_1972", 4283: "GCS_GDA_1994"},
    DATUM: {6326: "D_WGS_1984", 6269: "D_North_American_1983", 6267: "D_North_American_1927",
            6258: "D_ETRS_1989", 6230: "D_European_1950", 6322: "D_WGS_1972", 6283: "D_GDA_1994"},
    SPHEROID: {7030: "WGS_1984", 7019: "GRS_1980", 7043: "WGS_1972", 7008: "Clarke_1866",
               7022: "International_1924", 7004: "Bessel_1841", 7001: "Airy_1830"},
    PRIMEM: {8901: "Greenwich"},
    PROJCS: {3857: "WGS_1984_Web_Mercator_Auxiliary_Sphere"},
}

# Datums of the older MGRS lettering scheme whose EPSG names the rule would
# turn into other names; the scheme's test finds them by these names. (The
# rule already gives the others of its groups; Estonia 1937 and Voirol
# Unifie 1960 have no EPSG datum, and Oman and Sierra Leone 1960 no EPSG
# datum known to be the same.)
OLDER_SCHEME_DATUMS = {6266: "D_Mporaloko", 6282: "D_Pointe_Noire", 6713: "D_Ayabelle", 6726: "D_LC5_1961",
                       1031: "D_Hermannskogel", 6605: "D_Fort_Thomas_1955"}
CANONICAL[DATUM].update(OLDER_SCHEME_DATUMS)

# Code names that also find a code (the main list holds the rule's name).
DEFSTRING_ALTERNATIVES = [(GEOGCS, 4223, "CARTHAGE_DEGREE"), (ANGUNIT, 9103, "MINUTE"), (ANGUNIT, 9104, "SECOND")]
DEFSTRING_PREFIX = {GEOGCS: "PE_GCS_", PROJCS: "PE_PCS_", VERTCS: "PE_VCS_", HVCOORDSYS: "PE_HVC_", DATUM: "PE_D_",
                    VDATUM: "PE_VERTD_", GEOGTRAN: "PE_GT_", VERTTRAN: "PE_VT_", LINUNIT: "PE_U_",
                    ANGUNIT: "PE_U_", AREAUNIT: "PE_AU_", PRIMEM: "PE_PM_", SPHEROID: "PE_S_"}

# The Web Mercator text every client of this system knows as 102100, and its
# change to the EPSG code.
WEB_MERCATOR_CODE = 102100
WEB_MERCATOR_TEXT = (
    'PROJCS["WGS_1984_Web_Mercator_Auxiliary_Sphere",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",'
    'SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],'
    'PROJECTION["Mercator_Auxiliary_Sphere"],PARAMETER["False_Easting",0.0],PARAMETER["False_Northing",0.0],'
    'PARAMETER["Central_Meridian",0.0],PARAMETER["Standard_Parallel_1",0.0],PARAMETER["Auxiliary_Sphere_Type",0.0],'
    'UNIT["Meter",1.0]]')

# Parameters of the list (code, slot): the slot says what unit the value has.
P_FALSE_EASTING, P_FALSE_NORTHING, P_SCALE_FACTOR, P_AZIMUTH, P_HEIGHT = 100001, 100002, 100003, 100004, 100005
P_CENTRAL_MERIDIAN, P_LONGITUDE_OF_CENTER = 100010, 100012
P_LATITUDE_OF_ORIGIN, P_LATITUDE_OF_CENTER = 100021, 100022
P_STANDARD_PARALLEL_1, P_STANDARD_PARALLEL_2, P_PSEUDO_STANDARD_PARALLEL_1 = 100025, 100026, 100027
P_AUXILIARY_SPHERE_TYPE, P_X_SCALE, P_Y_SCALE, P_XY_PLANE_ROTATION = 100035, 100037, 100038, 100039
PARAMETER_SLOT = {100001: 0, 100002: 1, 100003: 5, 100004: 7, 100005: 15, 100010: 2, 100012: 10, 100021: 6, 100022: 11,
                  100025: 3, 100026: 4, 100027: 3, 100035: 12, 100037: 12, 100038: 13, 100039: 14,
                  100040: 0, 100041: 1, 100042: 2, 100043: 3, 100044: 4, 100045: 5, 100046: 6, 100047: 15,
                  100048: 7, 100049: 8, 100050: 9, 100051: 10, 100052: 11}
LINEAR_PARAMETERS = {P_FALSE_EASTING, P_FALSE_NORTHING, P_HEIGHT}
SCALE_PARAMETERS = {P_SCALE_FACTOR, P_AUXILIARY_SPHERE_TYPE, P_X_SCALE, P_Y_SCALE}

# EPSG parameters of the conversions, by the parameter this system holds them in.
EPSG_PARAMETERS = {
    8801: P_LATITUDE_OF_ORIGIN, 8802: P_CENTRAL_MERIDIAN, 8805: P_SCALE_FACTOR, 8806: P_FALSE_EASTING,
    8807: P_FALSE_NORTHING, 8811: P_LATITUDE_OF_CENTER, 8812: P_LONGITUDE_OF_CENTER, 8813: P_AZIMUTH,
    8814: P_XY_PLANE_ROTATION, 8815: P_SCALE_FACTOR, 8816: P_FALSE_EASTING, 8817: P_FALSE_NORTHING,
    8818: P_PSEUDO_STANDARD_PARALLEL_1, 8819: P_SCALE_FACTOR, 8821: P_LATITUDE_OF_ORIGIN, 8822: P_CENTRAL_MERIDIAN,
    8823: P_STANDARD_PARALLEL_1, 8824: P_STANDARD_PARALLEL_2, 8826: P_FALSE_EASTING, 8827: P_FALSE_NORTHING,
    8830: P_AZIMUTH, 8832: P_STANDARD_PARALLEL_1, 8833: P_CENTRAL_MERIDIAN,
    1036: P_AZIMUTH,  # Krovak's co-latitude of the cone axis
    1039: P_HEIGHT,  # the height of Colombia Urban's projection plane
}

# EPSG conversion methods by the projection of the list that draws them; a
# method missing here leaves its projected systems out (the counts say which).
PROJECTIONS = {
    9807: 43006, 9801: 43020, 9802: 43020, 9804: 43004, 9805: 43004, 9841: 43004, 1024: 43104,
    9822: 43007, 9820: 43033, 1027: 43033, 9809: 43038, 9810: 43026, 9829: 43050, 9812: 43053,
    9815: 43054, 9806: 43028, 9818: 43021, 9819: 43039, 1041: 43039, 1028: 43002, 1029: 43002,
    9823: 43002, 9835: 43034, 9834: 43034, 9811: 43040, 1052: 43064, 9813: 43063,
}
STEREOGRAPHIC_SOUTH_POLE = 43051

# Transformation methods by the method of the list; grid methods keep their
# file as the "Dataset_" name.
HELMERT_METHODS = {9603: 9603, 9606: 9606, 9607: 9607, 9604: 9604, 9605: 9605, 9636: 9636,
                   1035: 9603, 1037: 9606, 1038: 9607}
GRID_METHODS = {9613: 9613, 9615: 9615}
OFFSET_METHODS = {9619: 9619, 9601: 9601}

# Vertical transformation methods by the vtmethod of the list, and the
# parameter that holds the offset (in metres).
VERTICAL_METHODS = {9616: 129616}
P_VERTICAL_OFFSET = 100060

# Continents of the catalog by the country or region that an EPSG area's
# name starts with ("Mozambique - south", "Europe - EEA"). Names that span
# continents (Russia, Turkey, Kazakhstan, Latin America, the Arctic) are left
# to the area's centre below.
CONTINENT_OF_AREA = {continent: set(names.split(";")) for continent, names in {
    "Africa": "Africa;Algeria;Angola;Benin;Botswana;Burkina Faso;Burundi;Cameroon;Cape Verde;"
              "Central African Republic;Chad;Comoros;Congo;Congo DR (Zaire);Cote d'Ivoire (Ivory Coast);"
              "DR Congo (Zaire);Djibouti;Egypt;Equatorial Guinea;Eritrea;Eswatini;Ethiopia;Gabon;Gambia;Ghana;"
              "Guinea;Guinea-Bissau;Kenya;Lesotho;Liberia;Libya;Madagascar;Malawi;Mali;Mauritania;Mauritius;"
              "Mayotte;Morocco;Mozambique;Namibia;Niger;Nigeria;Reunion;Rwanda;Sao Tome;Senegal;Seychelles;"
              "Sierra Leone;Somalia;South Africa;South Sudan;St Helena;Sudan;Tanzania;Togo;Tunisia;Uganda;"
              "Western Sahara;Zambia;Zimbabwe",
    "Antarctica": "Antarctica;Bouvet Island;French Southern;French Southern Territories;Heard Island",
    "Asia": "Afghanistan;Armenia;Asia;Australia Christmas;Azerbaijan;Bahrain;Bangladesh;Bhutan;"
            "British Indian Ocean Territory;Brunei;Cambodia;China;Christmas Island;Cocos (Keeling) Islands;"
            "East Timor;Georgia;India;Indonesia;Iran;Iraq;Israel;Japan;Japan excluding northern main province;"
            "Japan onshore excluding northern main province;Jordan;Korea;Kuwait;Kyrgyzstan;Laos;Lebanon;"
            "Malaysia;Maldives;Mongolia;Myanmar (Burma);Nepal;Oman;Pakistan;Palestine Territory;Philippines;"
            "Qatar;Saudi Arabia;Singapore;Sri Lanka;Syria;Taiwan;Tajikistan;Thailand;Turkmenistan;UAE;"
            "Uzbekistan;Vietnam;Yemen",
    "Europe": "Aaland Islands;Albania;Andorra;Austria;Belarus;Belgium;Bosnia;Bulgaria;Channel Islands;Croatia;"
              "Cyprus;Czechia;Denmark;Estonia;Europe;Faroe Islands;Finland;France;Germany;Gibraltar;Greece;"
              "Holy See (Vatican City State);Hungary;Iceland;Ireland;Isle of Man;Italy;Jan Mayen;Kosovo;Latvia;"
              "Liechtenstein;Lithuania;Luxembourg;Malta;Moldova;Monaco;Montenegro;Netherlands;North Macedonia;"
              "Norway;Poland;Portugal;Romania;San Marino;Serbia;Slovakia;Slovenia;Spain;Svalbard;Sweden;"
              "Switzerland;UK;Ukraine;Yugoslavia",
    "North America": "Anguilla;Antigua;Aruba;Bahamas;Bahamas (San Salvador Island);Barbados;Belize;Bermuda;"
                     "Bonaire;Canada;Caribbean;Cayman Islands;Central America;Costa Rica;Cuba;Curacao;Dominica;"
                     "Dominican Republic;El Salvador;Greenland;Grenada;Guadeloupe;Guatemala;Haiti;Honduras;"
                     "Jamaica;Martinique;Mexico;Montserrat;Netherlands Antilles;Nicaragua;North America;Panama;"
                     "Puerto Rico;St Barthelemy;St Kitts;St Lucia;St Maarten;St Martin;St Pierre;St Vincent;"
                     "Trinidad;Turks;USA;USA (all states);Virgin Islands",
    "Oceania": "American Samoa;Australasia;Australia;Cook Islands;Fiji;French Polynesia;Guam;Johnston Island;"
               "Kiribati;Marshall Islands;Micronesia;Midway Islands;Nauru;New Caledonia;New Zealand;Niue;"
               "Norfolk Island;Northern Mariana Islands;Pacific;Pacific Ocean;Palau;Papua New Guinea;Pitcairn;"
               "Samoa;Solomon Islands;Tokelau;Tonga;Tuvalu;United States Minor Outlying Islands;Vanuatu;Wake;"
               "Wallis",
    "South America": "Argentina;Bolivia;Brazil;Chile;Colombia;Colombia region 1;Colombia region 2;"
                     "Colombia region 3;Colombia region 4;Colombia region 5;Colombia region 6;Colombia region 7;"
                     "Colombia region 8;Ecuador;Falkland Islands;French Guiana;Guyana;Paraguay;Peru;South America;"
                     "South America by country;South Georgia;Suriname;Uruguay;Venezuela",
    "World": "World;World (by country);World centred on 150°E;World centred on 90°W;Not specified;"
             "To be specified",
}.items()}
CONTINENT_OF_LEAD = {lead: continent for continent, leads in CONTINENT_OF_AREA.items() for lead in leads}

# The continents tried in order on the centre of an area whose name does not
# tell (a box of west, east, south, north).
CONTINENTS = [
    ("Antarctica", -180, 180, -90, -60),
    ("Europe", -32, 45, 34, 85),
    ("Africa", -26, 60, -40, 38),
    ("Asia", 25, 180, -12, 85),
    ("Oceania", 100, 180, -60, -12),
    ("Oceania", -180, -120, -60, 30),
    ("North America", -180, -30, 7, 85),
    ("South America", -95, -25, -60, 13),
]

def in_ranges(kind, code):
    return any(low <= code <= high for low, high in RANGES[kind])


def clean(name):
    """Letters and digits kept, every other run one "_"."""
    ascii_name = unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode()
    return re.sub(r"[^A-Za-z0-9]+", "_", ascii_name)


def cut(text):
    data = text.encode("utf-8")[:NAME_MAX]
    return data.decode("utf-8", "ignore")


def loose_key(text):
    skipped = set(" \t\n\r\v\f()-_")
    return bytes(c + 32 if 65 <= c <= 90 else c for c in text.encode("utf-8") if chr(c) not in skipped)


def upper_key(text):
    return bytes(ord("_") if c == ord("-") else (c - 32 if 97 <= c <= 122 else c) for c in text.encode("utf-8"))


def read_core_table(path, pattern):
    with open(path, encoding="utf-8") as f:
        return [m.groups() for m in re.finditer(pattern, f.read())]


class Text:
    """Every text once, NUL-terminated, in one array; offset 0 is ""."""

    def __init__(self):
        self.data = bytearray(b"\0")
        self.offsets = {"": 0}

    def __call__(self, text):
        text = text or ""
        if text not in self.offsets:
            self.offsets[text] = len(self.data)
            self.data += text.encode("utf-8") + b"\0"
        return self.offsets[text]


def c_double(value):
    return repr(float(value))


class Generator:
    def __init__(self, db_path, core_dir):
        self.db = sqlite3.connect(f"file:{db_path}?mode=ro", uri=True)
        self.text = Text()
        self.skipped = {}
        self.names = {}          # (kind, code) -> canonical name
        self.epsg_names = {}     # (kind, code) -> EPSG name
        self.deprecated = set()  # (kind, code)
        self.areas_of = {}       # (kind, code) -> (area code, accuracy)
        self.rows = {}
        self.read_core(core_dir)

    def q(self, sql, *args):
        return self.db.execute(sql, args).fetchall()

    def skip(self, kind, reason):
        self.skipped[(kind, reason)] = self.skipped.get((kind, reason), 0) + 1

    def read_core(self, core_dir):
        units = read_core_table(os.path.join(core_dir, "pe_unit_tables.cpp"),
                                r'\{ (\d+), "([^"]*)", ([-0-9.e+]+) \}')
        self.core_units = {}
        for code, name, factor in units:
            self.core_units.setdefault(int(code), (name, float(factor)))
        spheroids = read_core_table(os.path.join(core_dir, "pe_spheroid_tables.cpp"),
                                    r'\{ (\d+), "([^"]*)", ([-0-9.e+]+), ([-0-9.e+]+) \}')
        self.core_spheroids = {int(c): (n, float(a), float(f)) for c, n, a, f in spheroids if int(c) != 0 and n}
        # This system's spheroid names, also those whose codes its table does
        # not know: "Clarke 1880 (IGN)" is its Clarke_1880_IGN.
        self.core_spheroid_names = {loose_key(n): n for _, n, _, _ in spheroids if n}

    # -- units, spheroids, prime meridians, datums --------------------------

    def units(self):
        uoms = {int(c): (n, t, f, s) for c, n, t, f, s in self.q(
            "select code, name, type, conv_factor, proj_short_name from unit_of_measure "
            "where auth_name = 'EPSG' and type in ('length', 'angle')")}
        self.uom = uoms
        lin, ang = [], []
        codes = set(self.core_units) | set(uoms)
        for code in sorted(codes):
            kind = LINUNIT if in_ranges(LINUNIT, code) else ANGUNIT if in_ranges(ANGUNIT, code) else 0
            if kind == 0:
                continue
            if code in self.core_units:
                name, factor = self.core_units[code]
                short = uoms[code][3] if code in uoms else ""
                epsg = uoms[code][0] if code in uoms else None
            else:
                epsg, utype, factor, short = uoms[code]
                if factor is None or (utype == "length") != (kind == LINUNIT) or "per" in epsg.split():
                    self.skip(kind, "no factor, or a rate")
                    continue
                name = clean(epsg)
            self.remember(kind, code, name, epsg)
            (lin if kind == LINUNIT else ang).append((code, name, factor, short or ""))
        self.rows[LINUNIT] = lin
        self.rows[ANGUNIT] = ang

    def unit_factor(self, code):
        """Metres or radians per unit, exact where this system's tables know it."""
        if code == 9122:
            code = 9102
        if code in self.core_units:
            return self.core_units[code][1]
        entry = self.uom.get(code)
        return entry[2] if entry else None

    def area_units(self):
        names = ("Hectare Acre AcreUS SquareMeter SquareFoot SquareFootUS SquareFootClarke SquareFathom "
                 "SquareNauticalMile SquareMeterGerman SquareChain_US SquareLinkUS SquareMileUS SquareKilometer "
                 "SquareYardClarke SquareChainClarke SquareLinkClarke SquareYardSears SquareFootSears "
                 "SquareChainSears SquareLinkSears SquareYardBenoitA SquareFootBenoitA SquareChainBenoitA "
                 "SquareLinkBenoitA SquareYardBenoitB SquareFootBenoitB SquareChainBenoitB SquareLinkBenoitB "
                 "SquareFoot1865 SquareFootIndian SquareFootIndian1937 SquareFootIndian1962 SquareFootIndian1975 "
                 "SquareYardIndian SquareYardIndian1937 SquareYardIndian1962 SquareYardIndian1975 "
                 "SquareMileStatute SquareFootGoldCoast SquareFootBritish1936 SquareYard SquareYardUS SquareChain "
                 "SquareLink SquareYardSears1922Trunc SquareFootSears1922Trunc SquareChainSears1922Trunc "
                 "SquareLinkSears1922Trunc SquareDecimeter SquareCentimeter SquareMillimeter SquareInch "
                 "SquareInchUS SquareRod SquareRodUS SquareNauticalMileUS SquareNauticalMileUK SquareSmoot "
                 "SquareKm50 SquareKm150").split()
        by_loose = {}
        for code, (name, factor) in self.core_units.items():
            if in_ranges(LINUNIT, code):
                by_loose.setdefault(loose_key(name), (code, factor))
        foot_square = self.core_units[9002][1] ** 2
        rows = []
        self.area_unit_of_linear = {}
        for index, name in enumerate(names):
            code = 109401 + index
            tag = 0
            if name == "Hectare":
                factor = 10000.0
            elif name in ("Acre", "AcreUS"):
                factor = 43560.0 * (foot_square if name == "Acre" else self.core_units[9003][1] ** 2)
            else:
                linear = name[len("Square"):]
                linear = linear.replace("BenoitA", "Benoit1895A").replace("BenoitB", "Benoit1895B")
                linear = linear.replace("Trunc", "Truncated").replace("MileStatute", "StatuteMile")
                linear = re.sub(r"^Km(\d+)$", r"\1Kilometers", linear)
                tag, linear_factor = by_loose[loose_key(linear)]
                factor = linear_factor * linear_factor
                self.area_unit_of_linear.setdefault(tag, code)
            self.remember(AREAUNIT, code, name, None)
            rows.append((code, name, factor, "", tag))
        self.rows[AREAUNIT] = rows

    def spheroids(self):
        rows = []
        for code, name, a, uom, rf, b, dep in self.q(
                "select code, name, semi_major_axis, uom_code, inv_flattening, semi_minor_axis, deprecated "
                "from ellipsoid where auth_name = 'EPSG'"):
            code = int(code)
            if not in_ranges(SPHEROID, code):
                self.skip(SPHEROID, "code outside the ranges")
                continue
            if int(uom) != 9001:
                a *= self.unit_factor(int(uom))
                if b is not None:
                    b *= self.unit_factor(int(uom))
            f = 1.0 / rf if rf else ((a - b) / a if b is not None else 0.0)
            canonical = CANONICAL[SPHEROID].get(code) or (self.core_spheroids[code][0] if code in
                                                          self.core_spheroids else None)
            canonical = canonical or self.core_spheroid_names.get(loose_key(clean(name))) or clean(name)
            self.remember(SPHEROID, code, canonical, name, dep)
            rows.append((code, canonical, a, f))
        known = {r[0] for r in rows}
        for code, (name, a, f) in self.core_spheroids.items():
            if code not in known and in_ranges(SPHEROID, code):
                self.remember(SPHEROID, code, name, None)
                rows.append((code, name, a, f))
        self.rows[SPHEROID] = sorted(rows)
        self.spheroid_of = {r[0]: r for r in rows}

    def primems(self):
        rows = []
        for code, name, lon, uom, dep in self.q(
                "select code, name, longitude, uom_code, deprecated from prime_meridian where auth_name = 'EPSG'"):
            code = int(code)
            degrees = self.angle_in_degrees(lon, int(uom))
            canonical = CANONICAL[PRIMEM].get(code) or clean(name)
            self.remember(PRIMEM, code, canonical, name, dep)
            rows.append((code, canonical, degrees))
        self.rows[PRIMEM] = sorted(rows)
        self.primem_of = {r[0]: r for r in rows}

    def datums(self):
        rows = []
        self.datum_primem = {}
        for code, name, ell, pm, dep in self.q(
                "select code, name, ellipsoid_code, prime_meridian_code, deprecated from geodetic_datum "
                "where auth_name = 'EPSG' and ellipsoid_auth_name = 'EPSG'"):
            code, ell = int(code), int(ell)
            if not in_ranges(DATUM, code) or ell not in self.spheroid_of:
                self.skip(DATUM, "code outside the ranges or spheroid missing")
                continue
            canonical = CANONICAL[DATUM].get(code) or "D_" + clean(name)
            self.remember(DATUM, code, canonical, name, dep)
            self.datum_primem[code] = int(pm)
            rows.append((code, canonical, ell))
        self.rows[DATUM] = sorted(rows)
        self.datum_spheroid = {r[0]: r[2] for r in rows}
        vrows = []
        for code, name, dep in self.q("select code, name, deprecated from vertical_datum where auth_name = 'EPSG'"):
            code = int(code)
            if not in_ranges(VDATUM, code):
                self.skip(VDATUM, "code outside the ranges")
                continue
            canonical = clean(name)
            self.remember(VDATUM, code, canonical, name, dep)
            vrows.append((code, canonical))
        self.rows[VDATUM] = sorted(vrows)

    # -- coordinate systems -------------------------------------------------

    def axis_unit(self, cs_code):
        rows = self.q("select uom_code from axis where coordinate_system_auth_name = 'EPSG' and "
                      "coordinate_system_code = ? order by coordinate_system_order", cs_code)
        units = {int(r[0]) for r in rows if r[0] is not None}
        if len(units) != 1:
            return None
        unit = units.pop()
        return 9102 if unit == 9122 else unit

    def axis_direction(self, cs_code):
        rows = self.q("select orientation from axis where coordinate_system_auth_name = 'EPSG' and "
                      "coordinate_system_code = ?", cs_code)
        return -1.0 if rows and rows[0][0] == "down" else 1.0

    def geogcs(self):
        rows = []
        for code, name, cs, datum, dep in self.q(
                "select code, name, coordinate_system_code, datum_code, deprecated from geodetic_crs "
                "where auth_name = 'EPSG' and type = 'geographic 2D' and datum_auth_name = 'EPSG'"):
            code, datum = int(code), int(datum)
            unit = self.axis_unit(cs)
            if not in_ranges(GEOGCS, code):
                self.skip(GEOGCS, "code outside the ranges")
                continue
            if (DATUM, datum) not in self.names or (ANGUNIT, unit) not in self.names:
                self.skip(GEOGCS, "datum or angular unit missing")
                continue
            canonical = CANONICAL[GEOGCS].get(code) or "GCS_" + clean(name)
            self.remember(GEOGCS, code, canonical, name, dep)
            rows.append((code, canonical, datum, self.datum_primem[datum], unit))
        self.rows[GEOGCS] = sorted(rows)
        self.geogcs_of = {r[0]: r for r in rows}

    def angle_in_degrees(self, value, uom):
        if uom == 9110:  # sexagesimal DMS: DDD.MMSSsss
            sign = -1.0 if value < 0 else 1.0
            text = f"{abs(value):.10f}"
            whole, fraction = text.split(".")
            minutes, seconds = int(fraction[:2]), float(fraction[2:4] + "." + fraction[4:])
            return sign * (int(whole) + minutes / 60.0 + seconds / 3600.0)
        if uom == 9111:  # sexagesimal DM: DDD.MMm
            sign = -1.0 if value < 0 else 1.0
            whole = math.floor(abs(value))
            return sign * (whole + (abs(value) - whole) * 100.0 / 60.0)
        factor = self.unit_factor(uom)
        return value * factor / (math.pi / 180.0) if uom not in (9102, 9122) else value

    def convert(self, parameter, value, uom, angunit, linunit):
        """The value in the unit its slot holds in the projected system."""
        if parameter in LINEAR_PARAMETERS:
            return value * self.unit_factor(uom) / self.unit_factor(linunit)
        if parameter in SCALE_PARAMETERS:
            return value * (1.0 if uom == 9201 else 1e-6 if uom == 9202 else 1.0)
        degrees = self.angle_in_degrees(value, uom)
        if angunit == 9102:
            return degrees
        return degrees * (math.pi / 180.0) / self.unit_factor(angunit)

    def projcs(self):
        rows, parameters = [], []
        conversions = {}
        columns = ", ".join(f"param{i}_code, param{i}_value, param{i}_uom_code" for i in range(1, 8))
        for row in self.q(f"select code, method_code, {columns} from conversion_table "
                          "where auth_name = 'EPSG' and method_auth_name = 'EPSG'"):
            conversions[int(row[0])] = (int(row[1]), [row[2 + 3 * i: 5 + 3 * i] for i in range(7)])
        for code, name, cs, gcs, conv, dep in self.q(
                "select code, name, coordinate_system_code, geodetic_crs_code, conversion_code, deprecated "
                "from projected_crs where auth_name = 'EPSG' and geodetic_crs_auth_name = 'EPSG' and "
                "conversion_auth_name = 'EPSG'"):
            code, gcs = int(code), int(gcs)
            if not in_ranges(PROJCS, code):
                self.skip(PROJCS, "code outside the ranges")
                continue
            if gcs not in self.geogcs_of:
                self.skip(PROJCS, "geographic system missing")
                continue
            linunit = self.axis_unit(cs)
            if (LINUNIT, linunit) not in self.names:
                self.skip(PROJCS, "linear unit missing")
                continue
            method, params = conversions[int(conv)]
            projection = PROJECTIONS.get(method)
            if projection is None:
                self.skip(PROJCS, f"method {method} not in the method map")
                continue
            angunit = self.geogcs_of[gcs][4]
            values = {}
            for epsg_code, value, uom in params:
                if epsg_code is None:
                    continue
                ours = EPSG_PARAMETERS.get(int(epsg_code))
                if ours is None:
                    continue
                values[ours] = self.convert(ours, value, int(uom), angunit, linunit)
            projection, values = self.adjust(method, projection, values, gcs)
            if projection is None:
                self.skip(PROJCS, f"method {method} with parameters this system cannot hold")
                continue
            canonical = CANONICAL[PROJCS].get(code) or clean(name)
            self.remember(PROJCS, code, canonical, name, dep)
            first = len(parameters)
            for parameter, value in sorted(values.items(), key=lambda item: PARAMETER_SLOT[item[0]]):
                parameters.append((parameter, value))
            rows.append((code, canonical, gcs, projection, linunit, first, len(values), ""))
        rows.append((WEB_MERCATOR_CODE, "WGS_1984_Web_Mercator_Auxiliary_Sphere", 4326, 43104, 9001, 0, 0,
                     WEB_MERCATOR_TEXT))
        self.remember(PROJCS, WEB_MERCATOR_CODE, "WGS_1984_Web_Mercator_Auxiliary_Sphere", None)
        self.rows[PROJCS] = sorted(rows)
        self.rows["projcs_parameters"] = parameters
        self.projcs_of = {r[0]: r for r in rows}

    def adjust(self, method, projection, values, gcs):
        """The list's form of methods that EPSG parameterises otherwise."""
        if method == 9801:  # one standard parallel: the latitude of origin
            values[P_STANDARD_PARALLEL_1] = values.get(P_LATITUDE_OF_ORIGIN, 0.0)
        elif method in (9804, 9841):  # scale at the equator as a standard parallel
            k = values.pop(P_SCALE_FACTOR, 1.0)
            lat0 = values.pop(P_LATITUDE_OF_ORIGIN, 0.0)
            if lat0 != 0.0:
                return None, values
            datum = self.geogcs_of[gcs][2]
            f = self.spheroid_of[dict((r[0], r[2]) for r in self.rows[DATUM])[datum]][3]
            e2 = (2 - f) * f if method == 9804 else 0.0
            s2 = (1 - k * k) / (1 - k * k * e2) if k < 1.0 else 0.0
            values[P_STANDARD_PARALLEL_1] = math.degrees(math.asin(math.sqrt(max(s2, 0.0))))
        elif method == 9805:
            values.pop(P_LATITUDE_OF_ORIGIN, None)
        elif method == 1024:
            values.pop(P_LATITUDE_OF_ORIGIN, None)
            values[P_STANDARD_PARALLEL_1] = 0.0
            values[P_AUXILIARY_SPHERE_TYPE] = 0.0
        elif method == 9810:
            if abs(values.get(P_LATITUDE_OF_ORIGIN, 0.0)) != 90.0:
                return None, values
        elif method == 9829:
            values.pop(P_LATITUDE_OF_ORIGIN, None)
            if values.get(P_STANDARD_PARALLEL_1, 0.0) < 0:
                projection = STEREOGRAPHIC_SOUTH_POLE
        elif method in (9819, 1041):
            rotated = method == 1041
            values[P_X_SCALE] = -1.0 if rotated else 1.0
            values[P_Y_SCALE] = 1.0
            values[P_XY_PLANE_ROTATION] = 90.0 if rotated else 0.0
            values[P_LONGITUDE_OF_CENTER] = values.pop(P_CENTRAL_MERIDIAN, 0.0)
        elif method == 1052:  # Colombia Urban: the natural origin as the centre
            values[P_LATITUDE_OF_CENTER] = values.pop(P_LATITUDE_OF_ORIGIN, 0.0)
            values[P_LONGITUDE_OF_CENTER] = values.pop(P_CENTRAL_MERIDIAN, 0.0)
        elif method in (1028, 1029, 9823):
            values.pop(P_LATITUDE_OF_ORIGIN, None)
        return projection, values

    def vertcs(self):
        rows = []
        for code, name, cs, datum, dep in self.q(
                "select code, name, coordinate_system_code, datum_code, deprecated from vertical_crs "
                "where auth_name = 'EPSG' and datum_auth_name = 'EPSG'"):
            code, datum = int(code), int(datum)
            unit = self.axis_unit(cs)
            if not in_ranges(VERTCS, code) or (VDATUM, datum) not in self.names or (LINUNIT, unit) not in self.names:
                self.skip(VERTCS, "code outside the ranges, datum or unit missing")
                continue
            canonical = clean(name)
            self.remember(VERTCS, code, canonical, name, dep)
            rows.append((code, canonical, datum, unit, 0.0, self.axis_direction(cs)))
        self.rows[VERTCS] = sorted(rows)

    def hvcoordsys(self):
        rows = []
        for code, name, horizontal, vertical, dep in self.q(
                "select code, name, horiz_crs_code, vertical_crs_code, deprecated from compound_crs "
                "where auth_name = 'EPSG' and horiz_crs_auth_name = 'EPSG' and vertical_crs_auth_name = 'EPSG'"):
            code, horizontal, vertical = int(code), int(horizontal), int(vertical)
            known_h = (GEOGCS, horizontal) in self.names or (PROJCS, horizontal) in self.names
            if not in_ranges(HVCOORDSYS, code) or not known_h or (VERTCS, vertical) not in self.names:
                self.skip(HVCOORDSYS, "code outside the ranges or a half missing")
                continue
            canonical = clean(name)
            self.remember(HVCOORDSYS, code, canonical, name, dep)
            rows.append((code, canonical, horizontal, vertical))
        self.rows[HVCOORDSYS] = sorted(rows)

    # -- transformations ----------------------------------------------------

    def geogtran(self):
        rows, parameters = [], []

        def add(code, name, source, target, method, dataset, values, dep, accuracy):
            code, source, target = int(code), int(source), int(target)
            if not in_ranges(GEOGTRAN, code):
                self.skip(GEOGTRAN, "code outside the ranges")
                return
            if source not in self.geogcs_of or target not in self.geogcs_of:
                self.skip(GEOGTRAN, "geographic system missing")
                return
            canonical = clean(name)
            self.remember(GEOGTRAN, code, canonical, name, dep)
            first = len(parameters)
            for parameter, value in sorted(values.items(), key=lambda item: PARAMETER_SLOT[item[0]]):
                parameters.append((parameter, value))
            rows.append((code, canonical, source, target, method, dataset, first, len(values)))
            self.accuracy[code] = accuracy

        self.accuracy = {}
        for (code, name, method, source, target, tx, ty, tz, tuom, rx, ry, rz, ruom, ds, dsuom, px, py, pz, puom,
             dep, accuracy) in self.q(
                "select code, name, method_code, source_crs_code, target_crs_code, tx, ty, tz, "
                "translation_uom_code, rx, ry, rz, rotation_uom_code, scale_difference, "
                "scale_difference_uom_code, px, py, pz, pivot_uom_code, deprecated, accuracy "
                "from helmert_transformation_table where auth_name = 'EPSG' and method_auth_name = 'EPSG'"):
            ours = HELMERT_METHODS.get(int(method))
            if ours is None:
                self.skip(GEOGTRAN, f"method {method} not in the method list")
                continue
            metres = self.unit_factor(int(tuom))
            values = {100040: tx * metres, 100041: ty * metres, 100042: tz * metres}
            if ours in (9606, 9607, 9636) and rx is not None:
                arcsec = self.unit_factor(int(ruom)) / self.unit_factor(9104)
                values.update({100043: rx * arcsec, 100044: ry * arcsec, 100045: rz * arcsec})
                values[100046] = ds * (1.0 if int(dsuom) == 9202 else 1e6 if int(dsuom) == 9201 else 1e-3)
            if ours == 9636 and px is not None:
                values.update({100048: px, 100049: py, 100050: pz})
            add(code, name, source, target, ours, "", values, dep, accuracy)
        for code, name, method, source, target, grid, dep, accuracy in self.q(
                "select code, name, method_code, source_crs_code, target_crs_code, grid_name, deprecated, accuracy "
                "from grid_transformation where auth_name = 'EPSG' and method_auth_name = 'EPSG' and "
                "source_crs_auth_name = 'EPSG' and target_crs_auth_name = 'EPSG'"):
            ours = GRID_METHODS.get(int(method))
            if ours is None:
                self.skip(GEOGTRAN, f"method {method} not in the method list")
                continue
            dataset = "Dataset_" + os.path.splitext(os.path.basename(grid))[0]
            add(code, name, source, target, ours, cut(dataset), {}, dep, accuracy)
        for code, name, method, source, target, c1, v1, u1, c2, v2, u2, dep, accuracy in self.q(
                "select code, name, method_code, source_crs_code, target_crs_code, param1_code, param1_value, "
                "param1_uom_code, param2_code, param2_value, param2_uom_code, deprecated, accuracy "
                "from other_transformation where auth_name = 'EPSG' and method_auth_name = 'EPSG' and "
                "source_crs_auth_name = 'EPSG' and target_crs_auth_name = 'EPSG'"):
            ours = OFFSET_METHODS.get(int(method))
            if int(method) in VERTICAL_METHODS:
                continue
            if ours is None:
                self.skip(GEOGTRAN, f"method {method} not in the method list")
                continue
            values = {}
            for pcode, value, uom in ((c1, v1, u1), (c2, v2, u2)):
                if pcode is None:
                    continue
                slot = {8601: 100052, 8602: 100051}.get(int(pcode))
                if slot is not None:  # the offsets are held in arc-seconds
                    values[slot] = self.angle_in_degrees(value, int(uom)) * 3600.0
            add(code, name, source, target, ours, "", values, dep, accuracy)
        self.rows[GEOGTRAN] = sorted(rows)
        self.rows["geogtran_parameters"] = parameters

    def verttran(self):
        """Offsets between two vertical systems (grids and slopes are left out)."""
        rows, parameters = [], []
        for code, name, method, source, target, c1, v1, u1, dep, accuracy in self.q(
                "select code, name, method_code, source_crs_code, target_crs_code, param1_code, param1_value, "
                "param1_uom_code, deprecated, accuracy from other_transformation where auth_name = 'EPSG' and "
                "method_auth_name = 'EPSG' and source_crs_auth_name = 'EPSG' and target_crs_auth_name = 'EPSG'"):
            ours = VERTICAL_METHODS.get(int(method))
            if ours is None:
                continue
            code, source, target = int(code), int(source), int(target)
            if not in_ranges(VERTTRAN, code):
                self.skip(VERTTRAN, "code outside the ranges")
                continue
            if (VERTCS, source) not in self.names or (VERTCS, target) not in self.names:
                self.skip(VERTTRAN, "vertical system missing")
                continue
            canonical = clean(name)
            self.remember(VERTTRAN, code, canonical, name, dep)
            first = len(parameters)
            parameters.append((P_VERTICAL_OFFSET, v1 * self.unit_factor(int(u1))))
            rows.append((code, canonical, 0, source, target, ours, "", first, 1))
            self.accuracy[code] = accuracy
        self.rows[VERTTRAN] = sorted(rows)
        self.rows["verttran_parameters"] = parameters

    def remember(self, kind, code, canonical, epsg_name, deprecated=0):
        self.names[(kind, code)] = cut(canonical)
        if epsg_name:
            self.epsg_names[(kind, code)] = epsg_name
        if deprecated:
            self.deprecated.add((kind, code))

    # -- areas, descriptions, catalog ---------------------------------------

    def areas(self):
        rows = []
        self.area_rows = {}
        for code, name, s, n, w, e in self.q(
                "select code, name, south_lat, north_lat, west_lon, east_lon from extent where auth_name = 'EPSG'"):
            try:
                code = int(code)
            except ValueError:
                continue
            if None in (s, n, w, e):
                continue
            rows.append((code, name, s, n, w, e))
            self.area_rows[code] = (name, s, n, w, e)
        self.rows["areas"] = sorted(rows)
        tables = {GEOGCS: "geodetic_crs", PROJCS: "projected_crs", VERTCS: "vertical_crs",
                  HVCOORDSYS: "compound_crs"}
        first_usage = {}
        for table, code, extent in self.q(
                "select object_table_name, object_code, extent_code from usage where object_auth_name = 'EPSG' "
                "and extent_auth_name = 'EPSG' order by object_table_name, object_code, rowid"):
            first_usage.setdefault((table, str(code)), int(extent))
        index = {}
        for kind in (GEOGCS, PROJCS, VERTCS, HVCOORDSYS, GEOGTRAN, VERTTRAN):
            entries = []
            for row in self.rows[kind]:
                code = row[0]
                if kind in (GEOGTRAN, VERTTRAN):
                    area = None
                    for table in ("helmert_transformation", "grid_transformation", "other_transformation"):
                        area = area or first_usage.get((table, str(code)))
                    accuracy = self.accuracy.get(code)
                else:
                    area = first_usage.get((tables[kind], str(code)))
                    accuracy = None
                if area is not None and area in self.area_rows:
                    entries.append((code, area, accuracy if accuracy is not None else 999.0))
            index[kind] = entries
        self.rows["area_index"] = index

    def continent(self, area):
        name, s, n, w, e = self.area_rows[area]
        lead = re.split(r" - |; |, | and ", name)[0].strip()
        if lead in CONTINENT_OF_LEAD:
            return CONTINENT_OF_LEAD[lead]
        self.continents_by_centre += 1
        if name.startswith("World") or (e - w if e >= w else e + 360 - w) > 180:
            return "World"
        lon = (w + e) / 2 if e >= w else ((w + e + 360) / 2 + 180) % 360 - 180
        lat = (s + n) / 2
        for continent, west, east, south, north in CONTINENTS:
            if west <= lon <= east and south <= lat <= north:
                return continent
        return "World"

    def catalog(self):
        rows = []
        self.continents_by_centre = 0
        for kind in (GEOGCS, PROJCS, VERTCS):
            for code, area, _ in self.rows["area_index"][kind]:
                if (kind, code) in self.deprecated or (kind, code) not in self.epsg_names:
                    continue
                continent = self.continent(area)
                rows.append((kind, continent.lower(), self.epsg_names[(kind, code)].lower(), code, continent,
                             self.epsg_names[(kind, code)]))
        rows.sort()
        self.rows["catalog"] = [(kind, code, continent, cut(name)) for kind, _, _, code, continent, name in rows]

    def descriptions(self):
        rows = []
        datum_names = {code: self.epsg_names.get((DATUM, code)) for code, _, _ in self.rows[DATUM]}
        for kind in (GEOGCS, PROJCS, VERTCS, HVCOORDSYS, DATUM, VDATUM, GEOGTRAN, VERTTRAN):
            for row in self.rows[kind]:
                code = row[0]
                text = datum_names.get(row[2]) if kind == GEOGCS else self.epsg_names.get((kind, code))
                if text:
                    rows.append((code, kind, text))
        rows.sort(key=lambda r: (r[1], r[0]))
        self.rows["descriptions"] = rows

    # -- code changes, deprecations, code names, synonyms -------------------

    def changes(self):
        tables = {"geodetic_crs": GEOGCS, "projected_crs": PROJCS, "vertical_crs": VERTCS,
                  "compound_crs": HVCOORDSYS, "geodetic_datum": DATUM, "vertical_datum": VDATUM,
                  "ellipsoid": SPHEROID, "prime_meridian": PRIMEM, "helmert_transformation": GEOGTRAN,
                  "grid_transformation": GEOGTRAN, "other_transformation": GEOGTRAN}
        changes = {}
        pairs = self.q("select superseded_table_name, superseded_code, replacement_table_name, replacement_code "
                       "from supersession where superseded_auth_name = 'EPSG' and replacement_auth_name = 'EPSG'")
        pairs += self.q("select table_name, deprecated_code, table_name, replacement_code from deprecation "
                        "where deprecated_auth_name = 'EPSG' and replacement_auth_name = 'EPSG'")
        for old_table, old, new_table, new in pairs:
            kind = tables.get(old_table)
            if kind is None or tables.get(new_table) != kind:
                continue
            old, new = int(old), int(new)
            if kind == GEOGTRAN and (VERTTRAN, old) in self.names:
                kind = VERTTRAN  # the transformation tables hold both kinds
            if (kind, old) in self.names and (kind, new) in self.names and old != new:
                changes.setdefault(kind, {}).setdefault(old, new)
        # The factory follows a change for every request of the old code,
        # also when another object asks for it as a part; a change to
        # something defined otherwise would give that object the wrong part
        # (NAD Michigan systems would get the plain Clarke 1866), so such a
        # code keeps its own row and is only marked deprecated.
        for kind, code in self.parts_in_use():
            new = changes.get(kind, {}).get(code)
            if new is not None and self.definition(kind, code) != self.definition(kind, new):
                del changes[kind][code]
                self.deprecated.add((kind, code))
                self.skip(kind, "code change kept out: the replacement differs from a part in use")
        changes.setdefault(PROJCS, {})[WEB_MERCATOR_CODE] = 3857
        self.rows["changes"] = {kind: sorted(rows.items()) for kind, rows in changes.items()}
        deprecations = {}
        for kind, code in sorted(self.deprecated):
            if code not in changes.get(kind, {}):
                deprecations.setdefault(kind, []).append((code, 0x20))
        self.rows["deprecations"] = deprecations

    def parts_in_use(self):
        """(kind, code) of every object that a row of the tables asks for as a part."""
        parts = set()
        for row in self.rows[GEOGCS]:
            parts |= {(DATUM, row[2]), (PRIMEM, row[3]), (ANGUNIT, row[4])}
        for row in self.rows[PROJCS]:
            parts |= {(GEOGCS, row[2]), (LINUNIT, row[4])}
        for row in self.rows[DATUM]:
            parts.add((SPHEROID, row[2]))
        for row in self.rows[VERTCS]:
            parts |= {(VDATUM, row[2]), (LINUNIT, row[3])}
        for row in self.rows[HVCOORDSYS]:
            parts |= {(GEOGCS, row[2]), (PROJCS, row[2]), (VERTCS, row[3])}
        for row in self.rows[GEOGTRAN]:
            parts |= {(GEOGCS, row[2]), (GEOGCS, row[3])}
        for row in self.rows[VERTTRAN]:
            parts |= {(VERTCS, row[3]), (VERTCS, row[4])}
        return sorted(parts)

    def definition(self, kind, code):
        """What an object of the tables defines, names aside; None when unknown."""
        if kind == SPHEROID:
            row = self.spheroid_of.get(code)
            return row and (row[2], row[3])
        if kind == PRIMEM:
            row = self.primem_of.get(code)
            return row and row[2]
        if kind in (LINUNIT, ANGUNIT):
            return self.unit_factor(code)
        if kind == DATUM:
            ell = self.datum_spheroid.get(code)
            return ell and self.definition(SPHEROID, ell)
        if kind == GEOGCS:
            row = self.geogcs_of.get(code)
            return row and (self.definition(DATUM, row[2]), self.definition(PRIMEM, row[3]),
                            self.definition(ANGUNIT, row[4]))
        if kind == PROJCS:
            row = self.projcs_of.get(code)
            if row is None:
                return None
            parameters = tuple(self.rows["projcs_parameters"][row[5]:row[5] + row[6]])
            return (self.definition(GEOGCS, row[2]), row[3], self.definition(LINUNIT, row[4]), parameters, row[7])
        return (kind, code)

    def defstrings(self):
        tables = {}
        for (kind, code), name in self.names.items():
            if kind not in DEFSTRING_PREFIX:
                continue
            bare = name[4:] if kind == GEOGCS and name.startswith("GCS_") else \
                name[2:] if kind == DATUM and name.startswith("D_") else name
            tables.setdefault(kind, []).append((code, clean(bare).upper()))
        self.rows["defstrings"] = {kind: sorted(rows, key=lambda r: (upper_key(r[1]), r[0]))
                                   for kind, rows in tables.items()}
        self.rows["defstring_alternatives"] = {}
        for kind, code, name in DEFSTRING_ALTERNATIVES:
            if (kind, code) in self.names:
                self.rows["defstring_alternatives"].setdefault(kind, []).append((code, name))

    def synonyms(self):
        tables = {}
        for (kind, code), epsg in sorted(self.epsg_names.items(), key=lambda item: (item[0] in self.deprecated, item[0])):
            canonical = self.names[(kind, code)]
            alias = cut(epsg)
            if loose_key(alias) == loose_key(canonical):
                continue
            tables.setdefault(kind, {}).setdefault(loose_key(alias), (alias, canonical, "EPSG", 0))
        self.rows["synonyms"] = {kind: [rows[key] for key in sorted(rows)] for kind, rows in tables.items()}

    def run(self):
        self.units()
        self.area_units()
        self.spheroids()
        self.primems()
        self.datums()
        self.geogcs()
        self.projcs()
        self.vertcs()
        self.hvcoordsys()
        self.geogtran()
        self.verttran()
        self.areas()
        self.catalog()
        self.descriptions()
        self.changes()
        self.defstrings()
        self.synonyms()


KIND_TABLES = [(GEOGCS, "geogcs"), (PROJCS, "projcs"), (VERTCS, "vertcs"), (HVCOORDSYS, "hvcoordsys"),
               (DATUM, "datum"), (VDATUM, "vdatum"), (GEOGTRAN, "geogtran"), (VERTTRAN, "verttran"),
               (LINUNIT, "linunit"),
               (ANGUNIT, "angunit"), (PRIMEM, "primem"), (SPHEROID, "spheroid"), (AREAUNIT, "areaunit")]


class Writer:
    def __init__(self, gen, out_dir):
        self.gen, self.out_dir, self.t = gen, out_dir, gen.text
        self.counts = []

    def array(self, lines, row_type, name, rows, render):
        self.counts.append((name, len(rows)))
        lines.append(f"extern const {row_type} {name}[] = {{")
        for row in rows:
            lines.append("    { " + render(row) + " },")
        if not rows:
            lines.append("    {},")
        lines.append("};")
        lines.append(f"extern const int {name}_count = {len(rows)};")

    def unit(self, lines, name, rows):
        def render(r):
            code, canonical, factor, short = r[0], r[1], r[2], r[3]
            display = canonical.replace("_", " ")
            tag = r[4] if len(r) > 4 else self.gen.area_unit_of_linear.get(code, 0)
            return (f"{self.t(canonical)}, {code}, {c_double(factor)}, {self.t(display)}, "
                    f"{self.t(display + 's')}, {self.t(short)}, {tag}")
        self.array(lines, "pe_builtin_unit_row", name, rows, render)

    def write_file(self, name, lines):
        header = ["// Generated by generate_builtin_tables.py from PROJ's proj.db (EPSG rows); do not edit.",
                  '#include "projection/database/pe_builtin_rows.h"', ""]
        with open(os.path.join(self.out_dir, name), "w", encoding="utf-8") as f:
            f.write("\n".join(header + lines) + "\n")

    def run(self):
        g, t = self.gen, self.t
        crs = []
        self.array(crs, "pe_builtin_geogcs_row", "pe_builtin_geogcs_rows", g.rows[GEOGCS],
                   lambda r: f"{t(r[1])}, {r[0]}, {r[2]}, {r[3]}, {r[4]}")
        self.array(crs, "pe_builtin_coordsys_row", "pe_builtin_projcs_rows", g.rows[PROJCS],
                   lambda r: f"{t(r[1])}, {r[0]}, {r[2]}, {r[3]}, {r[4]}, {r[5]}, {r[6]}, {t(r[7])}")
        self.array(crs, "pe_builtin_parameter_row", "pe_builtin_projcs_parameters", g.rows["projcs_parameters"],
                   lambda r: f"{r[0]}, {c_double(r[1])}")
        self.array(crs, "pe_builtin_vertcs_row", "pe_builtin_vertcs_rows", g.rows[VERTCS],
                   lambda r: f"{t(r[1])}, {r[0]}, {r[2]}, {r[3]}, {c_double(r[4])}, {c_double(r[5])}")
        self.array(crs, "pe_builtin_hvcoordsys_row", "pe_builtin_hvcoordsys_rows", g.rows[HVCOORDSYS],
                   lambda r: f"{t(r[1])}, {r[0]}, {r[2]}, {r[3]}")
        self.write_file("pe_builtin_coordsys_tables.cpp", crs)

        geodetic = []
        self.array(geodetic, "pe_builtin_datum_row", "pe_builtin_datum_rows", g.rows[DATUM],
                   lambda r: f"{t(r[1])}, {r[0]}, {r[2]}")
        self.array(geodetic, "pe_builtin_vdatum_row", "pe_builtin_vdatum_rows", g.rows[VDATUM],
                   lambda r: f"{t(r[1])}, {r[0]}")
        self.array(geodetic, "pe_builtin_spheroid_row", "pe_builtin_spheroid_rows", g.rows[SPHEROID],
                   lambda r: f"{t(r[1])}, {r[0]}, {c_double(r[2])}, {c_double(r[3])}")
        self.array(geodetic, "pe_builtin_primem_row", "pe_builtin_primem_rows", g.rows[PRIMEM],
                   lambda r: f"{t(r[1])}, {r[0]}, {c_double(r[2])}")
        self.unit(geodetic, "pe_builtin_linunit_rows", g.rows[LINUNIT])
        self.unit(geodetic, "pe_builtin_angunit_rows", g.rows[ANGUNIT])
        self.unit(geodetic, "pe_builtin_areaunit_rows", g.rows[AREAUNIT])
        self.write_file("pe_builtin_geodetic_tables.cpp", geodetic)

        tran = []
        self.array(tran, "pe_builtin_geogtran_row", "pe_builtin_geogtran_rows", g.rows[GEOGTRAN],
                   lambda r: f"{t(r[1])}, {r[0]}, {r[2]}, {r[3]}, {r[4]}, {t(r[5])}, {r[6]}, {r[7]}")
        self.array(tran, "pe_builtin_parameter_row", "pe_builtin_geogtran_parameters",
                   g.rows["geogtran_parameters"], lambda r: f"{r[0]}, {c_double(r[1])}")
        self.array(tran, "pe_builtin_verttran_row", "pe_builtin_verttran_rows", g.rows[VERTTRAN],
                   lambda r: f"{t(r[1])}, {r[0]}, {r[2]}, {r[3]}, {r[4]}, {r[5]}, {t(r[6])}, {r[7]}, {r[8]}")
        self.array(tran, "pe_builtin_parameter_row", "pe_builtin_verttran_parameters",
                   g.rows["verttran_parameters"], lambda r: f"{r[0]}, {c_double(r[1])}")
        self.write_file("pe_builtin_transformation_tables.cpp", tran)

        areas = []
        self.array(areas, "pe_builtin_area_row", "pe_builtin_area_rows", g.rows["areas"],
                   lambda r: f"{r[0]}, {t(r[1])}, {c_double(r[2])}, {c_double(r[3])}, {c_double(r[4])}, "
                             f"{c_double(r[5])}")
        for kind, name in ((GEOGCS, "geogcs"), (PROJCS, "projcs"), (VERTCS, "vertcs"), (HVCOORDSYS, "hvcoordsys"),
                           (GEOGTRAN, "geogtran"), (VERTTRAN, "verttran")):
            self.array(areas, "pe_builtin_area_index_row", f"pe_builtin_{name}_areas", g.rows["area_index"][kind],
                       lambda r: f"{r[0]}, {r[1]}, {c_double(r[2])}")
        self.array(areas, "pe_builtin_description_row", "pe_builtin_description_rows", g.rows["descriptions"],
                   lambda r: f"{r[0]}, {r[1]:#x}, {t(r[2])}")
        self.array(areas, "pe_builtin_catalog_row", "pe_builtin_catalog_rows", g.rows["catalog"],
                   lambda r: f"{r[0]:#x}, {r[1]}, {t(r[2])}, {t(r[3])}")
        self.write_file("pe_builtin_area_tables.cpp", areas)

        names = []
        for kind, name in KIND_TABLES:
            self.array(names, "pe_builtin_pair_row", f"pe_builtin_{name}_changes", g.rows["changes"].get(kind, []),
                       lambda r: f"{r[0]}, {r[1]}")
            self.array(names, "pe_builtin_pair_row", f"pe_builtin_{name}_deprecations",
                       g.rows["deprecations"].get(kind, []), lambda r: f"{r[0]}, {r[1]:#x}")
            self.array(names, "pe_builtin_defstring_row", f"pe_builtin_{name}_defstrings",
                       g.rows["defstrings"].get(kind, []), lambda r: f"{r[0]}, {t(r[1])}")
            self.array(names, "pe_builtin_defstring_row", f"pe_builtin_{name}_defstring_alternatives",
                       g.rows["defstring_alternatives"].get(kind, []), lambda r: f"{r[0]}, {t(r[1])}")
            self.array(names, "pe_builtin_synonym_row", f"pe_builtin_{name}_synonyms",
                       g.rows["synonyms"].get(kind, []),
                       lambda r: f"{t(r[0])}, {t(r[1])}, {t(r[2])}, {r[3]}")
        self.write_file("pe_builtin_name_tables.cpp", names)

        # The text last: every table above has put its texts into it.
        data = bytes(t.data)
        chunks = []
        for start in range(0, len(data), 96):
            piece = "".join(chr(b) if 32 <= b < 127 and chr(b) not in '"\\?' else f"\\{b:03o}"
                            for b in data[start:start + 96])
            chunks.append(f'    "{piece}"')
        text = [f"extern const char pe_builtin_text[{len(data) + 1}] ="] + chunks + [";"]
        text.append(f"extern const unsigned pe_builtin_text_size = {len(data)};")
        self.write_file("pe_builtin_text.cpp", text)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    db_path, core_dir, out_dir = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    gen = Generator(db_path, core_dir)
    gen.run()
    writer = Writer(gen, out_dir)
    writer.run()
    for name, count in writer.counts:
        if count and not name.endswith(("_alternatives",)):
            print(f"builtin tables: {name} {count}")
    for (kind, reason), count in sorted(gen.skipped.items(), key=lambda item: (item[0][0], -item[1])):
        print(f"builtin tables: skipped kind {kind:#x}: {count} ({reason})")
    print(f"builtin tables: catalog rows placed by their area's centre: {gen.continents_by_centre}")


if __name__ == "__main__":
    main()
