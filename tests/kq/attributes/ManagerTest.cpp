/*
 * Exercises the attribute manager, the host that gives it a segment and the root that lists the
 * proxies. The tests follow the segment from its first creation through loading on demand, a root
 * of the wrong class and rolled-back data, and then copy attribute sets within a document and into
 * another. Calls go through Host() for the segment, Manager() for queries and copies, and Root()
 * for the proxies. A second fixture nests documents in an assembly, to check which objects can
 * have attributes and when a proxy's cached object is looked up again.
 */
#include "host/model/SampleAssembly.h"
#include "platform/database/DMeTemplateMgr.h"
#include "platform/interfaces/IFxUtilityProvider.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"
#include "tests/kq/attributes/AttributeFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

using ManagerTest = AttributeTest;
using Flags = ATxAttributeSet::StateFlagsEnum;

// Root() is what makes the segment here, since both checks before it find none. CreateSegment then
// has nothing left to make: it returns false and the root stays the same object.
TEST_F(ManagerTest, TheSegmentIsMadeOnceAndLoadedOnDemand)
{
    EXPECT_FALSE(Host().OpenIfExists());
    EXPECT_FALSE(Host().SegmentExists());
    const ATxProxyMgr* root = &Root();
    EXPECT_FALSE(Host().CreateSegment());
    EXPECT_EQ(&Root(), root);
    EXPECT_EQ(root->GetSegment()->Name(), L"KQAttributeSegment");

    AddProxy(Body(0));
    // Nothing opens the attributes between the two reloads, so the second one handles a document
    // whose attribute segment is still unloaded. The segment has to survive that too.
    Reload();
    Reload();
    EXPECT_TRUE(Host().SegmentExists());
    EXPECT_FALSE(Host().IsOpen());
    // With apiOnly on, loading the segment straight from the database is refused, while Root()
    // below gets it loaded through the host. ScopedValue puts the setting back at the end of the
    // test, so other tests don't inherit it.
    const ScopedValue apiOnly(HNx::Settings().apiOnly, true);
    DMeDatabase& database = m_document->Database();
    EXPECT_FALSE(database.LoadSegment(*database.FindSegment(KQxIFxAttribHost::GetSegmentName())))
        << "only the attribute host brings a template manager";
    EXPECT_EQ(Root().Proxies().size(), 1u);
    EXPECT_TRUE(Host().IsOpen());
    // No document template manager stays behind once the load is done.
    EXPECT_EQ(DMeTemplateMgr::Get(DMeTemplateMgr::Kind::kDocument), nullptr);
}

// The segment exists under the right name and type, but its root is an ATxAttribute, so the
// manager has no root to work with.
TEST_F(ManagerTest, AForeignRootLeavesTheManagerUnreadyAndIsKept)
{
    DMeSegment* segment =
        m_document->Database().CreateSegment(KQxIFxAttribHost::GetSegmentName(), KQxIFxAttribHost::AttribSegType());
    auto* foreign = new (segment) ATxAttribute;
    foreign->GetData().SetInteger(7);
    segment->SetRoot(foreign);
    EXPECT_FALSE(Host().OpenSegment());

    // The codes differ by call. An empty list of sets is S_OK because there is nothing to add,
    // while one match needs the root and gives E_UNEXPECTED. The copies give S_FALSE, which is a
    // success code, so a caller that tests only with FAILED doesn't notice that nothing was
    // copied.
    ATxMatches matches;
    EXPECT_EQ(Manager().GetProxies(matches), E_UNEXPECTED);
    EXPECT_EQ(Manager().QueryProxiesByXPath(L".", false, matches), E_UNEXPECTED);
    EXPECT_EQ(Manager().AddAttributeSets(Body(0), {}, matches), S_OK);
    EXPECT_EQ(Manager().AddAttributeSets(Body(0), {ATxMatch()}, matches), E_UNEXPECTED);
    EXPECT_EQ(Manager().CopyAttributeSetsOf(Body(0), nullptr, matches, false), S_FALSE);
    EXPECT_EQ(Manager().CopyAttributeSetsTo(Body(0), Body(1), nullptr, nullptr, matches, false), S_FALSE);
    EXPECT_EQ(Manager().PurgeDocumentFromCache(nullptr), E_FAIL);
    // Without a root the name and the value come back as fixed substitutes, "UNEXPECTED" and 0,
    // while GetIntegerValue still reads the 7 from the attribute itself.
    EXPECT_EQ(Manager().GetAttributeName(foreign), L"UNEXPECTED");
    EXPECT_EQ(Manager().GetAttributeValue(foreign), ATxValue(0));
    EXPECT_EQ(Manager().GetIntegerValue(foreign), 7);

    // The foreign root is neither replaced nor dropped when the document is saved and loaded.
    Reload();
    EXPECT_TRUE(m_document->Database().FindSegment(KQxIFxAttribHost::GetSegmentName())->GetRoot().HasTarget());
}

