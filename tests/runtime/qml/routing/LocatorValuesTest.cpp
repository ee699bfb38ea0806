// The locator's value types from QML's side: settings and find parameters
// with their defaults and change signals, and the result and description
// types over the public values, their caches, json writes and ownership.

#include "LocatorFixture.h"

#include "geometry/QmlEnvelope.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlSpatialReference.h"
#include "routing/QmlBatchGeocodeResult.h"
#include "routing/QmlLocatorFieldInfo.h"
#include "routing/QmlLocatorFindParameters.h"
#include "routing/QmlLocatorGeocodeResult.h"
#include "routing/QmlLocatorReverseGeocodeResult.h"
#include "routing/QmlLocatorServiceInfo.h"
#include "routing/QmlLocatorSettings.h"

#include "tasks/BatchGeocodeResult.h"
#include "tasks/LocatorGeocodeResult.h"

#include <QPointer>
#include <QQmlListReference>
#include <QSignalSpy>

#include <cmath>

namespace {

// Every signal the object emits, whatever its name.
struct AnySignal
{
    // QSignalSpy can be neither copied nor moved, so each spy sits behind its own pointer and the
    // vector can grow freely.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The spies attach here, so signals emitted before construction, such as those from the QML
    // text's own assignments, are not counted.
    explicit AnySignal(QObject* watched)
    {
        const QMetaObject* meta = watched->metaObject();
        // Starting at 0 rather than at methodOffset() takes in the signals of the base classes
        // too, down to QObject's own.
        for (int i = 0; i < meta->methodCount(); ++i) {
            // The method table also holds slots and invokables, which a spy can't watch.
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(watched, meta->method(i)));
        }
    }
    // A spy holds one entry per emission, so this is the total since construction. It doesn't say
    // which signal fired.
    int count() const
    {
        int total = 0;
        for (const auto& spy : spies)
            total += spy->count();
        return total;
    }
};

} // namespace

class QmlLocatorValuesTest : public LocatorFixture
{
};

TEST_F(QmlLocatorValuesTest, settingsStartAtTheDefaultsAndEmitOnlyOnChange)
{
    auto* settings = make<QmlLocatorSettings>("LocatorSettings {}");
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->preloadDictionaries());
    EXPECT_FALSE(settings->cacheRelations());
    EXPECT_TRUE(settings->excludeRedundantRelations());
    EXPECT_EQ(settings->memoryLimit(), 200);

    struct Case
    {
        // The name as QML sees it. The test writes through the meta-object, so the property's
        // declared setter and NOTIFY signal are what gets checked.
        const char* property;
        // Must equal the default asserted above, since the first write has to count as no change.
        QVariant same;
        QVariant other;
    };
    const Case cases[] = {
        { "preloadDictionaries", false, true },
        { "cacheRelations", false, true },
        { "excludeRedundantRelations", true, false },
        { "memoryLimit", 200, 4096 },
    };
    for (const Case& c : cases) {
        // An unknown name gives index -1 and an invalid property. Its write returns false, so the
        // first ASSERT below ends the test.
        const QMetaProperty property
            = settings->metaObject()->property(settings->metaObject()->indexOfProperty(c.property));
        QSignalSpy spy(settings, property.notifySignal());
        // This write comes first, while the property still holds its default. The ASSERT shows
        // only that the write was accepted, not that the value changed.
        ASSERT_TRUE(property.write(settings, c.same));
        EXPECT_EQ(spy.count(), 0) << c.property;
        // The same spy runs on from the unchanged write, so a total of 1 belongs to this write
        // alone.
        ASSERT_TRUE(property.write(settings, c.other));
        EXPECT_EQ(spy.count(), 1) << c.property;
        EXPECT_EQ(property.read(settings), c.other) << c.property;
    }
    // 4096 MB in bytes needs more than 32 bits.
    EXPECT_EQ(settings->rtSettings().memory_limit_bytes(), 4096LL * 1048576LL);
}

