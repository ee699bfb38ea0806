// The host is asked on a task of its own and answers from another thread.
#include "common/errors/Common_exceptions.h"
#include "map_renderer/pipeline/Resource_request_callback.h"
#include "map_renderer/pipeline/Resource_request_manager.h"

#include "recording_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Resource_request_manager_threads_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Resource = Resource_request_manager::Resource;

using Host = recording_host::Recording_host;

// One delivery as a handler saw it. Key and data are copies, so the tests can check them after the
// delivering call has returned.
struct Note
{
    int identity;
    std::string key;
    std::vector<std::uint8_t> data;
    bool unavailable;
};

// Every handler writes into one shared list, so the order across handlers
// shows.
class Handler : public Resource_request_manager::Resource_received_handler
{
public:
    // The handler keeps a reference to the list, so the list must outlive every delivery. The list
    // has no lock of its own.
    Handler(int identity, std::vector<Note>& notes)
        : identity_(identity)
        , notes(notes)
    { }
    // The manager tells waiting parties apart by this number and not by object: two handlers that
    // both return 3 count as one party.
    std::int32_t identity() const override { return identity_; }
    void on_resource_received(const std::string& key, const Resource& resource) override
    {
        notes.push_back({ identity_, key, resource.data, resource.unavailable });
    }
    // Failures leave no note, so the size of the list counts deliveries through
    // on_resource_received alone.
    void on_failed(const std::string&) override { }

private:
    int identity_;
    std::vector<Note>& notes;
};

// Marks the resource as available, which is the kind of answer the manager stores for good and
// hands out without asking the host again.
Resource available(std::vector<std::uint8_t> data)
{
    return { std::move(data), false };
}

TEST(Resource_request_manager_threads_test, not_initialized_until_the_callback_is_set)
{
    Resource_request_manager manager;
    std::vector<Note> notes;
    try {
        manager.request("a", std::make_shared<Handler>(1, notes));
        // Reached only if request returns normally, so a missing exception fails the test instead
        // of passing unseen.
        FAIL() << "no error";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.code(), 19);
        EXPECT_EQ(e.message(), "Request manager is not initialized");
    }
}

TEST(Resource_request_manager_threads_test, the_first_callback_stays)
{
    Resource_request_manager manager;
    auto first = std::make_shared<Host>();
    auto second = std::make_shared<Host>();
    manager.set_request_callback(first);
    manager.set_request_callback(second);
    manager.request("a", nullptr);
    EXPECT_EQ(first->keys_after(1), std::vector<std::string> { "a" });
    // Checked after the first host has shown its key, so the request has already gone to a host by
    // then.
    EXPECT_TRUE(second->keys_after(0).empty());
}

TEST(Resource_request_manager_threads_test, one_host_request_per_pending_key_and_each_party_told_once_in_identity_order)
{
    Resource_request_manager manager;
    auto host = std::make_shared<Host>(&manager);
    manager.set_request_callback(host);
    std::vector<Note> notes;
    // Seven registers before three, so delivery in order of registration would give 7, 3. The
    // expected 3, 7 can come only from sorting by identity. Four requests with two distinct
    // identities must end in two notes.
    auto seven = std::make_shared<Handler>(7, notes);
    auto three = std::make_shared<Handler>(3, notes);
    auto three_again = std::make_shared<Handler>(3, notes);
    EXPECT_TRUE(manager.request("a", seven).unavailable);
    EXPECT_TRUE(manager.request("a", three).unavailable);
    EXPECT_TRUE(manager.request("a", seven).unavailable);
    EXPECT_TRUE(manager.request("a", three_again).unavailable);
    // "a" once, plus the host's own probes of an unknown key.
    const auto asked = host->keys_after(1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "a"), 1);

    // The answer comes from another thread, as a real host's would. The join orders the unlocked
    // writes to notes before the reads below. It also shows that the handlers run inside
    // resource_received, because the notes are complete once that call is over.
    std::thread answer([&] { manager.resource_received("a", available({ 1, 2, 3 })); });
    answer.join();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].identity, 3);
    EXPECT_EQ(notes[1].identity, 7);
    for (const auto& note : notes) {
        EXPECT_EQ(note.key, "a");
        EXPECT_EQ(note.data, (std::vector<std::uint8_t> { 1, 2, 3 }));
        EXPECT_FALSE(note.unavailable);
    }

    // Answered: the data at once, nobody registered, nothing started.
    const auto again = manager.request("a", seven);
    EXPECT_FALSE(again.unavailable);
    EXPECT_EQ(again.data, (std::vector<std::uint8_t> { 1, 2, 3 }));
    // The request just above was served from the store and left nobody waiting, so this second
    // answer reaches no handler and the count stays at 2.
    manager.resource_received("a", available({ 9 }));
    EXPECT_EQ(notes.size(), 2u);
    const auto after = host->keys_after(asked.size());
    // Still one "a" in the host's list: the request after the answer did not go out to the host.
    EXPECT_EQ(std::count(after.begin(), after.end(), "a"), 1);
}

