#pragma once

#include "projection/objects/pe_authority.h"

// The area of use of a coordinate system or transformation: a longitude and
// latitude box (with the prime meridian and angular unit its values refer
// to), an accuracy and an area code.
struct pe_metadata : pe_object
{
    pe_authority* authority;
    double llon;
    double slat;
    double rlon;
    double nlat;
    double primem;
    double factor;
    double accuracy; // >= 0; 999.0 when a text gives none
    int areacode;
};

// extent: llon, slat, rlon, nlat, primem, factor.
pe_metadata* pe_metadata_new_errext(const char* name, const double* extent, int areacode, double accuracy, pe_err* err);
pe_metadata* pe_metadata_from_string_errext(const char* text, pe_err* err);
pe_metadata* pe_metadata_from_wkt_errext(const char* text, pe_err* err);
pe_metadata* pe_metadata_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
pe_metadata* pe_metadata_clone(const pe_metadata* metadata);
void pe_metadata_free(pe_metadata* metadata);
int pe_metadata_equal(const pe_metadata* a, const pe_metadata* b);
int pe_metadata_to_string(const pe_metadata* metadata, const char* dialect, int options, int size, char* out);
int pe_metadata_to_wkt(const pe_metadata* metadata, int options, int size, char* out);
pe_authority* pe_metadata_authority(pe_metadata* metadata);
pe_authority* pe_metadata_set_authority(pe_metadata* metadata, pe_authority* authority);
// The six extent values; zeros for anything that is not metadata.
void pe_metadata_extent(const pe_metadata* metadata, double* out);
