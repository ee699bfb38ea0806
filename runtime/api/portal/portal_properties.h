#pragma once

// The typed properties of the portal information values. Each class lists
// its properties once, as X(Type, getter, setter, key, reader, writer): the
// key names a portal_key constant, the reader is the PortalRestValue reader
// with its default and the writer the matching writer. The list declares the
// getters and setters in the header and defines them in the source, so no
// key is spelled twice.

#include "vocabulary/portal_rest_keys.h"

#include <QString>

#define TF_PORTAL_PROPERTY_DECLARE(Type, name, setter, key, reader, writer)                                            \
    Type name() const;                                                                                                 \
    void setter(const Type& value);

// The key's text is made once per accessor: reads are frequent (a list
// view reads every property of every item), and a Latin-1 key would
// otherwise be converted on every one.
#define TF_PORTAL_PROPERTY_DEFINE(Class, Type, name, setter, key, reader, writer)                                      \
    Type Class::name() const                                                                                           \
    {                                                                                                                  \
        static const QString text(::VexaRuntimeQt::portal_key::key);                                                   \
        return item(text).reader;                                                                                      \
    }                                                                                                                  \
    void Class::setter(const Type& value)                                                                              \
    {                                                                                                                  \
        static const QString text(::VexaRuntimeQt::portal_key::key);                                                   \
        item(text).writer(value);                                                                                      \
    }