TEST(Resource_request_manager_threads_test, an_unavailable_answer_is_asked_again_and_never_replaced)
{
    Resource_request_manager manager;
    auto host = std::make_shared<Host>();
    manager.set_request_callback(host);
    std::vector<Note> notes;
    auto handler = std::make_shared<Handler>(1, notes);
    manager.request("b", handler);
    host->keys_after(1);
    // An answer can carry data and still be marked unavailable. The handler is told and the data
    // is stored, but the key does not count as settled.
    manager.resource_received("b", Resource { { 4 }, true });

    // Each new request asks the host again and waits again.
    EXPECT_TRUE(manager.request("b", handler).unavailable);
    // The same handler now waits twice under one identity, so the next answer adds a single note,
    // from 1 to 2. The stored bytes come back even while the key is pending.
    EXPECT_EQ(manager.request("b", handler).data, (std::vector<std::uint8_t> { 4 }));
    // Two requests were made since the unavailable answer, but the second found the key pending.
    // The host therefore has 1 + 1 = 2 keys.
    EXPECT_EQ(host->keys_after(2).size(), 2u);
    manager.resource_received("b", available({ 5 }));
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].data, (std::vector<std::uint8_t> { 5 })); // the answer that arrived
    EXPECT_FALSE(notes[1].unavailable);
    // The first stored value stays: still unavailable, asked a third time.
    const auto stored = manager.request("b", handler);
    EXPECT_TRUE(stored.unavailable);
    EXPECT_EQ(stored.data, (std::vector<std::uint8_t> { 4 }));
    EXPECT_EQ(host->keys_after(3).size(), 3u);
}

TEST(Resource_request_manager_threads_test, answers_nobody_waits_for_are_dropped)
{
    Resource_request_manager manager;
    auto host = std::make_shared<Host>();
    manager.set_request_callback(host);
    // This answer comes before any request. If it were stored, the request below would return it
    // as available instead of asking the host.
    manager.resource_received("never asked", available({ 1 }));
    // A null handler is accepted: the host is asked, but nobody is registered for the answer.
    EXPECT_TRUE(manager.request("never asked", nullptr).unavailable);
    EXPECT_EQ(host->keys_after(1), std::vector<std::string> { "never asked" });
}

TEST(Resource_request_manager_threads_test, a_host_that_never_answers_keeps_its_handlers_only_as_long_as_the_manager)
{
    std::vector<Note> notes;
    auto handler = std::make_shared<Handler>(1, notes);
    std::weak_ptr<Handler> watched = handler;
    auto host = std::make_shared<Host>();
    {
        Resource_request_manager manager;
        manager.set_request_callback(host);
        const std::string url(100000, 'u'); // a key of any length
        manager.request(url, handler);
        host->keys_after(1);
        // Drops the test's own reference, so what keeps the handler alive from here on is the
        // manager's registration.
        handler.reset();
        EXPECT_FALSE(watched.expired()); // still waiting
    }
    EXPECT_TRUE(watched.expired());
    // Destroying the manager releases the waiting handler without delivering anything to it.
    EXPECT_TRUE(notes.empty());
}

} // namespace Resource_request_manager_threads_test
