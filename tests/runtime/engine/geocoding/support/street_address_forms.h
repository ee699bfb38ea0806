#pragma once

#include "support/Street_data_generator.h"

#include <cstddef>
#include <string>

// The forms a user types an address of the generated streets in: as stored,
// with the type abbreviated and no postal code, in lower case with extra
// blanks, and with one letter of the name misspelled (`which` picks the slip
// and its place).
enum class Address_form { stored, abbreviated, recased, misspelled };

std::u16string typed_address(const Street_record& record, Address_form form, std::size_t which);

// Whether the record's left range starts at a house the grammar reads:
// digits only, not the zero of a side without houses.
bool has_typed_house_number(const Street_record& record);
