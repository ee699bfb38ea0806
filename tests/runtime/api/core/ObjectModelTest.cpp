/*
 * Exercises copy-on-write handles, the signal relay between a public object and its
 * implementation, and exception text. The handle tests pass a Counts record into an implementation
 * that reports its clones and deletions there, so ownership shows up as numbers. In each of them
 * Counts is declared before the handles, because the implementation keeps a reference to it and
 * writes to it while being destroyed. The object test follows one signal from implementation to
 * public class and then checks that both die together.
 */
#include "core/Exception.h"
#include "core/Impl_handle.h"
#include "core/Object.h"
#include "core/Object_impl.h"
#include "core/Shared_impl.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <atomic>
#include <thread>
#include <vector>

using namespace VexaRuntimeQt;

namespace ObjectModelTest {

// The counters are atomic because the threaded test below shares handles between threads, and
// whichever thread drops the last one would run the destructor.
struct Counts
{
    std::atomic<int> clones { 0 };
    std::atomic<int> deletes { 0 };
};

// An implementation that counts its clones and deletions.
class Counted_impl : public Shared_impl
{
public:
    Counted_impl(Counts& counts, int value)
        : counts_(counts)
        , value(value)
    { }
    virtual ~Counted_impl() { ++counts_.deletes; }

    // The copy reports to the same Counts as its source, so clones and deletes add up over a whole
    // family of implementations. The method is const, hence a reference member, not counters held
    // in the object.
    Counted_impl* clone() const
    {
        ++counts_.clones;
        return new Counted_impl(counts_, value);
    }

    Counts& counts_;
    int value;
};

TEST(ImplHandle, CopiesShareMovesTakeOver)
{
    Counts counts;
    {
        Impl_handle<Counted_impl> first(new Counted_impl(counts, 1));
        EXPECT_EQ(first.use_count(), 1);
        Impl_handle<Counted_impl> copy(first);
        EXPECT_EQ(first.use_count(), 2);
        EXPECT_EQ(copy.get(), first.get());

        // Moving hands over the reference without adding one: first and moved now hold the block,
        // so the count stays 2 and the source is left null.
        Impl_handle<Counted_impl> moved(std::move(copy));
        EXPECT_TRUE(copy.is_null());
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(moved.use_count(), 2);

        // Between values of one block, assignment changes nothing.
        first = moved;
        EXPECT_EQ(first.use_count(), 2);
        // Move assignment leaves its source alone when both sides already share a block. That
        // differs from move construction above, which empties the source.
        first = std::move(moved);
        EXPECT_EQ(first.use_count(), 2);
        EXPECT_FALSE(moved.is_null());

        Impl_handle<Counted_impl> other(new Counted_impl(counts, 2));
        // Assigning drops the only reference to value 2, which is deleted at once, while first,
        // moved and other now share value 1, giving a count of 3.
        other = first;
        EXPECT_EQ(counts.deletes, 1); // the other implementation had no other value
        EXPECT_EQ(first.use_count(), 3);
        EXPECT_EQ(counts.clones, 0);
    }
    // The three handles shared one implementation, so leaving the scope adds a single delete: 1 +
    // 1 = 2.
    EXPECT_EQ(counts.deletes, 2);

    // A copy keeps the implementation alive past the value it was made from.
    auto* original = new Impl_handle<Counted_impl>(new Counted_impl(counts, 3));
    const Impl_handle<Counted_impl> survivor(*original);
    delete original;
    EXPECT_EQ(counts.deletes, 2);
    EXPECT_EQ(survivor.get()->value, 3);
    EXPECT_EQ(survivor.use_count(), 1);

    // A null implementation gets no block.
    const Impl_handle<Counted_impl> none(nullptr);
    EXPECT_TRUE(none.is_null());
    EXPECT_EQ(none.use_count(), 0);
    Impl_handle<Counted_impl> none_copy(none);
    EXPECT_TRUE(none_copy.is_null());
}

TEST(ImplHandle, DetachClonesOnlyWhileShared)
{
    Counts counts;
    Impl_handle<Counted_impl> value(new Counted_impl(counts, 1));
    Counted_impl* original = value.get();
    // With a count of 1 there is nobody to separate from, so detach keeps the same pointer and
    // makes no clone.
    value.detach();
    EXPECT_EQ(counts.clones, 0);
    EXPECT_EQ(value.get(), original);

    Impl_handle<Counted_impl> copy(value);
    // The count was 2, so copy gets its own clone and both handles end with a count of 1. Writing
    // 5 through copy then leaves value at 1.
    copy.detach();
    EXPECT_EQ(counts.clones, 1);
    EXPECT_NE(copy.get(), original);
    EXPECT_EQ(copy.get()->value, 1);
    EXPECT_EQ(copy.use_count(), 1);
    EXPECT_EQ(value.use_count(), 1);
    copy.get()->value = 5;
    EXPECT_EQ(value.get()->value, 1);
    EXPECT_EQ(counts.deletes, 0);

    Impl_handle<Counted_impl> none;
    none.detach();
    EXPECT_TRUE(none.is_null());
}

TEST(ImplHandle, CopiesOnFourThreadsEndWithOneDelete)
{
    Counts counts;
    {
        const Impl_handle<Counted_impl> shared(new Counted_impl(counts, 1));
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // Each pass raises the shared count by two (copy and second; third takes over copy's
            // reference) and lowers it again as the locals go. A lost update among the 80000
            // passes would leave a wrong count or an early delete.
            threads.emplace_back([&shared] {
                for (int i = 0; i < 20000; ++i) {
                    Impl_handle<Counted_impl> copy(shared);
                    Impl_handle<Counted_impl> second;
                    second = copy;
                    Impl_handle<Counted_impl> third(std::move(copy));
                }
            });
        }
        // Joining comes before the count is read, and before shared, which the threads hold by
        // reference, goes out of scope.
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(shared.use_count(), 1);
        EXPECT_EQ(counts.deletes, 0);
    }
    EXPECT_EQ(counts.deletes, 1);
}

