/*
 * Tests values, names, sets and proxies below the level of queries. Much of it pins one rule: a
 * string or byte list handed out by reference stays valid and shows the owner's current content
 * through later changes, while a copy goes its own way, even where both began with the same text.
 * The threaded tests hold that rule for many readers at once, mostly through ReadByThreadsAtOnce.
 * The rest covers state flags, transient proxies, keys, copied proxies and the dump.
 */
#include "host/model/SampleObject.h"
#include "platform/database/DMeTransactionManager.h"
#include "platform/util/ScopeGuards.h"
#include "tests/kq/attributes/AttributeFixture.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <latch>
#include <set>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

using SetTest = AttributeTest;
using Flags = ATxAttributeSet::StateFlagsEnum;

// SetBytes takes a signed 32-bit count, hence the cast. An empty list gives a count of 0, and its
// pointer may then be null.
ATxValue BytesValue(const Bytes& bytes)
{
    ATxValue value;
    value.SetBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    return value;
}

TEST(ValueTest, KeepsStalePayloadsButCopiesOnlyTheLiveOne)
{
    ATxValue value;
    EXPECT_EQ(value, ATxValue(0));
    value.SetString(L"a");
    value.SetInteger(-5);
    // Setting a number leaves the earlier text in place, so GetString doesn't tell whether the
    // value is a string now. A copy takes only what belongs to the current type.
    EXPECT_EQ(value.GetString(), L"a");
    EXPECT_EQ(ATxValue(value).GetString(), L"");

    ATxValue target(2.5);
    // Only the low 32 bits of the number are overwritten. For 2.5 one step in the last place is 2
    // to the power of -51, so the low half can shift it by at most about 2e-6, well within the
    // tolerance.
    target = value;
    EXPECT_EQ(target, ATxValue(-5));
    EXPECT_NEAR(target.GetDouble(), 2.5, 1e-5) << "the high half of the number stays";
    EXPECT_THAT(ATxValue(BytesValue({1, 2})).GetBytes(), ElementsAre(1, 2));
}

TEST(ValueTest, ItsTextAndBytesFollowTheValueThroughChanges)
{
    ATxValue value(5);
    // Both references are taken while the value is still a number, before it has any text or
    // bytes. They must already be the objects that later changes write to.
    const std::wstring& text = value.GetString();
    const DMeVector<uint8_t>& bytes = value.GetBytes();
    value.SetString(L"abc");
    value = BytesValue({1, 2});
    EXPECT_EQ(text, L"abc");
    EXPECT_THAT(bytes, ElementsAre(1, 2));
}

TEST(ValueTest, ValuesOfOneTextChangeApartAndACopyOrAMoveTakesItInEitherState)
{
    ATxValue value(L"same");
    ATxValue copy(value);
    copy.SetString(L"other");
    // From here on value has handed out its text, so the copy made next must not lead a change of
    // later back into it.
    const std::wstring& handedOut = value.GetString();
    ATxValue later(value);
    later.SetString(L"changed");
    EXPECT_EQ(handedOut, L"same");
    EXPECT_EQ(copy.GetString(), L"other");

    // The first holds its text as it was set, the second as it has been handed out.
    for (ATxValue* source : {&copy, &value})
    {
        ATxValue target(1);
        target = *source;
        EXPECT_EQ(target, *source);
        // The move comes last because the source can't be relied on afterwards. The target
        // assigned before it serves for the comparison.
        const ATxValue moved(std::move(*source));
        EXPECT_EQ(moved, target);
    }
}

TEST(ValueTest, AHandedOutTextFollowsAnAssignedTextInEitherState)
{
    ATxValue shared(L"shared"), handedOut(L"handed out");
    // Called only to bring this value into the handed-out state; the other one stays as it was
    // set.
    static_cast<void>(handedOut.GetString());
    for (const ATxValue* source : {&shared, &handedOut})
    {
        ATxValue target(L"before");
        const std::wstring& text = target.GetString();
        target = *source;
        // The source's text is asked for only after the assignment, since asking earlier would put
        // shared into the handed-out state as well.
        EXPECT_EQ(text, source->GetString());
    }
}

