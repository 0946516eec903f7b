/*
 * Makes attribute changes in a source document, records them as operations and checks that the
 * factory's member documents end up the same. The fixture holds the source, two members and a
 * synchronizer on the source. A typical test calls CopyEverything to bring the members level,
 * edits the source, queues a matching operation after each edit, and then runs the queue on all
 * members or on one target. Revision GUIDs steer this: a target whose revision equals the source's
 * counts as up to date and is left alone.
 */
#include "kq/attributes/ATxAttributeSynchronizer.h"
#include "platform/documents/UFRxFactory.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"
#include "tests/kq/attributes/AttributeFixture.h"

using enum ATxAttrOpData::Level;

namespace
{

/// A factory document with two members.
class SynchronizerTest : public AttributeTest
{
protected:
    static ATxProxyMgr& RootOf(const UFRxRep& rep)
    {
        return *DMe::InterfaceOf<IFxAttribHost>(rep.Database())->GetManager()->GetRoot();
    }

    // Proxies are written in stored order, one per line, so a member with the right attributes in
    // the wrong order also counts as different.
    static std::wstring AllXmlOf(const UFRxRep& rep)
    {
        std::wstring text;
        for (const ATxProxy* proxy : RootOf(rep).Proxies())
            text += XmlOf(proxy) + L'\n';
        return text;
    }

    static bool IsMarked(const UFRxRep& rep) { return rep.Database()->Changes() & DMeDatabase::kAttributesChanged; }

    /// The member has the source's attributes, and each of its keys leads to the counterpart of the source's object.
    void ExpectInStep(const UFRxRep& member) const
    {
        // A fatal check, because the loop below uses the source's indexes on the member's list. It
        // ends this helper only; the calling test goes on.
        ASSERT_EQ(AllXmlOf(member), AllXmlOf(m_document->Rep()));
        EXPECT_EQ(RootOf(member).GetRevisionGUID(), Root().GetRevisionGUID());
        for (size_t i = 0; i < Root().Proxies().size(); ++i)
        {
            const KQxPathedObject original = ObjectOf(Root().Proxies()[i]);
            const KQxPathedObject expected =
                SampleModel(*member.Database()).Face(original.BRxObj()->Body(), original.BRxObj()->Face());
            KQxPathedObject object;
            EXPECT_EQ(SampleAttributes::ManagerOf(expected).GetObjectOfProxy(RootOf(member).Proxies()[i], object),
                      S_OK);
            EXPECT_EQ(object, expected);
        }
    }

    ATxAttributeSet& AddFilledSet(const KQxPathedObject& object, const std::wstring& name) const
    {
        ATxAttributeSet& set = SampleAttributes::AddSet(object, name);
        set.AddAttribute(L"First")->GetData().SetInteger(1);
        set.AddAttribute(L"Second")->GetData().SetString(L"two");
        return set;
    }

    // A separate synchronizer does the copying, so the queue of the one under test stays
    // untouched. The new source revision at the end is essential: without it the members would
    // match the source's revision and the next synchronization would skip them.
    void CopyEverything() const
    {
        for (UFRxRep* member : {&m_first, &m_second})
            ATxAttributeSynchronizer(&Host()).SyncToTargetRep(member, true);
        Root().UpdateRevisionGUID();
    }