TEST_F(ManagerTest, TheManagerIsOpenedAgainAfterItsRootOrItsDataIsTakenBack)
{
    DMeTransactionManager& transactions = DMeTransactionManager::Get();
    transactions.Begin();
    // The host is closed after the abort, yet the next lookup finds the proxy at its old address.
    // The manager is therefore opened again on what is there, not started afresh.
    ATxProxy* proxy = AddProxy(Body(0));
    transactions.Abort();
    EXPECT_FALSE(Host().IsOpen());
    EXPECT_EQ(Find(Body(0)), Found(S_OK, proxy));

    Host().Data().Discard();
    EXPECT_EQ(Host().GetManager(), nullptr);
    // Each call runs only if the ones before it returned false, so this line demands false from
    // all three.
    EXPECT_FALSE(Host().OpenSegment() || Host().CreateSegment() || Host().IsOpen());
    Host().Data().Recreate();
    EXPECT_EQ(Find(Body(0)), Found(S_OK, proxy));
}

TEST_F(ManagerTest, AHostMayLackItsDatabaseAndItsService)
{
    // Even with nothing to work on, the host gives out a manager; it is the manager's root that is
    // null. Callers have to check the root and not just the manager.
    const std::unique_ptr<IFxAttribHost> host(
        KQxIFxAttribHost::CreateAttribHostFactory()->Create(nullptr, nullptr, nullptr));
    ComPtr<IUnknown> service;
    EXPECT_FALSE(host->CreateSegment() || host->GetNamingService(service) || host->GetNamingUtility(service));
    EXPECT_EQ(host->GetManager()->GetRoot(), nullptr);

    const KQxPathedObject body = Body(0);
    ATxProxy* proxy = nullptr;
    EXPECT_EQ(Root().AddProxy(host.get(), &body, kBodyObject, proxy), E_FAIL);
}

TEST_F(ManagerTest, TheNamingUtilityIsReachedThroughTheService)
{
    struct Provider : ComObject<IFxUtilityProvider>
    {
        HRESULT QueryUtility(const HNxGUID& id, ComPtr<IUnknown>& utility) override
        {
            // The stream is only a marker that the test can recognise by its IStream interface. It
            // is handed over for any id, so the result code alone shows that the host asked for
            // the naming utility.
            utility = MakeCom<MemoryStream>();
            return id == HNxGuidForNamingUtility ? S_OK : E_NOINTERFACE;
        }
    };
    struct Source : ComObject<IFxUtilitySource>
    {
        HRESULT GetUtilityProvider(ComPtr<IFxUtilityProvider>& provider) override
        {
            provider = MakeCom<Provider>();
            return S_OK;
        }
    };

    ComPtr<IUnknown> utility;
    EXPECT_FALSE(Host().GetNamingUtility(utility));
    // The host gets a plain pointer, so the source is declared first and outlives it.
    const auto source = MakeCom<Source>();
    ATxAttribHost host(nullptr, source.Get());
    EXPECT_TRUE(host.GetNamingUtility(utility) && utility.As<IStream>());

    const KQxPathedObject body = Body(0);
    ATxProxy* proxy = nullptr;
    // A host without a service gave E_FAIL in the test before. Here a utility is found, but a
    // stream can't name objects, hence E_NOINTERFACE.
    EXPECT_EQ(Root().AddProxy(&host, &body, kBodyObject, proxy), E_NOINTERFACE);
}

TEST_F(ManagerTest, SetsAreCopiedOutOfAnObjectAndOntoANewProxy)
{
    ATxMatches copies, added;
    // An object without sets is a failure here, both before the first set is added and for the
    // other body below.
    EXPECT_EQ(Manager().CopyAttributeSetsOf(Body(0), m_document->ModelSegment(), copies, false), E_FAIL);
    SampleAttributes::AddSet(Body(0), L"Plain");
    SampleAttributes::AddSet(Body(0), L"Marked").SetStateFlag(Flags::kCopyWithOwner);
    EXPECT_EQ(Manager().CopyAttributeSetsOf(Body(1), m_document->ModelSegment(), copies, false), E_FAIL);

    DMeTransactionManager::Get().Begin();
    // With false as the last argument kCopyWithOwner doesn't matter, so Plain and Marked both come
    // out. The next test passes true and gets Marked alone.
    EXPECT_EQ(Manager().CopyAttributeSetsOf(Body(0), m_document->ModelSegment(), copies, false), S_OK);
    DMeTransactionManager::Get().Commit();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].set->GetSegment(), m_document->ModelSegment());

    // The body already has a proxy, but the sets go onto a second one instead of being merged into
    // the first. Both proxies give the same XML, so it is the kIsCopy flag that tells the copy
    // apart.
    EXPECT_EQ(Manager().AddAttributeSets(Body(0), copies, added), S_OK);
    ASSERT_EQ(Root().Proxies().size(), 2u);
    EXPECT_EQ(XmlOf(Root().Proxies()[1]), XmlOf(Root().Proxies()[0]));
    EXPECT_TRUE(added.at(0).set->GetStateFlag(Flags::kIsCopy));
}