TEST_F(QmlLocatorValuesTest, aMemoryLimitOfNoMegabytesIsRefusedAndTheLimitStays)
{
    // Starts from 2048 rather than the default 200, so a refusal that fell back to the default
    // would show.
    auto* settings = make<QmlLocatorSettings>("LocatorSettings { memoryLimit: 2048 }");
    ASSERT_TRUE(settings);
    // Created after the object, so the assignment in the QML text is not counted.
    QSignalSpy spy(settings, &QmlLocatorSettings::memoryLimitChanged);
    // 0 is the nearest refused value to the valid range, -1 the first negative one, and -2048 the
    // current limit with its sign turned.
    for (const int refused : { 0, -1, -2048 }) {
        // Emptied on each turn, so the one warning expected below must come from this call and not
        // from an earlier one.
        lines.clear();
        settings->setMemoryLimit(refused);
        EXPECT_EQ(settings->memoryLimit(), 2048) << refused;
        EXPECT_EQ(linesWith(QStringLiteral("The memory limit must be greater than 0 megabytes")), 1) << refused;
    }
    // One spy covers all three refused calls, so a signal from any of them would show here.
    EXPECT_EQ(spy.count(), 0);
    // 2048 * 1048576 is 2147483648, one more than a signed 32-bit integer holds, so the product
    // has to be computed in 64 bits.
    EXPECT_EQ(settings->rtSettings().memory_limit_bytes(), 2048LL * 1048576LL);
}

TEST_F(QmlLocatorValuesTest, findParametersStartEmptyWithTenLocationsAndNoDistance)
{
    auto* parameters = make<QmlLocatorFindParameters>("LocatorFindParameters {}");
    ASSERT_TRUE(parameters);
    EXPECT_EQ(parameters->maxLocations(), 10);
    // NaN marks the unset distance. It is unequal even to itself, so an equality check could not
    // find it.
    EXPECT_TRUE(std::isnan(parameters->distance()));
    EXPECT_TRUE(parameters->text().isEmpty());
    EXPECT_TRUE(parameters->sourceCountry().isEmpty());
    EXPECT_TRUE(parameters->outFields().isEmpty());
    // The getter returns a wrapper that the caller must delete, hence the unique_ptr around this
    // and the other object reads. An unset value comes as a wrapper around an empty geometry, not
    // as null.
    std::unique_ptr<QmlPoint> location(parameters->location());
    EXPECT_TRUE(location->geometry().isEmpty());
    std::unique_ptr<QmlEnvelope> extent(parameters->searchExtent());
    EXPECT_TRUE(extent->geometry().isEmpty());
    std::unique_ptr<QmlSpatialReference> outSR(parameters->outSR());
    EXPECT_TRUE(outSR->spatialReference().isEmpty());
    // Read while the first wrapper is still alive. Had that one been deleted, the new one could
    // get the same address and the comparison would prove nothing.
    std::unique_ptr<QmlPoint> again(parameters->location());
    EXPECT_NE(again.get(), location.get());

    // The request map: no country while empty, ten places, no distance
    // while it is unset.
    const QVariantMap json = parameters->json();
    // A missing key would convert to 0, so 10 also shows that the key is there.
    EXPECT_EQ(json.value("maxLocations").toInt(), 10);
    EXPECT_FALSE(json.contains("sourceCountry"));
    EXPECT_FALSE(json.contains("distance"));
    EXPECT_TRUE(parameters->toText().startsWith(QStringLiteral("FindParameters [params={")));

    auto* located = make<QmlLocatorFindParameters>(R"(LocatorFindParameters {
        text: "12 Main St"; sourceCountry: "NL"; distance: 250; maxLocations: 3
        location: Point { x: 5; y: 52; spatialReference: SpatialReference { wkid: 4326 } } })");
    ASSERT_TRUE(located);
    // With country and distance set, both keys now appear in the map that left them out above.
    const QVariantMap full = located->json();
    EXPECT_EQ(full.value("sourceCountry").toString(), QStringLiteral("NL"));
    EXPECT_EQ(full.value("distance").toDouble(), 250.0);
    EXPECT_EQ(full.value("maxLocations").toInt(), 3);
    EXPECT_EQ(full.value("text").toString(), QStringLiteral("12 Main St"));
    EXPECT_TRUE(located->toText().contains(QStringLiteral("text=12 Main St, maxLocations=3, sourceCountry=NL")));
}

