/*
 * Checks that an address inside an object leads back to its segment and database, and what becomes
 * of containers, references, interfaces and subscriptions as objects and databases go. Objects are
 * placed in a segment with new and end through DMe::Delete, delete or the closing of their
 * database. Witness notes the segment it sees in its constructor and destructor in a list of the
 * caller, which therefore has to be declared before the database. Deleting lets a test run code in
 * the middle of a deletion.
 */
#include "host/model/SampleObject.h"
#include "platform/database/DMeDatabase.h"
#include "platform/database/DMeNotifier.h"

#include <gmock/gmock.h>

#include <functional>

using testing::ElementsAre;

namespace
{

/// Notes where a member of it lies while it is built and while it is destroyed.
struct Witness : DMeIDed
{
    // Members are built before the constructor's body and destroyed after the destructor's, so
    // numbers exists at both calls.
    explicit Witness(std::vector<DMeSegment*>& seen) : seen(seen) { seen.push_back(DMe::SegmentOf(&numbers)); }
    ~Witness() override { seen.push_back(DMe::SegmentOf(&numbers)); }

    std::vector<DMeSegment*>& seen;
    DMeVector<int32_t> numbers;
};

/// Does its work while it is being deleted, when no freed memory may be handed out again.
struct Deleting : DMeSegmentObject
{
    explicit Deleting(std::function<void()> work) : work(std::move(work)) {}
    ~Deleting() override { work(); }

    std::function<void()> work;
};

constexpr HNxGUID kServiceId("11111111-2222-3333-4444-555555555555");

struct Service : IFxInterface
{
    static constexpr const HNxGUID& kId = kServiceId;
};

} // namespace

