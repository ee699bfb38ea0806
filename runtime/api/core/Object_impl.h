#pragma once

#include <QObject>

#include <atomic>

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

    // Whether any signal of this object was ever connected. Its public
    // object, going, ends the connections of the implementations that had
    // some; one that never had a receiver costs it nothing.
    bool had_receivers() const { return m_had_receivers.load(std::memory_order_relaxed); }

protected:
    // A subclass that overrides this calls it too.
    void connectNotify(const QMetaMethod& signal) override;

private:
    std::atomic<bool> m_had_receivers { false };
};

} // namespace VexaRuntimeQt