TEST(ValueTest, IsEqualOnlyInTypeAndPayload)
{
    // Numbers are compared as numbers and not bit by bit: the two zeros are equal, and a NaN
    // differs even from another NaN.
    EXPECT_EQ(ATxValue(0.0), ATxValue(-0.0));
    EXPECT_EQ(BytesValue({1, 2}), BytesValue({1, 2}));
    EXPECT_NE(BytesValue({1, 2}), BytesValue({1, 2, 0}));
    EXPECT_NE(ATxValue(0), ATxValue(0.0));
    EXPECT_NE(ATxValue(std::nan("")), ATxValue(std::nan("")));
    EXPECT_NE(ATxValue(L"abc"), ATxValue(L"ABC"));
}

TEST(ValueTest, TakesItsOwnBytesAndANegativeCount)
{
    ATxValue value = BytesValue({1, 2, 3});
    // The source lies inside the value's own list, so the bytes must be taken over before that
    // list is changed or released.
    value.SetBytes(value.GetBytes().data() + 1, 2);
    EXPECT_THAT(value.GetBytes(), ElementsAre(2, 3));
    // A negative count acts as zero, and the value still becomes one of bytes.
    value.SetBytes(value.GetBytes().data(), -1);
    EXPECT_EQ(value, BytesValue({}));
}

TEST(NameTest, FollowsTheXmlCharacterClasses)
{
    // A leading dot is accepted here although XML doesn't let a name start with one, so a valid
    // attribute name can still fail to become an element.
    for (const wchar_t* name : {L"a", L".a", L"a-._9", L"\u00C4", L"\u4E00\u3007", L"a\u0301\u00B7\u0660"})
        EXPECT_TRUE(ATxAttribute::ValidName(name, false)) << name;
    // These are tried with true, the argument under which _a passes below, and fail all the same.
    // U+0301 may follow a letter, as in the list above, but not start a name. U+10041 cut down to
    // 16 bits would pass for the letter A.
    for (const wchar_t* name : {L"", L"a:b", L"9a", L"-a", L"a b", L"\u00D7", L"\u0301", L"\u0132", L"\U00010041"})
        EXPECT_FALSE(ATxAttribute::ValidName(name, true)) << name;
    EXPECT_TRUE(ATxAttribute::ValidName(L"_a", true));
    EXPECT_FALSE(ATxAttribMgr().IsValidName(L"_a"));
}

TEST_F(SetTest, KeepsDuplicatesAndAppendsInADeepCopy)
{
    ATxAttributeSet& source = SampleAttributes::AddSet(Body(0), L"Source");
    ATxAttribute* first = source.AddAttribute(L"N");
    source.AddAttribute(L"N")->GetData().SetInteger(2);
    source.SetStateFlag(Flags::kCopyWithOwner);
    // Of two attributes with one name the first added is found, and case counts, unlike in a
    // query.
    EXPECT_EQ(source.FindAttribute(L"N"), first);
    EXPECT_EQ(source.FindAttribute(L"n"), nullptr);
    // Copying a set onto itself must not append to the list it is reading; the count stays at 2.
    EXPECT_EQ(source.DeepCopy(&source)->GetAttributes().size(), 2u);

    ATxAttributeSet& target = SampleAttributes::AddSet(Body(1), L"Target");
    ATxAttribute* own = target.AddAttribute(L"Own");
    // The name and the flag are replaced, but the target's own attribute stays in front and the
    // copies go behind it.
    target.DeepCopy(&source);
    EXPECT_EQ(target.GetDisplayName(), L"Source");
    EXPECT_TRUE(target.GetStateFlag(Flags::kCopyWithOwner));
    ASSERT_THAT(target.GetAttributes(), ElementsAre(own, testing::Ne(first), testing::_));
    EXPECT_EQ(target.GetAttributes()[2]->GetData(), ATxValue(2));

    // The attribute belongs to the other set, yet the call still reports S_OK, so the result
    // doesn't prove that something was removed.
    EXPECT_EQ(target.RemoveItem(first), S_OK);
    EXPECT_EQ(target.RemoveItem(own), S_OK);
    // With its own attribute removed the target holds just the two copies, so index 1 is the
    // second of them. RemoveItem only detaches an attribute, while EraseAllAttributes deletes
    // those still in the list.
    const DMeRef<ATxAttribute> removed(own), erased(target.GetAttributes().at(1));
    target.EraseAllAttributes();
    EXPECT_TRUE(removed.HasTarget());
    EXPECT_FALSE(erased.HasTarget());
}