TEST(Segment, KnowsEveryAddressInsideAnObjectAndItsContainers)
{
    std::vector<DMeSegment*> seen;
    DMeSegment* segment = nullptr;
    {
        DMeDatabase database;
        segment = database.CreateSegment(L"Other");
        auto* witness = new (segment) Witness(seen);
        for (const size_t count : {1, 200, 100'000})
        {
            witness->numbers.resize(count);
            EXPECT_EQ(DMe::SegmentOf(&witness->numbers.back()), segment) << count;
        }
        EXPECT_EQ(DMe::GetBaseAddrOf(&witness->numbers), witness);
        EXPECT_EQ(DMe::DatabaseOf(&witness->numbers), &database);

        EXPECT_FALSE(DMe::IsTransient(&witness->numbers));
        witness->MarkTransient(true);
        EXPECT_TRUE(DMe::IsTransient(&witness->numbers));

        EXPECT_EQ(DMe::SegmentOf(&seen), nullptr);
        EXPECT_EQ(DMe::SegmentOf(seen.data()), nullptr);
        EXPECT_EQ(DMe::SegmentOf(std::make_unique<SampleObject>(L"Heap").get()), nullptr);
    }
    // One note comes from the constructor and one from the destructor, which ran as the database
    // closed. The segment pointer is only compared by now, not followed.
    EXPECT_THAT(seen, ElementsAre(segment, segment));
}

TEST(Segment, ProcessSegmentsAreOfTheirKinds)
{
    EXPECT_EQ(DMe::TransientSegment(), DMe::TransientSegment());
    EXPECT_TRUE(DMe::TransientSegment()->IsTransient());
    EXPECT_TRUE(DMe::CreateTransactingTransientSegment()->IsTransient());
    EXPECT_NE(DMe::CreateTransactingTransientSegment(), DMe::TransientSegment(DMe::ETransacted::kTransacted));
    EXPECT_FALSE(DMe::TemplateSegment()->IsTransient());
    EXPECT_EQ(DMe::TemplateSegment()->Database(), nullptr);
}

TEST(Segment, ContainerStorageStaysBehindOnCopyMoveAndSwap)
{
    std::vector<DMeSegment*> seen;
    DMeDatabase database;
    auto& inside = (new (database.PrimarySegment()) Witness(seen))->numbers;
    inside = {1, 2};

    const DMeVector<int32_t> copied = inside;
    // The elements move to a vector outside the segment, but the segment's storage does not go
    // with them. inside then gets 3, and the swap brings 1 and 2 back into storage of the segment.
    DMeVector<int32_t> moved = std::move(inside);
    inside = {3};
    swap(inside, moved);

    EXPECT_THAT(inside, ElementsAre(1, 2));
    EXPECT_THAT(moved, ElementsAre(3));
    EXPECT_EQ(DMe::SegmentOf(inside.data()), database.PrimarySegment());
    EXPECT_EQ(DMe::SegmentOf(copied.data()), nullptr);
    EXPECT_EQ(DMe::SegmentOf(moved.data()), nullptr);
}

TEST(Segment, ClosingDeletesEachObjectOnceWhoeverOwnsIt)
{
    std::vector<DMeSegment*> seen;
    {
        DMeDatabase database;
        auto* olderChild = new (database.PrimarySegment()) Witness(seen);
        auto* owner = new (database.CreateSegment(L"Other")) SampleObject(L"Owner");
        owner->AddChild(olderChild);
        // The inner call returns the child, so the same child is added twice, and the next line
        // makes owner its own child. Clearing the list drops the notes of the two constructors, so
        // the 2 expected below is one destruction for each witness.
        owner->AddChild(owner->AddChild(new (owner->GetSegment()) Witness(seen)));
        owner->AddChild(owner);
        seen.clear();
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Segment, AChainOfOwnersLongerThanTheStackIsDeleted)
{
    DMeDatabase database;
    auto* const first = new (database.PrimarySegment()) SampleObject(L"");
    SampleObject* last = first;
    for (int i = 0; i < 100'000; ++i)
        last = last->AddChild(new (database.PrimarySegment()) SampleObject(L""));
    // This closes the chain into a ring, so the deletion must neither nest one call per owner nor
    // go round for ever.
    last->AddChild(first);

    DMe::Delete(first);
    EXPECT_TRUE(database.PrimarySegment()->Objects().empty());
}

// Enough objects for pages beyond those that the sanitizer keeps resting.
TEST(Segment, AnObjectOfADatabaseClosedDuringADeletionNamesNoSegmentWhileItLasts)
{
    constexpr int kObjects = 100'000;
    auto closing = std::make_unique<DMeDatabase>();
    std::vector<const SampleObject*> gone;
    for (int i = 0; i < kObjects; ++i)
        gone.push_back(new (closing->PrimarySegment()) SampleObject(L"Gone"));
    const DMeRef<SampleObject> ref = gone.back();

    DMeDatabase open;
    size_t named = 0;
    // The old database closes in the middle of this deletion. If its memory were handed out again
    // at once, the new objects would fill it, and an old address would name the segment of a new
    // object. The pointers in gone serve only as addresses and are not followed.
    DMe::Delete(new (DMe::TransientSegment()) Deleting([&] {
        closing.reset();
        for (int i = 0; i < kObjects; ++i)
            new (open.PrimarySegment()) SampleObject(L"Later");
        for (const SampleObject* object : gone)
            named += DMe::SegmentOf(object) || DMe::GetBaseAddrOf(object);
        EXPECT_FALSE(ref.HasTarget());
    }));
    EXPECT_EQ(named, 0u);
}

#ifdef __SANITIZE_ADDRESS__
TEST(SegmentDeathTest, TheSanitizerSeesADeletedObject)
{
    auto* object = new (DMe::TransientSegment()) SampleObject(L"Gone");
    // volatile keeps the read from being optimized away.
    const volatile auto* bytes = reinterpret_cast<const volatile char*>(object);
    DMe::Delete(object);
    EXPECT_DEATH(static_cast<void>(char{bytes[0]}), "AddressSanitizer");
}
#endif

TEST(Ref, OutlivesItsTargetAndNeverNamesALaterObject)
{
    DMeDatabase database;
    auto* first = new (database.PrimarySegment()) SampleObject(L"First");
    const DMeRef<SampleObject> ref = first;
    EXPECT_EQ(ref->Name(), L"First");

    delete first;
    const DMeRef<SampleObject> later = new (database.PrimarySegment()) SampleObject(L"Later");
    EXPECT_TRUE(ref.IsSet());
    EXPECT_TRUE(ref.IsTargetBogus());
    EXPECT_EQ(ref.GetTarget(), nullptr);
    // A null reference sorts lowest, and the reference to the older object sorts before the later
    // one even though its target is gone.
    EXPECT_LT(DMeRef<SampleObject>(), ref);
    EXPECT_LT(ref, later);
    EXPECT_EQ(later.Value() % 2, 0u);
    EXPECT_TRUE(DMeRef<DMeIDed>(later).As<Witness>().IsNull());
}

TEST(InterfaceSet, KeepsTheThreeLevelsApart)
{
    DMeDatabase database;
    const auto* object = new (database.PrimarySegment()) SampleObject(L"Object");
    Service ofProcess;
    Service ofDatabase;
    {
        const DMeStaticInterface offer(kServiceId, ofProcess);
        database.Interfaces().Add<Service>(ofDatabase);
        EXPECT_EQ(DMe::StaticInterface<Service>(), &ofProcess);
        EXPECT_EQ(DMe::InterfaceOf<Service>(object), &ofDatabase);
        EXPECT_EQ(DMe::InterfaceOf<Service>(&database), &ofDatabase);
        // The process offer is in force here too, yet neither a segment itself nor an object
        // outside of one falls back on it.
        EXPECT_EQ(DMe::InterfaceOf<Service>(database.PrimarySegment()), nullptr);
        EXPECT_EQ(DMe::InterfaceOf<Service>(&ofProcess), nullptr);
    }
    EXPECT_EQ(DMe::StaticInterface<Service>(), nullptr);
}

TEST(Notifier, DeliversBySubjectAndPhaseWhileSubscriptionsComeAndGo)
{
    std::string heard;
    const auto note = [&](char name) { return [&heard, name](DMeEvent&, uint64_t) { heard += name; }; };
    std::optional<DMeSubscription> ended;
    std::optional<DMeSubscription> ender;
    // The callback ends its own subscription while it runs and then goes on to use its captures,
    // so the notifier has to keep it alive until it returns.
    ender.emplace(nullptr, DMeNotifier::kAfter, [&](DMeEvent&, uint64_t) {
        ender.reset();
        ended.emplace(nullptr, DMeNotifier::kAfter, note('n'));
        heard += 'e';
    });
    ended.emplace(nullptr, DMeNotifier::kAfter, note('x'));
    const DMeSubscription both(nullptr, DMeNotifier::kBefore | DMeNotifier::kAfter, note('b'));
    const DMeSubscription other(&heard, DMeNotifier::kAfter, note('o'));

    DMeEvent event(nullptr, 7);
    DMeNotifier::NotifyOf(event, DMeNotifier::kBefore);
    DMeNotifier::NotifyOf(event, DMeNotifier::kAfter);
    DMe::NotifyOfDelete(&heard);
    DMeNotifier::NotifyOf(event, DMeNotifier::kAfter);
    // The first round gives b. In the second, e removes x before its turn and adds n, which has to
    // wait for the next round, so only b follows. The deletion of the subject gives o, and the
    // last round gives b and n.
    EXPECT_EQ(heard, "bebobn");
}
