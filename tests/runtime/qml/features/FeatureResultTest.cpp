// Query results and their iterators from QML's side: counts as decimal
// text, one public iterator behind every iterator wrapper, walks with
// each() and first(), the statistics rows, and an iterator that outlives
// the wrapper of its result.

#include "FeaturesFixture.h"

#include "features/QmlAggregateFeatureIterator.h"
#include "features/QmlFeature.h"
#include "features/QmlFeatureIteratorFactory.h"
#include "features/QmlFeatureQueryIterator.h"
#include "features/QmlFeatureResult.h"
#include "features/QmlField.h"

#include "data/AggregateFeatureIterator.h"
#include "data/FeatureResult.h"

#include <QJSValue>

namespace {

// A service's query reply with features numbered 1 to `count`.
std::shared_ptr<VexaRuntimeQt::FeatureResult> reply(int count)
{
    QString features;
    // Every feature after the first brings its own leading comma, so a count of 0 leaves the array
    // empty and still valid JSON. The second arg() fills all of the %2 markers: n = 2 gives
    // OBJECTID 2, n 2 and x 2.
    for (int n = 1; n <= count; ++n)
        features += QString("%1{\"attributes\":{\"OBJECTID\":%2,\"n\":%2},\"geometry\":{\"x\":%2,\"y\":0}}")
                        .arg(n > 1 ? "," : "")
                        .arg(n);
    const QString json = "{\"objectIdFieldName\":\"OBJECTID\",\"displayFieldName\":\"n\",\"fields\":["
                         "{\"name\":\"OBJECTID\",\"type\":\"vexaFieldTypeOID\"},"
                         "{\"name\":\"n\",\"type\":\"vexaFieldTypeInteger\"}],\"features\":["
        + features + "]}";
    return std::make_shared<VexaRuntimeQt::FeatureResult>(json, -1);
}

} // namespace

// walker() and walk() work as a pair: the first builds the script around a target, the second runs
// it and turns what it recorded into a plain list to compare.
class FeatureResultFixture : public FeaturesFixture
{
protected:
    // A script object holding `target` and a walk that records what each()
    // hands its function: the "n" of each feature, or each row's "v".
    QObject* walker(QObject* target)
    {
        // The target may be a result, whose iterator property is read afresh on each walk, or an
        // iterator itself, which has no such property and is walked directly. Likewise an item
        // with attributes is taken as a feature and its "n" recorded, any other as a row with a
        // "v". An argument that is not undefined goes to each() as it is, in place of the
        // recording function.
        QObject* script
            = make(QStringLiteral("QtObject {\n"
                                  "  property var target\n"
                                  "  function walk(argument) {\n"
                                  "    var seen = [];\n"
                                  "    var it = target.iterator ? target.iterator : target;\n"
                                  "    it.each(argument === undefined ? function(item) {\n"
                                  "      seen.push(item.attributes ? item.attributes.n : item.v) } : argument);\n"
                                  "    return seen;\n"
                                  "  }\n"
                                  "}"));
        script->setProperty("target", QVariant::fromValue(target));
        return script;
    }

