// Fuzz target of the find and identify answers: any text, read as a map, is
// written into a find result and an identify result, and every property of
// them and of their feature is read. Nothing may crash or throw.

#include "features/QmlFeature.h"
#include "tasks/QmlFindResult.h"
#include "tasks/QmlIdentifyResult.h"

#include "../../support/Fuzz_json_map.h"

#include <QMetaProperty>

#include <cstdint>
#include <memory>

namespace {

void readAll(QObject* object, bool withFeature)
{
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (QByteArray(property.name()) == "json")
            continue;
        const QVariant value = property.read(object);
        if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject) {
            std::unique_ptr<QObject> made(value.value<QObject*>());
            if (made && withFeature)
                readAll(made.get(), false);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QVariantMap map = fuzzJsonMap(data, size);

    QmlFindResult found;
    found.setJson(map);
    readAll(&found, true);

    QmlIdentifyResult identified;
    identified.setJson(map);
    readAll(&identified, true);
    return 0;
}
