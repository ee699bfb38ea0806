// Transformation methods, htmethods and vtmethods: the list functions, the
// caller constructors, reading, writing, validation, equality and clones.

#include "projection/core/pe_errors.h"
#include "projection/objects/pe_htmethod.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_method.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_text_writer.h"
#include "projection/objects/pe_vtmethod.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace pe_methods_test {

// Frees through the generic pe_object_free, so one owning type can hold methods, htmethods and
// vtmethods alike.
struct Free_object
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};
using Object = std::unique_ptr<pe_object, Free_object>;

// Functions of a caller's own method; never called here.
void own_forward() { }
void own_inverse() { }

// Finds the writer through the object's kind, so the same helper serves all three kinds of method.
// A writer returns 0 on success; a failure becomes "<failed>", which matches no expected text and
// so shows up in the comparison.
std::string written(const pe_object* object, int options = 0)
{
    char buffer[PE_BUFFER_MAX];
    return pe_kind_ops(static_cast<int>(object->kind))->to_string(object, nullptr, options, sizeof buffer, buffer) == 0
        ? buffer
        : "<failed>";
}

// Clones through the kind table, as a caller does who holds just a pe_object. The copy gets an
// owner of its own and is freed apart from the original.
Object cloned(const pe_object* object)
{
    return Object(pe_kind_ops(static_cast<int>(object->kind))->clone(object));
}

// An object from a list records how it was looked up: PE_STATUS_CODE after a search by code,
// PE_STATUS_STRING after one by name. The rest of its data comes from the list entry in both
// cases.
TEST(Pe_method_lists, objects_from_codes_and_names)
{
    pe_err err {};
    Object by_code(pe_methlist_method_from_code(9603, &err));
    ASSERT_NE(by_code, nullptr);
    EXPECT_EQ(err.code, 0);
    EXPECT_EQ(by_code->status, PE_STATUS_CODE);
    EXPECT_STREQ(by_code->name, "Geocentric_Translation");
    EXPECT_STREQ(by_code->authority_name, "EPSG");
    EXPECT_STREQ(by_code->authority_version, "8.2.6");

    // The name is matched without regard to case and with a space standing for an underscore, but
    // the object carries the spelling of the list: "molodensky abridged" comes back as
    // "Molodensky_Abridged".
    Object by_name(pe_methlist_method_from_name("molodensky abridged", &err));
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(by_name->status, PE_STATUS_STRING);
    EXPECT_STREQ(by_name->name, "Molodensky_Abridged");
    EXPECT_EQ(by_name->code, 9605);

    Object htmethod(pe_htmethlist_htmethod_from_code(119624, &err));
    ASSERT_NE(htmethod, nullptr);
    EXPECT_EQ(htmethod->status, PE_STATUS_CODE);
    EXPECT_STREQ(htmethod->name, "Affine_Parametric");
    Object vtmethod(pe_vtmethlist_vtmethod_from_name("vertical offset", &err));
    ASSERT_NE(vtmethod, nullptr);
    EXPECT_EQ(vtmethod->status, PE_STATUS_STRING);
    EXPECT_EQ(vtmethod->code, 129616);
}

// A miss by code is a factory error and a miss by name an argument error, each with its own number
// for each kind. Two rows also show that the lists are separate: code 9603 and the name NADCON
// belong to methods, and the htmethod functions refuse both.
TEST(Pe_method_lists, misses_report_under_each_function)
{
    struct Case
    {
        // The lambdas have different types, so std::function gives them one, and it also turns a
        // result such as pe_vtmethod* into pe_object*.
        std::function<pe_object*(pe_err*)> make;
        int code;
        int category;
        const char* function;
        const char* message;
    };
    const Case cases[] = {
        { [](pe_err* e) { return pe_methlist_method_from_code(42, e); }, 215, PE_ERR_CATEGORY_FACTORY,
            "pe_methlist_method_from_code", "Invalid method factory code: 42" },
        { [](pe_err* e) { return pe_methlist_method_from_name("Nope", e); }, 305, PE_ERR_CATEGORY_ARGUMENT,
            "pe_methlist_method_from_name", "Invalid method name argument: Nope" },
        { [](pe_err* e) { return pe_htmethlist_htmethod_from_code(9603, e); }, 216, PE_ERR_CATEGORY_FACTORY,
            "pe_htmethlist_htmethod_from_code", "Invalid htmethod factory code: 9603" },
        { [](pe_err* e) { return pe_htmethlist_htmethod_from_name("NADCON", e); }, 306, PE_ERR_CATEGORY_ARGUMENT,
            "pe_htmethlist_htmethod_from_name", "Invalid htmethod name argument: NADCON" },
        { [](pe_err* e) { return pe_vtmethlist_vtmethod_from_code(-7, e); }, 222, PE_ERR_CATEGORY_FACTORY,
            "pe_vtmethlist_vtmethod_from_code", "Invalid vtmethod factory code: -7" },
        { [](pe_err* e) { return pe_vtmethlist_vtmethod_from_name("EGM2008", e); }, 307, PE_ERR_CATEGORY_ARGUMENT,
            "pe_vtmethlist_vtmethod_from_name", "Invalid vtmethod name argument: EGM2008" },
    };
    // Each row starts with an empty error record, so a function that failed without reporting
    // could not pass on the values of the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        pe_err err {};
        EXPECT_EQ(c.make(&err), nullptr);
        EXPECT_EQ(err.code, c.code);
        EXPECT_EQ(err.severity, PE_ERR_SEVERITY_ERROR);
        EXPECT_EQ(err.category, c.category);
        EXPECT_STREQ(err.function, c.function);
        EXPECT_STREQ(err.message, c.message);
    }
}

