// The dynamic layer info and layer time options collections of a layer.

#include "features/DynamicLayerInfo.h"
#include "features/DynamicLayerInfoCollection.h"
#include "features/LayerTimeOptions.h"
#include "features/LayerTimeOptionsCollection.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace VexaRuntimeQt;

TEST(SubLayerCollectionsTest, DynamicInfosByAllowedIdAndAscendingOrder)
{
    // The infos are children of owner, so those that add refuses are still deleted when owner goes
    // out of scope.
    QObject owner;
    DynamicLayerInfoCollection collection;
    EXPECT_TRUE(collection.isEmpty());
    EXPECT_FALSE(collection.add(new DynamicLayerInfo(1, &owner))); // no id allowed yet
    collection.setLayerIds({ 0, 1, 2, 10 });
    EXPECT_FALSE(collection.add(nullptr));
    EXPECT_FALSE(collection.add(new DynamicLayerInfo(3, &owner)));

    auto* ten = new DynamicLayerInfo(10, &owner);
    auto* two = new DynamicLayerInfo(2, &owner);
    auto* first_one = new DynamicLayerInfo(1, &owner);
    auto* second_one = new DynamicLayerInfo(1, &owner);
    auto* hidden = new DynamicLayerInfo(0, &owner);
    hidden->setVisible(false);
    for (DynamicLayerInfo* info : { ten, two, first_one, second_one, hidden })
        EXPECT_TRUE(collection.add(info));
    // Five infos were accepted but two share id 1, and the later one takes over that entry,
    // leaving four.
    EXPECT_EQ(collection.count(), 4);
    EXPECT_EQ(collection.find(1), second_one);
    EXPECT_EQ(first_one->parent(), &owner); // replaced, not deleted
    // The order follows the layer ids, 1, 2, 10, although 10 was added first. The info for id 0 is
    // counted but left out as invisible.
    EXPECT_EQ(collection.visibleInfos(), (QList<DynamicLayerInfo*> { second_one, two, ten }));

    // A handle copy shares the collection; at() of an absent id makes a
    // null entry that visibleInfos skips.
    DynamicLayerInfoCollection shared = collection;
    EXPECT_EQ(shared.at(5), nullptr);
    EXPECT_EQ(collection.count(), 5);
    EXPECT_EQ(collection.find(5), nullptr);
    EXPECT_EQ(collection.visibleInfos().size(), 3);
    // at() gives an assignable reference, so this bypasses the checks of add: 5 is not an allowed
    // id, and the info stored there was made for layer 0.
    collection.at(5) = hidden;
    EXPECT_EQ(shared.find(5), hidden);

    // A new handle is a new collection.
    EXPECT_TRUE(DynamicLayerInfoCollection().isEmpty());
    EXPECT_TRUE(DynamicLayerInfoCollection(nullptr).isEmpty());
    EXPECT_TRUE(DynamicLayerInfoCollection(nullptr).visibleInfos().isEmpty());
}

TEST(SubLayerCollectionsTest, TimeOptionsByAllowedId)
{
    QObject owner;
    LayerTimeOptionsCollection collection;
    collection.setLayerIds({ 4, 7 });
    EXPECT_FALSE(collection.add(nullptr));
    EXPECT_FALSE(collection.add(new LayerTimeOptions(5, &owner)));
    auto* four = new LayerTimeOptions(4, &owner);
    auto* seven = new LayerTimeOptions(7, &owner);
    auto* other_seven = new LayerTimeOptions(7, &owner);
    EXPECT_TRUE(collection.add(four));
    EXPECT_TRUE(collection.add(seven));
    EXPECT_TRUE(collection.add(other_seven));
    EXPECT_EQ(collection.count(), 2);
    // As in the other collection, looking up an absent id with at() inserts a null entry. That is
    // why infos() holds a nullptr below and the count rises from 2 to 3.
    EXPECT_EQ(collection.at(9), nullptr);
    QList<LayerTimeOptions*> infos = collection.infos();
    // Both lists are sorted by address, so the comparison does not depend on the order in which
    // infos() returns its entries.
    std::sort(infos.begin(), infos.end());
    QList<LayerTimeOptions*> expected { four, other_seven, nullptr };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(infos, expected);
    LayerTimeOptionsCollection shared = collection;
    EXPECT_EQ(shared.count(), 3);
    EXPECT_TRUE(LayerTimeOptionsCollection().isEmpty());
}
