/*
 * Converts between XML text and objects by way of a pe_xd tree. Reading parses the text, picks the
 * element that suits the wanted kind and passes it to pe_xml_xd_to_object; writing goes through
 * pe_xml_object_to_xd and then lays out the tree. Both functions own the tree they work on and
 * free it before they return.
 */
#include "projection/objects/pe_xml_format.h"

#include "projection/core/pe_errors.h"
#include "projection/core/xml/pe_xd.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_vertcs.h"
#include "projection/objects/pe_xml_object.h"

#include <cstdio>

pe_object* pe_xml_str_to_object(int kind, const char* text, pe_err* err)
{
    pe_err_clear(err);
    if (text == nullptr || *text == '\0') {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 601, "pe_xml_str_to_object");
        return nullptr;
    }
    char message[256];
    pe_xd* root = pe_xd_from_str(text, message);
    if (root == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 602, "pe_xml_str_to_object", 's', message);
        return nullptr;
    }
    const int root_kind = pe_kind_from_name(root->name);
    // A compound system asked for from a horizontal or vertical document
    // wraps the system read.
    if (kind == PE_TYPE_HVCOORDSYS
        && (root_kind == PE_TYPE_GEOGCS || root_kind == PE_TYPE_PROJCS || root_kind == PE_TYPE_VERTCS)) {
        pe_object* system = pe_xml_xd_to_object(root, err);
        pe_xd_free(root);
        if (system == nullptr)
            return nullptr;
        const bool vertical = root_kind == PE_TYPE_VERTCS;
        // The compound system takes over the system only when it is built, so a failure leaves it
        // to be freed here.
        pe_hvcoordsys* compound = pe_hvcoordsys_new_extended_errext(
            "", vertical ? nullptr : system, vertical ? reinterpret_cast<pe_vertcs*>(system) : nullptr, err);
        if (compound == nullptr)
            pe_object_free(system);
        return compound;
    }
    const pe_xd* chosen = nullptr;
    // A PROJCS root asked for as GEOGCS gives 0x2 & 0x1 = 0, so the tree is searched for a GEOGCS
    // element. The result points into the tree, which must outlive the read below.
    if (kind == 0 || (root_kind & kind) != 0)
        chosen = root;
    else
        chosen = pe_xd_find(root, pe_kind_name(kind));
    pe_object* object = nullptr;
    const int chosen_kind = chosen != nullptr ? pe_kind_from_name(chosen->name) : 0;
    if (chosen == nullptr || !pe_xml_kind_readable(chosen_kind)) {
        char argument[160];
        std::snprintf(argument, sizeof argument, "%s (%s)", root->name, pe_kind_name(kind));
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 603, root->name, 's', argument);
    } else {
        object = pe_xml_xd_to_object(chosen, err);
    }
    pe_xd_free(root);
    return object;
}

int pe_xml_object_to_str(const pe_object* object, const char* dialect, int options, int size, char* buffer)
{
    if (buffer == nullptr)
        return -1;
    if (size > 0)
        buffer[0] = '\0';
    pe_xd* tree = pe_xml_object_to_xd(object, dialect, options);
    if (tree == nullptr)
        return -1;
    const int layout = (options & 0x100) != 0 ? 1 : (options & 0x200) != 0 ? 2 : 0;
    const int result = pe_xd_to_str(buffer, size, tree, layout);
    pe_xd_free(tree);
    // A positive result is the length needed, so any partial text is removed.
    if (result > 0 && size > 0)
        buffer[0] = '\0';
    return result;
}