// Writing an equal text, country, count or field list is silent. Writing an object emits each
// time, even for the same object twice, so a handler that writes such a property back would be
// called again.
TEST_F(QmlLocatorValuesTest, findParametersCompareTheirPlainValuesAndAlwaysEmitTheirObjects)
{
    auto* parameters = make<QmlLocatorFindParameters>(R"(LocatorFindParameters {
        text: "a"; sourceCountry: "NL"; maxLocations: 5; outFields: ["City", "Score"] })");
    ASSERT_TRUE(parameters);
    struct Case
    {
        const char* property;
        QVariant same;
        // Signals expected from one write of the same value, 0 or 1. The loop writes twice and
        // expects double that number.
        int emitsForSame;
    };
    // These three live on the stack without a parent, and the variants below hold bare pointers to
    // them, so they must outlive the loop.
    QmlSpatialReference sr(VexaRuntimeQt::SpatialReference(4326), nullptr);
    QmlPoint point(VexaRuntimeQt::Point(1, 2), nullptr);
    QmlEnvelope envelope(VexaRuntimeQt::Envelope(0, 0, 1, 1), nullptr);
    // The first four rows repeat the values from the QML text above. The distance row writes NaN
    // over an unset distance, which is NaN too, and still emits because NaN never equals NaN.
    const Case cases[] = {
        { "text", QStringLiteral("a"), 0 },
        { "sourceCountry", QStringLiteral("NL"), 0 },
        { "maxLocations", 5, 0 },
        { "outFields", QStringList { "City", "Score" }, 0 },
        { "outSR", QVariant::fromValue(&sr), 1 },
        { "location", QVariant::fromValue(&point), 1 },
        { "searchExtent", QVariant::fromValue(&envelope), 1 },
        { "distance", std::nan(""), 1 },
    };
    for (const Case& c : cases) {
        const QMetaProperty property
            = parameters->metaObject()->property(parameters->metaObject()->indexOfProperty(c.property));
        QSignalSpy spy(parameters, property.notifySignal());
        // For an object property the first write replaces an empty value, so only the second one
        // shows that a repeated object emits again: 2 * 1 = 2 signals, against 2 * 0 = 0 for the
        // plain ones.
        ASSERT_TRUE(property.write(parameters, c.same)) << c.property;
        ASSERT_TRUE(property.write(parameters, c.same)) << c.property;
        EXPECT_EQ(spy.count(), 2 * c.emitsForSame) << c.property;
    }
    // Once the distance is a number, equal values are recognised: going from NaN to 100 emits, 100
    // over 100 does not.
    QSignalSpy distance(parameters, &QmlLocatorFindParameters::distanceChanged);
    parameters->setDistance(100);
    parameters->setDistance(100);
    EXPECT_EQ(distance.count(), 1);
    // Still the point (1, 2) written in the loop. It has to be read before the null writes below
    // empty it.
    std::unique_ptr<QmlPoint> stored(parameters->location());
    EXPECT_EQ(stored->x(), 1.0);

    // Null empties the value and still emits; the warning names the property.
    for (const char* name : { "outSR", "location", "searchExtent" }) {
        const QMetaProperty property
            = parameters->metaObject()->property(parameters->metaObject()->indexOfProperty(name));
        QSignalSpy spy(parameters, property.notifySignal());
        lines.clear();
        // The variant carries a null pointer typed as QObject*, so one expression serves all three
        // property types.
        ASSERT_TRUE(property.write(parameters, QVariant::fromValue<QObject*>(nullptr))) << name;
        EXPECT_EQ(spy.count(), 1) << name;
        EXPECT_EQ(linesWith(QStringLiteral("propertyName=%1").arg(QLatin1String(name))), 1) << name;
    }
    // After a null write the getters still return a wrapper, which is why it can be dereferenced
    // without a check.
    std::unique_ptr<QmlPoint> cleared(parameters->location());
    EXPECT_TRUE(cleared->geometry().isEmpty());
    std::unique_ptr<QmlEnvelope> noExtent(parameters->searchExtent());
    EXPECT_TRUE(noExtent->geometry().isEmpty());
    std::unique_ptr<QmlSpatialReference> noSR(parameters->outSR());
    EXPECT_TRUE(noSR->spatialReference().isEmpty());
}

