#pragma once

#include "projection/database/pe_factory_record.h"

// A live object of one kind bit from a factory record: from its definition
// text when it has one, else from its body, asking the factory for every
// sub-object. Null on failure, with everything made on the way freed and
// the failing call's report left in err.
pe_object* pe_object_from_record(const pe_factory_record* record, int kind, pe_err* err);
