#include "vocabulary/portal_item_types.h"

#include "vocabulary/latin1_literal.h"

#include <QLatin1String>

namespace VexaRuntimeQt {

namespace {

constexpr int microsoft_word = 37;
constexpr int code_attachment = 5;

// Indexed by value.
constexpr const char* item_type_texts[portal_item_type_count] = {
    "Fernlet Package",
    "Basemap Package",
    "Spirewright Web Scene",
    "CSV",
    "Code Sample",
    "Code Attachment",
    "Color Set",
    "Desktop Add In",
    "Desktop Application",
    "Desktop Application Template",
    "Document Link",
    "Roamline Add In",
    "Roamline Layer",
    "Roamline Map",
    "Feature Collection",
    "Feature Collection Template",
    "Feature Service",
    "Geocoding Service",
    "Geodata Service",
    "Geometry Service",
    "Geoprocessing Package",
    "Geoprocessing Sample",
    "Geoprocessing Service",
    "Globe Document",
    "Globe Service",
    "Image",
    "Image Service",
    "KML",
    "Layer",
    "LayerPackage",
    "Locator Package",
    "Map Document",
    "Map Package",
    "Map Service",
    "Map Template",
    "Microsoft Excel",
    "Microsoft PowerPoint",
    "Microsoft Word",
    "Mobile Application",
    "Network Analysis Service",
    "Helmview Add In",
    "Operation View",
    "PDF",
    "Project Package",
    "Published Map",
    "Rule Package",
    "Scene Document",
    "Service Definition",
    "Shapefile",
    "Symbol Set",
    "Task File",
    "Tile Package",
    "Visio Document",
    "Web Map",
    "Web Mapping Application",
    "Web Scene",
    "WMS",
    "Windows Mobile Package",
    "Taskweave Package",
    "Taskweave Service",
};

// The portal types Word documents "Microsoft Word". Older runtimes wrote the
// type "Microsoft World", which left real Word items unrecognised; that text
// is still read as the same type so items they saved keep theirs, but it is
// never written.
constexpr QLatin1String microsoft_word_legacy_text { "Microsoft World"_latin1 };
// Older runtimes also wrote code attachments under the untranslated resource
// name "VAL_ITEM_TYPE_CODE_ATTACHMENT"; read as the same type, never written.
constexpr QLatin1String code_attachment_legacy_text { "VAL_ITEM_TYPE_CODE_ATTACHMENT"_latin1 };

} // namespace

QString portal_item_type_to_text(int item_type)
{
    if (item_type < 0 || item_type >= portal_item_type_count)
        return QString();
    return QLatin1String(item_type_texts[item_type]);
}

int portal_item_type_from_text(const QString& text)
{
    for (int value = 0; value < portal_item_type_count; ++value) {
        if (text == QLatin1String(item_type_texts[value]))
            return value;
    }
    if (text == microsoft_word_legacy_text)
        return microsoft_word;
    if (text == code_attachment_legacy_text)
        return code_attachment;
    return portal_item_type_unknown;
}

} // namespace VexaRuntimeQt