    // An invalid QVariant reaches the script as undefined and so selects its recording function;
    // any valid one, an empty map included, is handed on to each().
    static QVariantList walk(QObject* script, const QVariant& argument = QVariant())
    {
        QVariant seen;
        if (argument.isValid())
            QMetaObject::invokeMethod(script, "walk", Q_RETURN_ARG(QVariant, seen), Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(script, "walk", Q_RETURN_ARG(QVariant, seen), Q_ARG(QVariant, QVariant()));
        // A script's array comes back as a QJSValue inside the variant, so it has to be unwrapped
        // before toList() can see its elements.
        return seen.value<QJSValue>().toVariant().toList();
    }
};

TEST_F(FeatureResultFixture, countsFieldsAndOneIteratorBehindEveryWrapper)
{
    QmlFeatureResult result(reply(3));
    EXPECT_EQ(result.featureResultType(), QmlEnums::FeatureResultTypeFeatureQuery);
    EXPECT_EQ(result.featureCount(), QStringLiteral("3"));
    EXPECT_EQ(result.objectIdFieldName(), QStringLiteral("OBJECTID"));
    EXPECT_EQ(result.displayFieldName(), QStringLiteral("n"));
    QQmlListProperty<QmlField> fields = result.fields();
    // The list property's functions take the property itself as their argument. at() hands out
    // field objects that the test owns, hence the unique_ptr around them.
    ASSERT_EQ(fields.count(&fields), 2);
    std::unique_ptr<QmlField> second(fields.at(&fields, 1));
    // Index 2 is one past the two fields. The answer is an object with an empty name, not null.
    std::unique_ptr<QmlField> outside(fields.at(&fields, 2));
    EXPECT_EQ(second->name(), QStringLiteral("n"));
    EXPECT_TRUE(outside->name().isEmpty()) << "outside the list: an empty field";

    // Reading the iterator twice gives two wrappers, both owned by the test, over one runtime
    // iterator. The position belongs to that shared object, not to the wrapper.
    std::unique_ptr<QmlFeatureIterator> one(result.iterator());
    std::unique_ptr<QmlFeatureIterator> other(result.iterator());
    ASSERT_TRUE(one && other);
    EXPECT_NE(one.get(), other.get());
    EXPECT_EQ(one->rtObject(), other->rtObject());
    EXPECT_EQ(one->iteratorType(), QmlEnums::FeatureIteratorTypeFeatureQuery);
    auto* walking = qobject_cast<QmlFeatureQueryIterator*>(one.get());
    auto* watching = qobject_cast<QmlFeatureQueryIterator*>(other.get());
    ASSERT_TRUE(walking && watching);
    EXPECT_EQ(walking->size(), QStringLiteral("3"));
    std::unique_ptr<QmlFeature> first(walking->next());
    EXPECT_EQ(first->attributeValue("n"), QVariant(1));
    // The walk over features 1, 2, 3 alternates between the wrappers: walking takes 1, watching
    // takes 2, walking takes 3, and then nothing is left for either.
    std::unique_ptr<QmlFeature> moved(watching->next());
    EXPECT_EQ(moved->attributeValue("n"), QVariant(2)) << "walking one moves the other";
    std::unique_ptr<QmlFeature> last(walking->next());
    EXPECT_FALSE(walking->hasNext());
    EXPECT_EQ(walking->next(), nullptr);
    std::unique_ptr<QmlFeature> again(walking->first());
    EXPECT_EQ(again->attributeValue("n"), QVariant(1)) << "first() after a full walk";

    // An empty result: counts are still text, and there is nothing to walk.
    QmlFeatureResult empty;
    EXPECT_EQ(empty.featureCount(), QStringLiteral("0"));
    EXPECT_EQ(empty.featureResultType(), QmlEnums::FeatureResultTypeNoType);
    EXPECT_EQ(empty.iterator(), nullptr);
    // An iterator made without a result behind it answers like an empty one: size() is the text
    // "0" and first() is null.
    QmlFeatureQueryIterator declared;
    EXPECT_EQ(declared.size(), QStringLiteral("0"));
    EXPECT_FALSE(declared.hasNext());
    EXPECT_EQ(declared.first(), nullptr);
}

TEST_F(FeatureResultFixture, eachCallsOncePerFeatureInOrder)
{
    struct Case
    {
        int features;
        QVariantList seen;
    };
    for (const Case& c : { Case { 3, { 1, 2, 3 } }, Case { 1, { 1 } }, Case { 0, {} } }) {
        QmlFeatureResult result(reply(c.features));
        QObject* script = walker(&result);
        EXPECT_EQ(walk(script), c.seen) << c.features << " features";
        // The first walk left the shared runtime iterator at its end, and the script's second read
        // of target.iterator does not rewind it. The same list comes out again because each() goes
        // back to the start itself.
        EXPECT_EQ(walk(script), c.seen) << "each() starts again from the first";
    }

    QmlFeatureResult result(reply(2));
    QObject* script = walker(&result);
    // A number, a text and a plain object are all valid variants, so walk() passes them on and the
    // recording function is not used.
    for (const QVariant& notCallable : { QVariant(5), QVariant(QStringLiteral("f")), QVariant(QVariantMap()) })
        EXPECT_TRUE(walk(script, notCallable).isEmpty()) << "a non-callable does nothing";
}

// A function that resets the walk it is called from: the walk still ends.
TEST_F(FeatureResultFixture, eachEndsWhenTheFunctionResetsTheWalk)
{
    QmlFeatureResult result(reply(3));
    // The script reads the iterator once into a variable, so reset() acts on the very walk in
    // progress. A loop that went on while hasNext() held would then never end.
    QObject* script = make(QStringLiteral("QtObject {\n"
                                          "  property var target\n"
                                          "  function walk() {\n"
                                          "    var it = target.iterator; var calls = 0;\n"
                                          "    it.each(function(f) { ++calls; it.reset(); });\n"
                                          "    return calls;\n"
                                          "  }\n"
                                          "}"));
    script->setProperty("target", QVariant::fromValue<QObject*>(&result));
    QVariant calls;
    QMetaObject::invokeMethod(script, "walk", Q_RETURN_ARG(QVariant, calls));
    // Three features allow three calls, however often the position is put back.
    EXPECT_EQ(calls.toInt(), 3);
}

TEST_F(FeatureResultFixture, aggregateIteratorRows)
{
    const QList<QVariantMap> rows { { { "v", 10 } }, { { "v", 20 } }, { { "v", 30 } } };
    auto* rtIterator = new VexaRuntimeQt::AggregateFeatureIterator(rows);
    // The shared pointer takes over the raw iterator and is also passed to the wrapper. Declared
    // before the wrapper, it is destroyed after it.
    std::shared_ptr<QObject> owner(rtIterator);
    std::unique_ptr<QmlFeatureIterator> wrapper(QmlFeatureIteratorFactory::wrapIterator(rtIterator, nullptr, owner));
    auto* iterator = qobject_cast<QmlAggregateFeatureIterator*>(wrapper.get());
    ASSERT_TRUE(iterator);
    EXPECT_EQ(iterator->iteratorType(), QmlEnums::FeatureIteratorTypeAggregateFeature);
    EXPECT_EQ(iterator->size(), QStringLiteral("3"));
    // Rows come back as plain maps with no object to own, so the end of the walk shows as an empty
    // map where the feature iterator gives null.
    for (const QVariantMap& row : rows)
        EXPECT_EQ(iterator->next(), row);
    EXPECT_FALSE(iterator->hasNext());
    EXPECT_TRUE(iterator->next().isEmpty()) << "an empty map after the last row";
    EXPECT_EQ(iterator->first(), rows.first());

    // Here the target is the iterator itself, and its rows have no attributes, so the script
    // records "v".
    QObject* script = walker(iterator);
    EXPECT_EQ(walk(script), (QVariantList { 10, 20, 30 }));
    EXPECT_EQ(QmlFeatureIteratorFactory::wrapIterator(nullptr, nullptr), nullptr);
}

// The collector takes the result's wrapper while a script still walks its
// iterator: the iterator keeps the public result alive, and the result goes
// with the last of them.
TEST_F(FeatureResultFixture, anIteratorOutlivesTheWrapperOfItsResult)
{
    std::shared_ptr<VexaRuntimeQt::FeatureResult> rtResult = reply(2);
    // The weak pointer watches the runtime result without keeping it alive. The move in the next
    // line matters too: a strong pointer left in the test would keep the result from expiring at
    // the end.
    const std::weak_ptr<VexaRuntimeQt::FeatureResult> watched = rtResult;
    auto* result = new QmlFeatureResult(std::move(rtResult));
    std::unique_ptr<QmlFeatureIterator> wrapper(result->iterator());
    // Deleting the wrapper by hand stands for the collector. From here the iterator's wrapper is
    // what holds the runtime result.
    delete result;
    ASSERT_FALSE(watched.expired());
    auto* iterator = qobject_cast<QmlFeatureQueryIterator*>(wrapper.get());
    ASSERT_TRUE(iterator && iterator->rtObject());
    EXPECT_EQ(iterator->size(), QStringLiteral("2"));
    std::unique_ptr<QmlFeature> first(iterator->next());
    std::unique_ptr<QmlFeature> second(iterator->next());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->attributeValue("n"), QVariant(2));
    // This drops the last hold on the result. The two features are still owned by the test, but
    // they do not keep it alive.
    wrapper.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(second->uniqueId(), QString()) << "its features answer empty values once it is gone";
}