TEST_F(SetTest, ANameStaysWithEachHolderWhateverTheOthersOfThatNameDo)
{
    ATxAttributeSet& set = SampleAttributes::AddSet(Body(0), L"Shared");
    ATxAttribute* renamed = set.AddAttribute(L"Shared");
    ATxAttribute* deleted = set.AddAttribute(L"Shared");
    ATxAttributeSet& copy = SampleAttributes::AddSet(Body(1), L"Copy");
    // One text now names both sets and all four attributes. The lines below rename, delete or
    // empty the originals in turn, and the copy must not notice.
    copy.DeepCopy(&set);
    renamed->SetName(L"Other");
    // Taken out of the list before it is deleted, so the set isn't left with a pointer to a dead
    // attribute.
    set.RemoveItem(deleted);
    DMe::Delete(deleted);
    set.SetDisplayName(L"");
    ASSERT_EQ(copy.GetAttributes().size(), 2u);
    for (const ATxAttribute* attribute : copy.GetAttributes())
        EXPECT_EQ(attribute->GetName(), L"Shared");
    EXPECT_EQ(copy.GetDisplayName(), L"Shared");
    EXPECT_EQ(renamed->GetName(), L"Other");
    EXPECT_EQ(set.GetDisplayName(), L"");

    // The originals have already let go of the name. These two lines release its last three
    // holders, the copy's two attributes and the copy itself.
    copy.EraseAllAttributes();
    copy.SetDisplayName(L"Copy");
    EXPECT_EQ(set.AddAttribute(L"Shared")->GetName(), L"Shared") << "made again after its last holder went";
}

/// What hands out a name by reference, and how it is renamed.
struct HandedOutName
{
    const char* what;
    // A lambda stored here must state its reference return type. Without it the lambda would
    // return a copy, and the reference would point to a string that is already gone.
    std::function<const std::wstring&()> handOut;
    std::function<void(const std::wstring&)> rename;
};

/// Makes other names and lets them go: enough of them that this thread's recent names move on, so that a text that no
/// holder keeps is freed, and of about the length of the names that the tests give, so that its memory is taken again.
void PassOtherNames()
{
    // Counting from 1000 gives all 64 names twelve characters, close to the eleven of a name such
    // as "Renamed 0 0".
    for (int i = 0; i < 64; ++i)
        static_cast<void>(SharedName(L"Passing " + std::to_wstring(1000 + i)));
}