// A concept's implementation and its public class, wired by the convention.
class Sample_impl : public Object_impl
{
    Q_OBJECT

public:
    using Object_impl::Object_impl;

signals:
    void mode_changed(int mode);
};

class Sample : public Object
{
    Q_OBJECT

public:
    explicit Sample(QObject* parent = nullptr)
        : Object(parent)
        , impl(new Sample_impl(this))
    {
        wire();
    }

    // Callable more than once: the test runs it a second time and still expects one public
    // emission for each implementation emission.
    void wire() { relay_signal(impl, &Sample_impl::mode_changed, this, &Sample::modeChanged); }

    // Not deleted here: the implementation is built with this object as its QObject parent, which
    // destroys it.
    Sample_impl* impl;

signals:
    void modeChanged(int mode);
};

TEST(Object, OneImplementationEmissionGivesOnePublicOne)
{
    QPointer<Sample_impl> impl;
    {
        Sample sample;
        impl = sample.impl;
        QSignalSpy spy(&sample, &Sample::modeChanged);
        emit sample.impl->mode_changed(3);
        // A second connection would deliver the 4 twice and make the spy count 3 instead of 2.
        sample.wire();
        emit sample.impl->mode_changed(4);
        ASSERT_EQ(spy.count(), 2);
        EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
        EXPECT_EQ(spy.at(1).at(0).toInt(), 4);
        EXPECT_EQ(impl->parent(), &sample);
    }
    // The implementation goes with its public object.
    EXPECT_TRUE(impl.isNull());
}

TEST(Exception, KeepsTheMessageAsUtf8)
{
    const Exception error(QString::fromUtf8("Error: A grid level of less than 0 or greater than 3 \u2260 allowed."));
    const Exception copy(error);
    EXPECT_STREQ(copy.what(), "Error: A grid level of less than 0 or greater than 3 \u2260 allowed.");
    try {
        throw Exception(QStringLiteral("thrown"));
    } catch (const std::exception& caught) {
        EXPECT_STREQ(caught.what(), "thrown");
    }
}

} // namespace ObjectModelTest

#include "ObjectModelTest.moc"
