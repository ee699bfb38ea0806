#pragma once

namespace VexaRuntimeQt {

// The kind of an attribute domain.
enum DomainType : int { DomainTypeNoType = 0, DomainTypeRange = 1, DomainTypeInherited = 2, DomainTypeCodedValue = 3 };

} // namespace VexaRuntimeQt