TEST_F(SetTest, ANameHandedOutStaysValidAndReadsTheCurrentNameAcrossRenames)
{
    ATxAttributeSet& set = SampleAttributes::AddSet(Body(0), L"Set name");
    // The routes through the manager get a set and an attribute of their own, so that nothing has
    // handed out those names before the manager does.
    ATxAttributeSet& managed = SampleAttributes::AddSet(Body(1), L"Managed set name");
    ATxAttribute& attribute = *set.AddAttribute(L"Attribute name");
    ATxAttribute& asked = *set.AddAttribute(L"Asked attribute name");
    ATxValue& value = attribute.GetData();
    value.SetString(L"Value text");
    auto* object = new (DMe::TransientSegment()) SampleObject(L"Object name");
    // The object lies in a transient segment outside the document, so the test deletes it itself,
    // even if it ends early.
    const ScopeExit deleteObject([&] { DMe::Delete(object); });

    using Text = const std::wstring&;
    const HandedOutName names[] = {
        {"attribute", [&]() -> Text { return attribute.GetName(); }, [&](Text name) { attribute.SetName(name); }},
        {"attribute through the manager", [&]() -> Text { return Manager().GetAttributeName(&asked); },
         [&](Text name) { asked.SetName(name); }},
        {"set", [&]() -> Text { return set.GetDisplayName(); }, [&](Text name) { set.SetDisplayName(name); }},
        {"set through the manager", [&]() -> Text { return Manager().GetAttributeSetName(&managed); },
         [&](Text name) { managed.SetDisplayName(name); }},
        {"model object", [&]() -> Text { return object->Name(); }, [&](Text name) { object->Rename(name); }},
        {"text value", [&]() -> Text { return value.GetString(); }, [&](Text name) { value.SetString(name); }},
        {"text value through the manager", [&]() -> Text { return Manager().GetStringValue(&asked); },
         [&](Text name) { asked.GetData().SetString(name); }},
    };
    for (const HandedOutName& name : names)
    {
        // Taken once, before the first rename, and read after each of the three.
        const std::wstring& handedOut = name.handOut();
        for (int round = 0; round < 3; ++round)
        {
            // Holds the round and the entry's index, so a text left from an earlier round or
            // another entry can't pass. The index is a pointer difference, which is why the loop
            // must take its entries by reference.
            const std::wstring renamed = L"Renamed " + std::to_wstring(round) + L" " + std::to_wstring(&name - names);
            name.rename(renamed);
            // Must come between the rename and the check: if the old text had been freed, its
            // memory would be in use again by the time it is read.
            PassOtherNames();
            EXPECT_EQ(handedOut, renamed) << name.what;
        }
    }
}

TEST_F(SetTest, ACopyTakesAHandedOutNameButNotWhatWasHandedOut)
{
    ATxAttributeSet& set = SampleAttributes::AddSet(Body(0), L"Source");
    ATxAttribute& attribute = *set.AddAttribute(L"Handed out");
    // Taking the references first puts both names into the handed-out state before they are
    // renamed and copied.
    const std::wstring& setName = set.GetDisplayName();
    const std::wstring& attributeName = attribute.GetName();
    set.SetDisplayName(L"Renamed");
    attribute.SetName(L"Renamed attribute");

    ATxAttributeSet& copy = SampleAttributes::AddSet(Body(1), L"Copy");
    copy.DeepCopy(&set);
    ASSERT_EQ(copy.GetAttributes().size(), 1u);
    EXPECT_EQ(copy.GetDisplayName(), L"Renamed");
    EXPECT_EQ(copy.GetAttributes()[0]->GetName(), L"Renamed attribute");
    // Renaming the copy must not show through the references taken from the source.
    copy.SetDisplayName(L"Copy");
    copy.GetAttributes()[0]->SetName(L"Copied attribute");
    EXPECT_EQ(setName, L"Renamed");
    EXPECT_EQ(attributeName, L"Renamed attribute");

    // What is saved must be the current name, not the one from before it was handed out. The set
    // is looked up afresh instead of through the pointers from before the reload.
    Reload();
    const ATxAttributeSet* saved = SampleAttributes::FindProxy(Body(0))->FindAttributeSet(L"Renamed");
    ASSERT_NE(saved, nullptr);
    EXPECT_NE(saved->FindAttribute(L"Renamed attribute"), nullptr);
}

TEST(HandedOutNameTest, AModelObjectsNameFollowsAnUndoneRename)
{
    DMeTransactionManager& transactions = DMeTransactionManager::Get();
    // Also runs when an ASSERT leaves the test early: Abort ends a transaction that is still open,
    // and clearing the history keeps these changes out of the undo steps of later tests.
    const ScopeExit clearHistory([&] {
        transactions.Abort();
        transactions.ClearHistory();
    });
    // Undo works only on a segment that takes part in transactions. The object is made before
    // Begin, so undoing takes back the rename and not the object.
    auto* object = new (DMe::CreateTransactingTransientSegment()) SampleObject(L"Before");
    const std::wstring& name = object->Name();
    ASSERT_TRUE(transactions.Begin());
    object->Rename(L"After");
    ASSERT_TRUE(transactions.Commit());
    ASSERT_TRUE(transactions.Undo());
    EXPECT_EQ(name, L"Before");
    ASSERT_TRUE(transactions.Redo());
    EXPECT_EQ(name, L"After");
}

