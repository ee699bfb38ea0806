// Fuzz target of the routing results' JSON: any text, read as a map, is
// written into a route, closest-facility and service-area result, a
// direction and a message, and every property of them, their lists and the
// lists' elements (in range and one past) is read. Nothing may crash or
// throw.

#include "features/QmlFeatureSet.h"
#include "features/QmlGraphic.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlGeometry.h"
#include "routing/QmlClosestFacilityResult.h"
#include "routing/QmlDirectionsEvent.h"
#include "routing/QmlDirectionsString.h"
#include "routing/QmlNAMessage.h"
#include "routing/QmlRoute.h"
#include "routing/QmlRoutingDirection.h"
#include "routing/QmlRoutingResult.h"
#include "routing/QmlServiceAreaResult.h"

#include "../../support/Fuzz_json_map.h"

#include <QMetaProperty>
#include <QQmlListProperty>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int list_limit = 16;

void readAll(QObject* object, int depth);

template <typename T>
void readList(QQmlListProperty<T> list, int depth)
{
    const int count = list.count(&list);
    for (int i = 0; i <= count && i < list_limit; ++i) {
        std::unique_ptr<T> element(list.at(&list, i));
        if (!element)
            std::abort(); // value lists never give null
        readAll(element.get(), depth + 1);
    }
}

// Every readable property; object values the reads made are freed, the
// registered route graphic excepted.
void readAll(QObject* object, int depth)
{
    if (depth > 4)
        return;
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QByteArray name = property.name();
        if (name == "json")
            continue;
        const QVariant value = property.read(object);
        if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject) {
            QObject* read = value.value<QObject*>();
            if (read && !qobject_cast<QmlGraphic*>(read))
                delete read;
        }
    }
    if (auto* route = qobject_cast<QmlRoute*>(object)) {
        readList(route->routingDirections(), depth);
        route->totalCost(QStringLiteral("Minutes"));
    } else if (auto* direction = qobject_cast<QmlRoutingDirection*>(object)) {
        readList(direction->directionsStrings(), depth);
        readList(direction->directionsEvents(), depth);
    } else if (auto* event = qobject_cast<QmlDirectionsEvent*>(object)) {
        readList(event->directionsStrings(), depth);
    } else if (auto* string = qobject_cast<QmlDirectionsString*>(object)) {
        string->toText();
    } else if (auto* message = qobject_cast<QmlNAMessage*>(object)) {
        message->toText();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QVariantMap map = fuzzJsonMap(data, size);

    QmlRoutingResult routing;
    routing.setJson(map);
    readAll(&routing, 0);
    readList(routing.routes(), 0);
    readList(routing.messages(), 0);

    QmlClosestFacilityResult closest;
    closest.setJson(map);
    readAll(&closest, 0);
    readList(closest.routes(), 0);
    closest.toText();

    QmlServiceAreaResult area;
    area.setJson(map);
    readAll(&area, 0);
    area.toText();

    QmlRoutingDirection direction;
    direction.setJson(map);
    readAll(&direction, 0);

    QmlNAMessage message;
    message.setJson(map);
    readAll(&message, 0);
    return 0;
}