    UFRxRep& m_first = m_document->Get<SampleAttributes>().AddMember();
    UFRxRep& m_second = m_document->Get<SampleAttributes>().AddMember();
    ATxAttributeSynchronizer m_synchronizer{&m_document->Rep()};
};

TEST_F(SynchronizerTest, MembersFollowAdditionsUpdatesAndDeletionsAtEachLevel)
{
    AddFilledSet(Body(2), L"Doomed");
    ATxAttributeSet& edited = AddFilledSet(Body(0), L"Edited");
    ATxAttributeSet& renamed = AddFilledSet(Face(0), L"Before");
    ATxAttributeSet& removed = AddFilledSet(Face(0), L"Removed");
    CopyEverything();
    // The proxies lie in the order of their creation: Body(2) at 0, Body(0) at 1, Face(0) at 2.
    // These pointers are fetched before the deletion below moves the later ones down.
    ATxProxy* body = Root().Proxies()[1];
    ATxProxy* face = Root().Proxies()[2];

    Root().DeleteProxy(Root().Proxies()[0]);
    // The source's proxy is already gone, so the operation names the position it had, which is
    // still right in the members.
    m_synchronizer.CreateDeleteOp({.proxyIndex = 0, .level = kProxy});
    face->RemoveAttributeSet(&removed);
    m_synchronizer.CreateDeleteOp({.source = {.proxy = face}, .setName = L"Removed", .level = kAttributeSet});
    edited.RemoveItem(edited.FindAttribute(L"First"));
    m_synchronizer.CreateDeleteOp({.source = {.set = &edited}, .attributeName = L"First", .level = kAttribute});

    ATxAttribute* changed = edited.FindAttribute(L"Second");
    changed->SetName(L"Changed");
    changed->GetData().SetDouble(2.5);
    // The pairing goes by the old name, since the members still know the attribute as Second. The
    // new name and value come from the source attribute.
    m_synchronizer.CreateUpdateOp({.source = {changed}, .attributeName = L"Second", .level = kAttribute});
    renamed.SetDisplayName(L"After");
    renamed.FindAttribute(L"First")->GetData().SetInteger(11);
    m_synchronizer.CreateUpdateOp({.source = {.set = &renamed}, .setName = L"Before", .level = kAttributeSet});
    m_synchronizer.CreateUpdateOp({.source = {.proxy = body}, .level = kProxy});

    const ATxMatch owner{.set = &edited};
    m_synchronizer.CreateAddOp(
        {.source = owner, .added = {edited.AddAttribute(L"One")}, .setName = L"Edited", .level = kAttribute});
    m_synchronizer.CreateAddOp({.source = owner,
                                .attributes = {{edited.AddAttribute(L"Two")}, {edited.AddAttribute(L"Three")}},
                                .setName = L"Edited",
                                .level = kAttribute});
    m_synchronizer.CreateAddOp(
        {.source = {.proxy = body}, .added = {.set = &AddFilledSet(Body(0), L"New")}, .level = kAttributeSet});
    AddFilledSet(Face(2, 1), L"Late");
    m_synchronizer.CreateAddOp({.added = {.proxy = Root().Proxies().back()}, .level = kProxy});
    // The empty entry between the two proxies has to be passed over without disturbing the order
    // of the others.
    m_synchronizer.CreateAddOp(
        {.proxies = {{.proxy = AddProxy(Face(1))}, {}, {.proxy = AddProxy(Body(1))}}, .level = kProxy});

    // The second time the members are up to date, and the queue must not run again.
    for (int round = 0; round < 2; ++round)
    {
        m_synchronizer.SyncToMembers();
        ExpectInStep(m_first);
        ExpectInStep(m_second);
    }
    EXPECT_THAT(m_first.GetLODFactoryRow()->RevGUID(), testing::FieldsAre(m_document->Rep().Guid(), m_first.Guid()));
}

TEST_F(SynchronizerTest, ReplacingAllAlsoReplacesTheContextThatTheTargetHasLoaded)
{
    const SampleModel memberModel(*m_first.Database());
    // Every body of the target gets attributes of its own first, so its context is loaded and in
    // use when it is replaced. None of them may remain.
    for (uint32_t body = 0; body < kBodyCount; ++body)
        AddFilledSet(memberModel.Face(body, 0), L"Own");
    AddFilledSet(Face(2, 1), L"Source");
    AddFilledSet(Body(1), L"Source");

    m_synchronizer.SyncToTargetRep(&m_first, true);
    ExpectInStep(m_first);
    EXPECT_TRUE(IsMarked(m_first));

    const std::wstring before = AllXmlOf(m_first);
    // The source gains a proxy but keeps its revision, so the target still counts as up to date
    // and even a full replacement changes nothing.
    AddProxy(Body(0));
    m_synchronizer.SyncToTargetRep(&m_first, true);
    EXPECT_EQ(AllXmlOf(m_first), before) << "the revision has not changed";
}

TEST_F(SynchronizerTest, NamesThatLookLikePatternsArePaired)
{
    // Brackets have a meaning in wildcards and regular expressions. Read as a pattern, N[1] would
    // match N1 and not itself, and the member's attribute would not be found.
    ATxAttributeSet& set = SampleAttributes::AddSet(Body(0), L"Set(1");
    ATxAttribute* attribute = set.AddAttribute(L"N[1]");
    CopyEverything();
    attribute->GetData().SetInteger(9);
    m_synchronizer.CreateUpdateOp({.source = {attribute}, .attributeName = L"N[1]", .level = kAttribute});
    m_synchronizer.CreateAddOp(
        {.source = {.set = &set}, .added = {set.AddAttribute(L"M")}, .setName = L"Set(1", .level = kAttribute});
    m_synchronizer.SyncToMembers();

    const ATxAttributeSet& copy = *RootOf(m_first).Proxies().at(0)->FindAttributeSet(L"Set(1");
    EXPECT_EQ(copy.FindAttribute(L"N[1]")->GetData(), ATxValue(9));
    EXPECT_NE(copy.FindAttribute(L"M"), nullptr);
}

TEST_F(SynchronizerTest, ACopyRunsTheSharedQueueAgainstItsOwnTarget)
{
    auto original = std::make_unique<ATxAttributeSynchronizer>(&Host());
    original->CreateAddOp({.added = {.proxy = AddProxy(Face(0))}, .level = kProxy});
    original->SyncToTargetRep(&m_first, false);
    ATxAttributeSynchronizer copy = *original;
    // The copy has to keep the queue alive by itself, because the synchronizer that recorded it is
    // gone before the second target is handled.
    original.reset();
    copy.SyncToTargetRep(&m_second, false);
    ExpectInStep(m_first);
    ExpectInStep(m_second);
    EXPECT_FALSE(IsMarked(m_second));
}

TEST_F(SynchronizerTest, OperationsWithoutACounterpartDoNothing)
{
    ATxAttributeSet& set = AddFilledSet(Body(0), L"Data");
    CopyEverything();
    ATxProxy stranger;
    ATxAttributeSet strangeSet;
    for (const auto level : {kNone, kProxy, kAttributeSet, kAttribute})
    {
        // The first entry has a source but no names or added items. The second refers to a proxy
        // and a set that belong to no document, and its index 1 lies past the only proxy.
        for (const ATxAttrOpData& data : {ATxAttrOpData{.source = {set.GetAttributes()[0], &set}, .level = level},
                                          ATxAttrOpData{.source = {nullptr, &strangeSet, &stranger},
                                          .added = {set.GetAttributes()[0], &set},
                                          .setName = L"Data",
                                          .attributeName = L"First",
                                          .proxyIndex = 1,
                                          .level = level}})
        {
            m_synchronizer.CreateAddOp(data);
            m_synchronizer.CreateDeleteOp(data);
            m_synchronizer.CreateUpdateOp(data);
        }
    }
    m_synchronizer.SyncToMembers();
    ExpectInStep(m_first);
    EXPECT_EQ(m_synchronizer.IndexOfProxy(&stranger), -1);
    EXPECT_EQ(m_synchronizer.IndexOfProxy(ATxAttributeSynchronizer::GetProxy(&Host(), 0)), 0);
}

TEST_F(SynchronizerTest, AnUnloadedMemberIsOpenedToFollowTheSource)
{
    ATxAttributeSet& set = AddFilledSet(Face(1), L"Data");
    CopyEverything();
    m_synchronizer.CreateAddOp(
        {.source = {.set = &set}, .added = {set.AddAttribute(L"Late")}, .setName = L"Data", .level = kAttribute});
    int alerts = 0;
    const ScopedValue counting(HNx::Settings().bugAlert, {[&](std::wstring_view) { ++alerts; }});

    m_document->Get<SampleAttributes>().SetAside(m_first);
    m_synchronizer.SyncToTargetRep(&m_first, false);
    EXPECT_EQ(alerts, 1);
    m_document->Get<SampleAttributes>().SetAside(m_second);
    m_synchronizer.SyncToMembers();
    EXPECT_EQ(alerts, 1) << "opening its members is what this call is expected to do";

    ASSERT_TRUE(m_first.IsDatabaseLoaded() && m_second.IsDatabaseLoaded());
    ExpectInStep(m_first);
    ExpectInStep(m_second);
}

TEST_F(SynchronizerTest, ATargetWhoseContextDidNotArriveCanBeReplacedAgain)
{
    AddFilledSet(Face(1), L"Data");
    DMeVector<uint8_t>& blob = Root().RefCtxt().Blob();
    {
        const ScopedValue unreadable(blob, {0xFF});
        m_synchronizer.SyncToTargetRep(&m_first, true);
    }
    // After a failed copy the target must not carry the source's revision. If it did, the second
    // attempt would be skipped as up to date.
    EXPECT_NE(RootOf(m_first).GetRevisionGUID(), Root().GetRevisionGUID());
    m_synchronizer.SyncToTargetRep(&m_first, true);
    ExpectInStep(m_first);
}

TEST_F(SynchronizerTest, MembersThatAreStaleOrDoNotOpenAreLeftOut)
{
    UFRxRep& third = m_document->Get<SampleAttributes>().AddMember();
    m_first.GetLODFactoryRow()->SetUpToDate(false);
    m_second.UnloadDatabase([](DMeDatabase&) { return false; });
    m_synchronizer.CreateAddOp({.added = {.proxy = AddProxy(Body(0))}, .level = kProxy});
    m_synchronizer.SyncToMembers();
    // Each one is also tried directly, with the source as its own target at the end. The checks
    // below have to hold all the same.
    for (UFRxRep* rep : {&m_first, &m_second, &m_document->Rep()})
        m_synchronizer.SyncToTargetRep(rep, true);

    EXPECT_EQ(AllXmlOf(m_first), L"");
    EXPECT_FALSE(IsMarked(m_first));
    EXPECT_THAT(m_second.GetLODFactoryRow()->RevGUID(), testing::FieldsAre(m_document->Rep().Guid(), HNxGUID()));
    ExpectInStep(third);
    EXPECT_TRUE(IsMarked(third));

    EXPECT_EQ(ATxAttributeSynchronizer::FindSourceRep(&third), &m_document->Rep());
    // Asked about the source itself, the search answers with the third member, the one of the
    // three that could be synchronized.
    EXPECT_EQ(ATxAttributeSynchronizer::FindSourceRep(&m_document->Rep()), &third);
    EXPECT_EQ(ATxAttributeSynchronizer::FindSourceRep(&SampleDocument::Create()->Rep()), nullptr);
}

} // namespace
