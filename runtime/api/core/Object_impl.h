#pragma once

#include <QObject>

namespace VexaRuntimeQt {

// Base of the implementations behind the public classes; they hold the engine
// objects. Made without a parent (a copy, or one a factory makes first), an
// implementation is adopted by its public object.
class Object_impl : public QObject
{
    Q_OBJECT

public:
    explicit Object_impl(QObject* parent = nullptr);
    ~Object_impl() override;
};

} // namespace VexaRuntimeQt