/// Has several threads read every attribute of the set at once, and checks that each attribute hands every thread one
/// thing of its own.
template <class Read>
auto ReadByThreadsAtOnce(const ATxAttributeSet& set, Read read)
{
    constexpr size_t kThreads = 8;
    const size_t count = set.GetAttributes().size();
    using Seen = decltype(read(*set.GetAttributes()[0]));
    // Sized in advance, with one list for each thread, so the threads write their results without
    // a lock.
    std::vector<std::vector<Seen>> seen(kThreads, std::vector<Seen>(count));
    {
        // Holds every reader until all eight have started, so that their first reads fall
        // together. It is declared before the threads because they use it until they end.
        std::latch start(kThreads);
        // The threads are joined at the end of this block, so the results below are read only
        // after all of them have finished.
        std::vector<std::jthread> readers;
        for (std::vector<Seen>& things : seen)
        {
            readers.emplace_back([&] {
                start.arrive_and_wait();
                // The const access matters: this is the path that many readers may take at once.
                for (size_t i = 0; i < count; ++i)
                    things[i] = read(std::as_const(*set.GetAttributes()[i]));
            });
        }
    }
    // As many different results as attributes means that no two attributes handed out the same
    // object.
    EXPECT_EQ(std::set(seen[0].begin(), seen[0].end()).size(), count);
    for (size_t i = 0; i < count; ++i)
    {
        for (const std::vector<Seen>& things : seen)
            EXPECT_EQ(things[i], seen[0][i]) << i;
    }
    return seen[0];
}

TEST_F(SetTest, ThreadsThatReadTheValuesOfASetAtOnceAllSeeEachValuesOwn)
{
    // Enough values that the threads are still reading side by side after the start.
    constexpr size_t kValues = 20'000;
    ATxAttributeSet& texts = SampleAttributes::AddSet(Body(0), L"Texts");
    ATxAttributeSet& numbers = SampleAttributes::AddSet(Body(0), L"Numbers");
    for (size_t i = 0; i < kValues; ++i)
    {
        texts.AddAttribute(L"Note")->GetData().SetString(std::to_wstring(i));
        numbers.AddAttribute(L"Count")->GetData().SetInteger(static_cast<int32_t>(i));
    }

    // Returns the address and not the text, since the helper has to tell apart objects whose
    // contents may be equal.
    const auto seenTexts =
        ReadByThreadsAtOnce(texts, [](const ATxAttribute& attribute) { return &attribute.GetData().GetString(); });
    for (size_t i = 0; i < kValues; ++i)
        ASSERT_EQ(*seenTexts[i], std::to_wstring(i));
    // A number's bytes are made when they are first asked for.
    const auto seenBytes =
        ReadByThreadsAtOnce(numbers, [](const ATxAttribute& attribute) { return &attribute.GetData().GetBytes(); });
    // All these lists are empty, yet the helper has already found that each number has one of its
    // own.
    for (size_t i = 0; i < kValues; ++i)
        ASSERT_TRUE(seenBytes[i]->empty());
}

TEST_F(SetTest, ThreadsThatHandOutANameAtOnceAllGetTheAttributesOwn)
{
    constexpr size_t kAttributes = 20'000;
    ATxAttributeSet& set = SampleAttributes::AddSet(Body(0), L"Names");
    // Only ten different names for 20,000 attributes, so most attributes share their text with
    // about 2,000 others and still have to hand out a string of their own.
    for (size_t i = 0; i < kAttributes; ++i)
        set.AddAttribute(L"Name " + std::to_wstring(i % 10));

    const auto seen = ReadByThreadsAtOnce(set, [](const ATxAttribute& attribute) { return &attribute.GetName(); });
    for (size_t i = 0; i < kAttributes; ++i)
    {
        // The pointer was taken before the rename, so reading the new name through it shows that
        // the threads got the attribute's actual name and not a passing copy.
        set.GetAttributes()[i]->SetName(L"Renamed " + std::to_wstring(i));
        ASSERT_EQ(*seen[i], L"Renamed " + std::to_wstring(i));
    }
}

