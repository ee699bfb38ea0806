#pragma once

#include <QObject>

// A deliverable that compiles this class in (deliverables never link one
// another) and registers it with QML beside the framework's own defines
// VELKIT_OBJECT_NAMESPACE: its copy is then a type of its own namespace, and
// its meta-type name ("<namespace>::VelkitObject*") differs from the
// framework's, so neither registration stands in for the other's in a
// process that loads both.
#ifdef VELKIT_OBJECT_NAMESPACE
namespace VELKIT_OBJECT_NAMESPACE {
#endif

// Common base of most framework types, so QML code can name the base type.
class VelkitObject : public QObject
{
    Q_OBJECT

public:
    explicit VelkitObject(QObject* parent = nullptr);
};

#ifdef VELKIT_OBJECT_NAMESPACE
} // namespace VELKIT_OBJECT_NAMESPACE
#endif