// Walks through the combinations of name and hooks. A listed name is enough by itself, an unlisted
// name needs functions, and a missing name is refused even when a function is given.
TEST(Pe_method, caller_constructor_takes_list_entries_and_codes)
{
    pe_method* listed = pe_method_new_extended("Geocentric_Translation", nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(pe_method_code(listed), 9603);
    EXPECT_STREQ(listed->authority_name, "EPSG");
    // The constructor takes the code and authority from the list but leaves the hooks as the
    // caller passed them, here null.
    EXPECT_EQ(listed->forward, nullptr);
    pe_method_free(listed);

    // No functions and no list entry: nothing to make.
    EXPECT_EQ(pe_method_new_extended("My_Shift", nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(pe_method_new_extended(nullptr, own_forward, nullptr, nullptr, nullptr), nullptr);

    // Own functions under a listed name: the object keeps the caller's hooks and still gets the
    // list's code, 9604.
    pe_method* own_listed = pe_method_new_extended("Molodensky", own_forward, own_inverse, nullptr, nullptr);
    ASSERT_NE(own_listed, nullptr);
    EXPECT_EQ(pe_method_code(own_listed), 9604);
    EXPECT_EQ(pe_method_forward(own_listed), own_forward);

    pe_method* own = pe_method_new_extended("My_Shift", own_forward, own_inverse, own_forward, own_inverse);
    ASSERT_NE(own, nullptr);
    // With no list entry there is no code to take, so the method gets -1 and is still usable
    // through its own hooks.
    EXPECT_EQ(pe_method_code(own), -1);
    EXPECT_EQ(pe_method_setup_hook(own), own_forward);
    EXPECT_EQ(pe_method_cleanup_hook(own), own_inverse);
    pe_parameter* parameters[16] = {};
    pe_err err {};
    // The array holds sixteen null slots, which is accepted; the array pointer itself must not be
    // null, as the 330 further down shows. The pair "My_Shift" and -1 passes, while the unlisted
    // code 4242 is refused with 350.
    EXPECT_EQ(pe_method_valid(parameters, own->name, pe_method_code(own), &err), 1);
    EXPECT_EQ(err.code, 0);
    EXPECT_EQ(pe_method_valid(parameters, "Ghost", 4242, &err), 0);
    EXPECT_EQ(err.code, 350);
    // Emptying the record makes sure that the 330 checked next was set by the next call and is not
    // left from the refusal above.
    pe_err_clear(&err);
    EXPECT_EQ(pe_method_valid(nullptr, "Ghost", 9603, &err), 0);
    EXPECT_EQ(err.code, 330);
    pe_method_free(own_listed);
    pe_method_free(own);
    // A null method also answers -1, so that value alone does not tell a caller's own method from
    // no method at all.
    EXPECT_EQ(pe_method_code(nullptr), -1);
}

TEST(Pe_method, htmethod_and_vtmethod_constructors)
{
    // The htmethod constructor takes a forward and an inverse function but no setup or cleanup
    // hook, unlike those of the other two kinds. Its list lookup forgives case and spaces in the
    // same way.
    pe_htmethod* affine = pe_htmethod_new_errext("affine parametric", nullptr, nullptr);
    ASSERT_NE(affine, nullptr);
    EXPECT_EQ(affine->code, 119624);
    pe_htmethod* own_ht = pe_htmethod_new_errext("My_Affine", own_forward, own_inverse);
    ASSERT_NE(own_ht, nullptr);
    EXPECT_EQ(own_ht->code, -1);
    // The same name was accepted above with functions; without them and without a list entry the
    // constructor returns null.
    EXPECT_EQ(pe_htmethod_new_errext("My_Affine", nullptr, nullptr), nullptr);

    pe_vtmethod* own_vt = pe_vtmethod_new_extended("VERTCON", own_forward, own_inverse, nullptr, nullptr);
    ASSERT_NE(own_vt, nullptr);
    EXPECT_EQ(own_vt->code, 129658);
    pe_parameter* parameters[16] = {};
    pe_err err {};
    // The vtmethod check mirrors pe_method_valid but reports an unknown method as 351 where the
    // other reports 350, so the error tells the two kinds apart.
    EXPECT_EQ(pe_vtmethod_valid(parameters, "Ghost", 4242, &err), 0);
    EXPECT_EQ(err.code, 351);
    pe_htmethod_free(affine);
    pe_htmethod_free(own_ht);
    pe_vtmethod_free(own_vt);
}

// What is written is the normal form, not the text that was read: single quotes become double, the
// name takes the list's spelling, and the authority and display name are left out unless an option
// asks for them.
TEST(Pe_method, reading_and_writing)
{
    struct Case
    {
        const char* text;
        const char* written;
        int code;
    };
    const Case cases[] = {
        { "METHOD['geocentric translation']", "METHOD[\"Geocentric_Translation\"]", 9603 },
        { "METHOD[\"NADCON\",AUTHORITY[\"EPSG\",9613]]", "METHOD[\"NADCON\"]", 9613 },
        { "HTMETHOD[\"Affine_Parametric\"]", "HTMETHOD[\"Affine_Parametric\"]", 119624 },
        { "VTMETHOD[\"egm96\",DISPNAME[\"Geoid\"]]", "VTMETHOD[\"EGM96\"]", 129661 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pe_err err {};
        Object object(pe_object_from_string_errext(c.text, &err));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(err.code, 0);
        EXPECT_EQ(object->code, c.code);
        // Although the data comes from a list entry, the object counts as read from a string, even
        // when the text carried an authority code.
        EXPECT_EQ(object->status, PE_STATUS_STRING);
        EXPECT_EQ(written(object.get()), c.written);
    }

    Object method(pe_method_from_string_errext("METHOD[\"Geocentric_Translation\"]", nullptr));
    ASSERT_NE(method, nullptr);
    // The text that was read had no AUTHORITY; the one written here comes from the list entry,
    // which the object took its code and authority from.
    EXPECT_EQ(written(method.get(), PE_STR_AUTH_TOP), "METHOD[\"Geocentric_Translation\",AUTHORITY[\"EPSG\",9603]]");
    Object geoid(pe_vtmethod_from_string_errext("VTMETHOD[\"EGM96\",DISPNAME[\"Geoid\"]]", nullptr));
    ASSERT_NE(geoid, nullptr);
    EXPECT_EQ(written(geoid.get(), PE_STR_DISPNAME_TOP), "VTMETHOD[\"EGM96\",DISPNAME[\"Geoid\"]]");
}

// The function in the record tells where reading stopped. An unknown name fails in the list
// function the reader calls, whereas a repeated sub-object fails in the reader of that kind, with
// 403 for a second AUTHORITY and 470 for a second DISPNAME.
TEST(Pe_method, reader_errors)
{
    struct Case
    {
        const char* text;
        int code;
        const char* function;
    };
    const Case cases[] = {
        { "METHOD[\"Unknown\"]", 305, "pe_methlist_method_from_name" },
        { "HTMETHOD[\"Unknown\"]", 306, "pe_htmethlist_htmethod_from_name" },
        { "VTMETHOD[\"Unknown\"]", 307, "pe_vtmethlist_vtmethod_from_name" },
        { "METHOD[\"NADCON\",AUTHORITY[\"EPSG\",9613],AUTHORITY[\"EPSG\",9613]]", 403, "pe_method_from_tokens" },
        { "VTMETHOD[\"EGM96\",DISPNAME[\"a\"],DISPNAME[\"b\"]]", 470, "pe_vtmethod_from_tokens" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pe_err err {};
        EXPECT_EQ(pe_object_from_string_errext(c.text, &err), nullptr);
        EXPECT_EQ(err.code, c.code);
        EXPECT_STREQ(err.function, c.function);
    }
}

// NADCON and HARN count as the same method although their names differ, and the comparison must
// give that answer in both orders. NTv2 shows that this does not stretch to another grid method.
TEST(Pe_method, equality)
{
    auto list = [](const char* name) { return Object(pe_methlist_method_from_name(name, nullptr)); };
    Object nadcon = list("NADCON");
    Object harn = list("HARN");
    Object ntv2 = list("NTv2");
    EXPECT_EQ(pe_method_equal(static_cast<pe_method*>(nadcon.get()), static_cast<pe_method*>(harn.get())), 1);
    EXPECT_EQ(pe_method_equal(static_cast<pe_method*>(harn.get()), static_cast<pe_method*>(nadcon.get())), 1);
    EXPECT_EQ(pe_method_equal(static_cast<pe_method*>(nadcon.get()), static_cast<pe_method*>(ntv2.get())), 0);

    Object molodensky = list("Molodensky");
    Object own_molodensky(pe_method_new_extended("Molodensky", own_forward, own_inverse, nullptr, nullptr));
    // Name and list code agree here, yet the caller's own functions make the two differ. A clone
    // of the listed method, by contrast, compares equal.
    EXPECT_EQ(pe_object_equal(molodensky.get(), own_molodensky.get()), 0);
    EXPECT_EQ(pe_object_equal(molodensky.get(), cloned(molodensky.get()).get()), 1);

    // The HARN rule is the method's alone.
    Object vertcon(pe_vtmethlist_vtmethod_from_name("VERTCON", nullptr));
    Object egm96(pe_vtmethlist_vtmethod_from_name("EGM96", nullptr));
    EXPECT_EQ(pe_object_equal(vertcon.get(), egm96.get()), 0);
    EXPECT_EQ(pe_object_equal(vertcon.get(), cloned(vertcon.get()).get()), 1);
    EXPECT_EQ(pe_method_equal(nullptr, static_cast<pe_method*>(nadcon.get())), 0);
}

TEST(Pe_method, clones_and_alias_names)
{
    // No synonym table names a method yet, so the alias a text would give is
    // set by hand.
    const char* texts[] = { "METHOD[\"Coordinate_Frame\",DISPNAME[\"Frame\"],AUTHORITY[\"EPSG\",9607]]",
        "HTMETHOD[\"2D_Projective_Parametric\"]", "VTMETHOD[\"GEOID\"]" };
    // Parallel to texts: a cloned method comes back with an empty alias, while clones of the
    // htmethod and vtmethod keep theirs.
    const bool keeps_alias[] = { false, true, true };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(texts[i]);
        Object original(pe_object_from_string_errext(texts[i], nullptr));
        ASSERT_NE(original, nullptr);
        std::snprintf(original->alias_name, sizeof original->alias_name, "%s", "Alias From Text");
        Object copy = cloned(original.get());
        ASSERT_NE(copy, nullptr);
        // With no options the writer puts the alias in place of the name, so setting the field is
        // enough to change the text.
        EXPECT_NE(written(original.get()).find("Alias From Text"), std::string::npos);
        EXPECT_STREQ(copy->name, original->name);
        EXPECT_STREQ(copy->alias_name, keeps_alias[i] ? "Alias From Text" : "");
        EXPECT_EQ(copy->code, original->code);
        EXPECT_EQ(copy->status, PE_STATUS_STRING);
        // PE_STR_OWN_NAME is needed for the comparison: without it the original method would be
        // written under its alias and its clone, which lost the alias, under its name.
        EXPECT_EQ(written(copy.get(), PE_STR_AUTH_TOP | PE_STR_DISPNAME_TOP | PE_STR_OWN_NAME),
            written(original.get(), PE_STR_AUTH_TOP | PE_STR_DISPNAME_TOP | PE_STR_OWN_NAME));
    }
}

// The mask belongs to the list entry, and 0 has several sources: a listed method with no bits such
// as Vertical_Offset, a caller's unlisted method, or a null pointer. A caller cannot tell these
// apart by the mask.
TEST(Pe_vtmethod, coordsys_type_is_the_list_mask)
{
    struct Case
    {
        const char* name;
        unsigned mask;
    };
    for (const Case& c : { Case { "EGM96", 0x1 }, Case { "VERTCON", 0x3 }, Case { "Vertical_Offset", 0 } }) {
        SCOPED_TRACE(c.name);
        pe_vtmethod* vtmethod = pe_vtmethlist_vtmethod_from_name(c.name, nullptr);
        ASSERT_NE(vtmethod, nullptr);
        EXPECT_EQ(pe_vtmethod_coordsys_type(vtmethod), c.mask);
        pe_vtmethod_free(vtmethod);
    }
    pe_vtmethod* own = pe_vtmethod_new_extended("My_Geoid", own_forward, own_inverse, nullptr, nullptr);
    EXPECT_EQ(pe_vtmethod_coordsys_type(own), 0u);
    pe_vtmethod_free(own);
    EXPECT_EQ(pe_vtmethod_coordsys_type(nullptr), 0u);
}

} // namespace pe_methods_test