TEST_F(ManagerTest, MarkedSetsAreCopiedIntoAnotherDocument)
{
    const auto other = SampleDocument::Create();
    const KQxPathedObject target = SampleModel(other->Database()).AddBody(L"Target");
    ATxMatches copies;
    const auto copy = [&](const KQxPathedObject& to) {
        return Manager().CopyAttributeSetsTo(Body(0), to, nullptr, nullptr, copies, true);
    };
    // A proxy without sets is nothing to copy: the call succeeds and the other document doesn't
    // even get an attribute segment.
    AddProxy(Body(0));
    EXPECT_EQ(copy(target), S_OK);
    EXPECT_FALSE(DMe::InterfaceOf<IFxAttribHost>(&other->Database())->SegmentExists());

    SampleAttributes::AddSet(Body(0), L"Plain");
    SampleAttributes::AddSet(Body(0), L"Marked").SetStateFlag(Flags::kCopyWithOwner);
    // A null target is no error either, even though there is now a marked set to copy.
    EXPECT_EQ(copy(KQxPathedObject()), S_OK);
    EXPECT_THAT(copies, IsEmpty());

    EXPECT_EQ(copy(target), S_OK);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_THAT(SampleAttributes::FindProxy(target)->GetAttributeSets(), ElementsAre(copies[0].set));
    // The copy keeps kCopyWithOwner, so it can be copied onwards in its turn.
    EXPECT_TRUE(copies[0].set->GetStateFlag(Flags::kCopyWithOwner) && copies[0].set->GetStateFlag(Flags::kIsCopy));
}

/// An assembly that holds a subassembly, which holds a part.
class AssemblyAttributeTest : public AttributeTest
{
protected:
    AssemblyAttributeTest() : AttributeTest(UFRxDocumentType::kAssembly) {}

    // Builds the path from the outside in: the subassembly's occurrence in the document, then the
    // part's occurrence in the subassembly, with the databases listed in the same order. Each call
    // places both again and adds another body, so a test that needs one object must keep the
    // result.
    KQxPathedObject PlaceBody()
    {
        const KQxPath::PassiveIds ids{m_document->Get<SampleAssembly>().Place(*m_subassembly),
                                      m_subassembly->Get<SampleAssembly>().Place(*m_part)};
        return {KQxPath(&m_document->Database(), ids, {&m_subassembly->Database(), &m_part->Database()}),
                SampleModel(m_part->Database()).AddBody(L"Placed")};
    }

    // Members go in reverse order and before the base class, so the part is released first, then
    // the subassembly, and the document that places them last.
    std::unique_ptr<SampleDocument> m_subassembly = SampleDocument::Create(UFRxDocumentType::kAssembly);
    std::unique_ptr<SampleDocument> m_part = SampleDocument::Create();
};

TEST_F(AssemblyAttributeTest, OnlyAModelObjectOutsideAnyOccurrenceCanHaveAttributes)
{
    // Lies in the document itself and has no path, so only its unknown type can rule it out.
    struct Untyped : BRxKQxObject
    {
        using BRxKQxObject::BRxKQxObject;
        KQx::ObjectTypeEnum Type() const override { return KQx::kUnknownObjectType; }
    };
    const KQxPathedObject untyped(new Untyped(m_document->Database(), 0, BRxKQxObject::kWholeBody));
    for (const KQxPathedObject& object : {Body(0), Face(0), PlaceBody(), untyped})
    {
        // Starts as the opposite of the expected answer, so a call that returns S_OK without
        // writing it fails the test.
        bool answer = object != Body(0);
        EXPECT_EQ(ATxAttribMgr().CanHaveAttributes(&object, answer), S_OK);
        EXPECT_EQ(answer, object == Body(0));
    }
    bool answer = false;
    EXPECT_EQ(Manager().CanHaveAttributes(nullptr, answer), E_INVALIDARG);
}

// CanHaveAttributes says no to a placed body, but AddProxy takes one all the same, and this test
// depends on that.
TEST_F(AssemblyAttributeTest, TheCacheForgetsJustTheObjectsOfADocumentThatGoes)
{
    const KQxPathedObject placed = PlaceBody();
    ATxProxy* ofPlaced = AddProxy(placed);
    ATxProxy* ofOwn = AddProxy(Body(0));
    for (const bool option : {false, true})
    {
        // Both documents lie on the path of the placed body, so the loss of either must drop its
        // cached object. The body of the top document must stay cached.
        for (SampleDocument* going : {m_part.get(), m_subassembly.get()})
        {
            ATxAttribMgr::RemoveLiveReferencesToDocument(&going->Database(), option, option);
            EXPECT_EQ(ObjectOf(ofOwn), Body(0));
            EXPECT_EQ(ObjectOf(ofPlaced), placed);
            // One resolution means that only the placed body was looked up again. The exchange
            // also resets the counter for the next pass.
            EXPECT_EQ(std::exchange(Naming().resolutions, 0), 1);
        }
    }
    EXPECT_FALSE(DMe::InterfaceOf<IFxAttribHost>(&m_subassembly->Database())->SegmentExists());

    // With the part's document gone the object can't be resolved again, so the proxy has to answer
    // null instead of a pointer kept from before.
    delete DMe::InterfaceOf<IFxAttribHost>(&m_subassembly->Database());
    m_part.reset();
    EXPECT_TRUE(ObjectOf(ofPlaced).IsNull());
}

} // namespace