// The answers are values for QML: no signal of their own, and a json write
// emits nothing but shows in the cached maps and lists at once.
TEST_F(QmlLocatorValuesTest, aJsonWriteOnAResultEmitsNothingAndRefreshesItsCaches)
{
    auto* result = make<QmlLocatorGeocodeResult>("LocatorGeocodeResult {}");
    auto* reverse = make<QmlLocatorReverseGeocodeResult>("LocatorReverseGeocodeResult {}");
    auto* info = make<QmlLocatorServiceInfo>("LocatorServiceInfo {}");
    auto* field = make<QmlLocatorFieldInfo>("LocatorFieldInfo {}");
    auto* batch = make<QmlBatchGeocodeResult>("BatchGeocodeResult {}");
    ASSERT_TRUE(result && reverse && info && field && batch);
    for (QObject* object : std::initializer_list<QObject*> { result, reverse, info, field, batch }) {
        const QMetaObject* meta = object->metaObject();
        // Only signals that the type itself declares are ruled out here; inherited ones are
        // allowed, and the AnySignal spies below watch those as well.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            EXPECT_NE(meta->method(i).methodType(), QMetaMethod::Signal)
                << meta->className() << " " << meta->method(i).methodSignature().constData();
    }
    // Attached before the first JSON write and summed at the very end, so the JSON writes and
    // reads in between are all covered.
    AnySignal resultSignals(result), reverseSignals(reverse), infoSignals(info), fieldSignals(field),
        batchSignals(batch);
    // They take JSON but give none back: a read warns and is empty.
    lines.clear();
    for (QmlObject* object : std::initializer_list<QmlObject*> { result, reverse, info, field, batch })
        EXPECT_TRUE(object->json().isEmpty()) << object->metaObject()->className();
    // Counted over the whole loop: five objects, one warning for each.
    EXPECT_EQ(linesWith(QStringLiteral("Conversion to JSON is not supported for")), 5);

    // This read comes before the first write on purpose of the cache: a map kept from here would
    // still be empty after setJson.
    EXPECT_TRUE(result->attributes().isEmpty());
    // 87.6 must come back as 88, so the score is rounded; cutting off the fraction would give 87.
    // The attribute number 1 comes back as the text "1".
    result->setJson({ { "address", "1 Main St" }, { "score", 87.6 },
        { "attributes", QVariantMap { { "City", "Town" }, { "Number", 1 } } } });
    EXPECT_EQ(result->address(), QStringLiteral("1 Main St"));
    EXPECT_EQ(result->score(), 88);
    EXPECT_EQ(result->attributes(), (QVariantMap { { "City", "Town" }, { "Number", "1" } }));
    // Comparing variants can convert between number and text, so the map comparison above does not
    // prove the type by itself.
    EXPECT_EQ(result->attributes().value("Number").type(), QVariant::String);
    // The new attributes replace the old ones and are not merged: "Number" is gone afterwards.
    result->setJson({ { "address", "2 Main St" }, { "attributes", QVariantMap { { "City", "Village" } } } });
    EXPECT_EQ(result->attributes(), (QVariantMap { { "City", "Village" } }));

    reverse->setJson({ { "address", QVariantMap { { "Street", "Main St" } } } });
    EXPECT_EQ(reverse->addressFields(), (QVariantMap { { "Street", "Main St" } }));
    reverse->setJson({ { "address", QVariantMap { { "Street", "High St" }, { "City", "Town" } } } });
    EXPECT_EQ(reverse->addressFields(), (QVariantMap { { "City", "Town" }, { "Street", "High St" } }));

    // Builds the JSON for a list of fields. The alias is the name with "!" added, so a mix-up of
    // the two would show: "City" gets the alias "City!".
    const auto fields = [](const QStringList& names) {
        QVariantList list;
        for (const QString& name : names)
            list << QVariantMap { { "name", name }, { "alias", name + "!" }, { "required", true },
                { "type", "vexaFieldTypeString" } };
        return list;
    };
    info->setJson({ { "serviceDescription", "Streets" }, { "addressFields", fields({ "Address", "City" }) },
        { "locatorProperties", QVariantMap { { "MaxBatchSize", "1000" } } } });
    QQmlListReference addressFields(info, "addressFields");
    EXPECT_EQ(addressFields.count(), 2);
    EXPECT_EQ(info->locatorProperties(), (QVariantMap { { "MaxBatchSize", "1000" } }));
    info->setJson({ { "addressFields", fields({ "SingleLine" }) },
        { "locatorProperties", QVariantMap { { "MaxBatchSize", "50" } } } });
    // The list shrinks from 2 to 1, so the second write replaced the fields instead of adding to
    // them.
    EXPECT_EQ(QQmlListReference(info, "addressFields").count(), 1);
    // The element read from the list is owned by the caller, as with the getters that return
    // wrappers.
    std::unique_ptr<QmlLocatorFieldInfo> first(
        qobject_cast<QmlLocatorFieldInfo*>(QQmlListReference(info, "addressFields").at(0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), QStringLiteral("SingleLine"));
    EXPECT_EQ(first->alias(), QStringLiteral("SingleLine!"));
    EXPECT_TRUE(first->isRequired());
    EXPECT_EQ(info->locatorProperties(), (QVariantMap { { "MaxBatchSize", "50" } }));
    // Past the end: an empty field, never null.
    std::unique_ptr<QObject> past(QQmlListReference(info, "addressFields").at(5));
    ASSERT_TRUE(past);
    EXPECT_TRUE(qobject_cast<QmlLocatorFieldInfo*>(past.get())->name().isEmpty());

    field->setJson({ { "name", "City" }, { "required", true } });
    EXPECT_EQ(field->name(), QStringLiteral("City"));
    EXPECT_TRUE(field->isRequired());

    const QVariantMap one { { "address", "1 Main St" }, { "location", QVariantMap { { "x", 1 }, { "y", 2 } } } };
    batch->setJson({ { "locations", QVariantList { one } } });
    EXPECT_EQ(QQmlListReference(batch, "locations").count(), 1);
    // Entries are counted as they come: the same location three times makes three elements.
    batch->setJson({ { "locations", QVariantList { one, one, one } } });
    EXPECT_EQ(QQmlListReference(batch, "locations").count(), 3);

    // Counts can't be negative, so a sum of 0 means that each of the five objects stayed silent.
    EXPECT_EQ(resultSignals.count() + reverseSignals.count() + infoSignals.count() + fieldSignals.count()
            + batchSignals.count(),
        0);
}

// An element of a batch result shares the batch: kept after the wrapper and
// every other holder went, its candidate is alive, and it goes with the
// element's end. An index outside the list gives null.
TEST_F(QmlLocatorValuesTest, aBatchElementKeepsItsCandidateAliveAfterTheBatchIsGone)
{
    // Made without a parent. From shareBatch() on, the shared holders own the batch, so the test
    // must not delete it.
    auto* rtBatch = new VexaRuntimeQt::BatchGeocodeResult(nullptr);
    QList<VexaRuntimeQt::LocatorGeocodeResult*> candidates;
    for (const char* address : { "1 Main St", "2 Main St" }) {
        candidates << new VexaRuntimeQt::LocatorGeocodeResult(nullptr);
        candidates.last()->setAddress(QString::fromLatin1(address));
    }
    // The batch takes over the candidates here. The test never deletes them, and the last checks
    // show one of them ending with the batch.
    rtBatch->setLocations(candidates);
    // A QPointer doesn't own its object and turns null when that object is destroyed, so it can
    // watch lifetimes without extending them.
    QPointer<VexaRuntimeQt::LocatorGeocodeResult> watched(candidates.at(1));
    QPointer<VexaRuntimeQt::BatchGeocodeResult> watchedBatch(rtBatch);

    auto wrapper = std::make_unique<QmlBatchGeocodeResult>(QmlBatchGeocodeResult::shareBatch(rtBatch), nullptr);
    QQmlListReference locations(wrapper.get(), "locations");
    ASSERT_EQ(locations.count(), 2);
    // With two elements the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(locations.at(2), nullptr);
    EXPECT_EQ(locations.at(-1), nullptr);
    std::unique_ptr<QmlLocatorGeocodeResult> kept(qobject_cast<QmlLocatorGeocodeResult*>(locations.at(1)));
    ASSERT_TRUE(kept);
    std::unique_ptr<QObject> other(locations.at(1));
    EXPECT_NE(other.get(), kept.get()) << "a new wrapper on every read";
    // This element holds the batch as well. It has to go first, or kept would not be the last
    // holder and the final checks would fail.
    other.reset();
    // The list reference above points into the wrapper, so it must not be used after this line.
    wrapper.reset();

    ASSERT_TRUE(watched);
    ASSERT_TRUE(watchedBatch);
    EXPECT_EQ(kept->address(), QStringLiteral("2 Main St"));
    // The last holder goes. No event loop runs before the checks, so the batch and its candidate
    // must be destroyed at once and not by a deferred delete.
    kept.reset();
    EXPECT_FALSE(watched);
    EXPECT_FALSE(watchedBatch);
}