// The pages of every segment come from one source, which one thread at a time may use: a reader that took some for the
// bytes it reads would upset this thread's allocations in another segment.
TEST_F(SetTest, ReadingAValuesBytesTakesNoMemoryFromItsSegment)
{
    constexpr size_t kValues = 100'000;
    ATxAttributeSet& numbers = SampleAttributes::AddSet(Body(0), L"Numbers");
    for (size_t i = 0; i < kValues; ++i)
        numbers.AddAttribute(L"Count")->GetData().SetInteger(static_cast<int32_t>(i));
    constexpr size_t kBlockSize = 16384;
    std::atomic<bool> isRead = false;
    {
        std::latch start(2);
        // Declared inside the block so that it is joined before the values are changed below.
        const std::jthread reader([&] {
            start.arrive_and_wait();
            for (const ATxAttribute* attribute : numbers.GetAttributes())
                static_cast<void>(attribute->GetData().GetBytes());
            isRead = true;
        });
        start.arrive_and_wait();
        // Keeps this thread allocating in another segment for as long as the reader is busy, so a
        // page taken by the reader would collide with it.
        while (!isRead)
            DMe::Free(DMe::Allocate(kBlockSize, DMe::TransientSegment()));
    }

    constexpr uint8_t kBytes[] = {1, 2, 3};
    for (ATxAttribute* attribute : numbers.GetAttributes())
    {
        attribute->GetData().SetBytes(kBytes, sizeof kBytes);
        // The empty list made while reading came from outside the segment. Once there are real
        // bytes, they must lie in the set's own segment.
        ASSERT_EQ(DMe::SegmentOf(attribute->GetData().GetBytes().data()), numbers.GetSegment());
    }
}

TEST(StateFlagTest, OnlyTheFirstTwoChange)
{
    ATxAttributeSet set;
    // Two flags in one value. Set and reset don't treat it as either flag, so it changes nothing.
    const auto both = static_cast<Flags>(3);
    EXPECT_FALSE(set.SetStateFlag(Flags::kHostFlag4));
    EXPECT_FALSE(set.SetStateFlag(both));
    EXPECT_TRUE(set.ResetStateFlag(Flags::kHostFlag4));
    EXPECT_TRUE(set.SetStateFlag(Flags::kIsCopy));
    // Returns true although nothing changes, with kIsCopy already on and kCopyWithOwner left off.
    // Resetting both below also returns true and leaves kIsCopy on, so only GetStateFlag tells the
    // state.
    EXPECT_TRUE(set.SetStateFlag(both));
    EXPECT_FALSE(set.GetStateFlag(Flags::kCopyWithOwner));
    EXPECT_TRUE(set.ResetStateFlag(both));
    EXPECT_TRUE(set.GetStateFlag(Flags::kIsCopy));
    EXPECT_TRUE(set.ResetStateFlag(Flags::kIsCopy));
    EXPECT_FALSE(set.GetStateFlag(both));
}

TEST_F(SetTest, AProxyIsTransientWithoutItsLastPersistentSet)
{
    ATxProxy& proxy = *AddProxy(Body(0));
    // Adding and removing a transient set leaves the proxy persistent. What makes it transient is
    // the loss of its last persistent set, as below.
    EXPECT_TRUE(proxy.RemoveAttributeSet(proxy.AddAttributeSet(L"Passing", true)));
    EXPECT_FALSE(proxy.IsTransient());

    proxy.AddAttributeSet(L"Passing", true);
    const ATxAttributeSet* lasting = proxy.AddAttributeSet(L"Lasting", false);
    EXPECT_TRUE(proxy.RemoveAttributeSet(lasting));
    EXPECT_FALSE(proxy.RemoveAttributeSet(lasting));
    EXPECT_TRUE(proxy.IsTransient());
    // Removing the set only detached it, so the same object can be added again, and the proxy is
    // persistent once more.
    proxy.AddAttributeSet(lasting);
    EXPECT_FALSE(proxy.IsTransient());
}

