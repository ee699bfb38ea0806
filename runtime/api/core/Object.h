#pragma once

#include <QObject>

namespace VexaRuntimeQt {

// Base of the public identity classes. A public class holds one pointer to its
// implementation, which it creates with itself as the Qt parent (or adopts),
// so Qt's ownership ends both together (a feature deletes its implementation
// itself, as that is no QObject). Going, it first ends the connections
// from its children to itself (the implementation's relays), so an answer a
// worker emits meanwhile is dropped whole.
class Object : public QObject
{
    Q_OBJECT

public:
    explicit Object(QObject* parent = nullptr);
    ~Object() override;

    // setParent without the ChildRemoved and ChildAdded events Qt sends the
    // old and the new parent: for the API's containers, which hand objects
    // over by the thousand (a feature set's graphics to a layer) and do not
    // watch their children.
    void set_parent_quietly(QObject* parent);

protected:
    // Ties an implementation's snake_case signal to the public camelCase twin:
    // the old connection goes first, so wiring the pair again still gives one
    // public emission for each emission of the implementation.
    template <typename Impl, typename Impl_signal, typename Public, typename Public_signal>
    static void relay_signal(const Impl* impl, Impl_signal from, const Public* target, Public_signal to)
    {
        QObject::disconnect(impl, from, target, to);
        QObject::connect(impl, from, target, to);
    }
};

} // namespace VexaRuntimeQt
