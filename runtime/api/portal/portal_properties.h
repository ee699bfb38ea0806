#pragma once

// The typed properties of the portal information values. Each class lists
// its properties once, as X(Type, getter, setter, key, reader, writer): the
// key names a portal_key constant, the reader is the PortalRestValue reader
// with its default and the writer the matching writer. The list declares the
// getters and setters in the header and defines them in the source, so no
// key is spelled twice.

#include "vocabulary/portal_rest_keys.h"

#define TF_PORTAL_PROPERTY_DECLARE(Type, name, setter, key, reader, writer)                                            \
    Type name() const;                                                                                                 \
    void setter(const Type& value);

#define TF_PORTAL_PROPERTY_DEFINE(Class, Type, name, setter, key, reader, writer)                                      \
    Type Class::name() const                                                                                           \
    {                                                                                                                  \
        return item(::VexaRuntimeQt::portal_key::key).reader;                                                          \
    }                                                                                                                  \
    void Class::setter(const Type& value)                                                                              \
    {                                                                                                                  \
        item(::VexaRuntimeQt::portal_key::key).writer(value);                                                          \
    }