TEST_F(SetTest, TheKeyIsGivenOnlyWhereItFits)
{
    const ATxProxy& proxy = *AddProxy(Body(1));
    Bytes buffer(proxy.Key().size());
    // One byte short must be refused. The increment below then gives exactly the key's size, so no
    // spare room is needed.
    auto size = static_cast<uint32_t>(buffer.size() - 1);
    EXPECT_FALSE(proxy.GetKey(buffer.data(), size));
    ++size;
    EXPECT_TRUE(proxy.GetKey(buffer.data(), size));
    EXPECT_THAT(buffer, testing::ElementsAreArray(proxy.Key()));
}

TEST_F(SetTest, ACopiedProxyIsNoNamedObjectAndIsDeletedOnlyByItsManager)
{
    ATxProxy& source = *AddProxy(Face(0));
    source.AddAttributeSet(L"A", true)->AddAttribute(L"N");
    // Taken before the proxy becomes a named object. The copy matches this text, so the mark
    // itself isn't copied, although the display name is.
    const std::wstring unnamed = XmlOf(&source);
    source.GetNamedObject() = {true, HNxGUID::Random(), L"Seat"};

    ATxProxyMgr& other = *ATxProxyMgr::Create(nullptr);
    ATxProxy* copy = nullptr;
    EXPECT_EQ(other.CopyProxyInto(nullptr, copy), E_INVALIDARG);
    ASSERT_EQ(other.CopyProxyInto(&source, copy), S_OK);
    EXPECT_EQ(XmlOf(copy), unnamed);
    EXPECT_EQ(copy->GetNamedObject().displayName, L"Seat");
    EXPECT_EQ(copy->GetSpare().guid, source.GetSpare().guid);

    const DMeRef<ATxAttributeSet> set(copy->FindAttributeSet(L"A"));
    // The copy belongs to the other manager, so this call deletes nothing and still returns S_OK.
    EXPECT_EQ(Root().DeleteProxy(copy), S_OK);
    EXPECT_THAT(other.Proxies(), ElementsAre(copy));
    EXPECT_EQ(other.DeleteProxy(copy), S_OK);
    EXPECT_THAT(other.Proxies(), IsEmpty());
    // The set outlives its proxy and remains transient, as it was when added.
    EXPECT_TRUE(set.HasTarget() && set->IsTransient());
}

TEST_F(SetTest, TheDumpShowsTheObjectAndItsAttributes)
{
    ATxAttributeSet& set = SampleAttributes::AddSet(Face(0), L"Inspection");
    set.AddAttribute(L"Area")->GetData().SetDouble(1234567.0);
    const ATxProxy& proxy = *Root().Proxies().at(0);

    DMeDumpNames names;
    proxy.Dump_Name(names);
    EXPECT_THAT(names, ElementsAre(L"ATxProxy", L"Face"));

    DMeDumpChildren children, object;
    proxy.Dump_Children(DMeChildrenType::kDefault, children);
    ASSERT_THAT(children.Nodes(), ElementsAre(testing::_, &set));
    // The proxy's first child stands for the object it is attached to, and that object appears one
    // level further down. The sets follow as direct children.
    children.Nodes()[0]->Dump_Children(DMeChildrenType::kDefault, object);
    EXPECT_THAT(object.Nodes(), ElementsAre(m_document->Get<SampleAttributes>().DumpObjectOf(Face(0))));

    DMeDumpAttrs values;
    // Both dumps go into one list, so each label checked below must come from just one of the two.
    proxy.Dump_Attributes(values);
    set.FindAttribute(L"Area")->Dump_Attributes(values);
    EXPECT_THAT(values.ValuesOf(L"ObjectTypeEnum"), ElementsAre(L"kFaceObject"));
    EXPECT_THAT(values.ValuesOf(L"AttributeType"), ElementsAre(L"DoubleType"));
    // The dump shows six significant digits, so 1234567 is rounded and can't be read back exactly.
    EXPECT_THAT(values.ValuesOf(L"Value"), ElementsAre(L"1.23457e+06"));
}

} // namespace
