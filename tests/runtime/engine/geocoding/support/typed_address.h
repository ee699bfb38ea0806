#pragma once

#include "support/Street_data_generator.h"

#include <cstddef>
#include <string>

// The forms a user types an address of the street data in: as stored;
// abbreviated (the type's shortest spelling, the city kept since it tells
// streets of one name apart, no postal code); in lower case with extra
// blanks; with one error in the street name.
enum class Address_form { stored, abbreviated, recased, misspelled };

// The record's address from its left "from" house number in that form. The
// error of the misspelled form is picked by `which`: a substituted ('x',
// or 'q' for an 'x'), dropped or doubled unit at 1 + which % (size - 2) of
// a name longer than three units.
std::u16string typed_address(const Street_record& record, Address_form form, std::size_t which = 0);

// The street field of a multi-field request: the record's left "from" house
// number, prefix, name and type as stored.
std::u16string typed_street(const Street_record& record);

// Whether the record's left range starts at a house the grammar reads:
// digits only, not the zero of a side without houses.
bool has_typed_house_number(const Street_record& record);
