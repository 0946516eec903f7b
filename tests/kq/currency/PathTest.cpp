/*
 * Tests paths from a top assembly down to a part, which can be held as assembly references,
 * occurrence references or passive ids and are converted between these forms on demand. The
 * fixture places a sub-assembly twice in the top assembly and the part once in the sub-assembly,
 * and ToPart builds a path that begins with a single form. Reading or comparing a path can add
 * forms to it, even to a const one, so the order of checks on the same path matters.
 */
#include "host/model/SampleAssembly.h"
#include "kq/currency/KQxIDedObject.h"
#include "kq/currency/KQxPathedObject.h"
#include "kq/currency/RDxPassiveOccPath.h"
#include "platform/interfaces/IFxAssemblyPathUtil.h"
#include "platform/interfaces/IFxOccurrencePathUtil.h"
#include "tests/support/HostTest.h"

#include <gmock/gmock.h>

namespace
{

using enum KQxPath::EPathType;
using testing::ElementsAre;

/// An assembly that holds a sub-assembly twice, which holds a part.
class PathTest : public HostTest, protected KQxPathService
{
protected:
    PathTest()
    {
        // Placing the same document twice gives occurrences 1 and 2, so the two ways to the part
        // run through the same databases and differ only in the first id.
        Top().Place(*m_sub);
        Top().Place(*m_sub);
        Sub().Place(*m_part);
    }

    SampleAssembly& Top() const { return m_top->Get<SampleAssembly>(); }
    SampleAssembly& Sub() const { return m_sub->Get<SampleAssembly>(); }

    /// The way to the part through one of the sub-assembly's occurrences, holding one form only.
    KQxPath ToPart(uint32_t id, Form form) const
    {
        KQxPath::References references = {Top().Occurrence(id), Sub().Occurrence(1)};
        // The assembly form starts with the root node and so has three references where the
        // occurrence form has two. For the passive form the ids {id, 1} are converted into the
        // path afterwards.
        if (form == kAssemblyPath)
            references.insert(references.begin(), Top().RootNode());
        KQxPath path = MakePath(form, references, nullptr, &m_part->Database());
        if (form == kPassivePath)
            RDxPassiveOccPath(std::vector{id, 1u}).ConvertTo(path, &m_top->Database());
        return path;
    }

    // Lists the databases level by level. The start is not among them, so a path to the part gives
    // the sub-assembly and the part.
    static KQxPath::Databases Chain(const KQxPath& path)
    {
        KQxPath::Databases chain;
        for (uint32_t level = 0; level < path.Length(); ++level)
            chain.push_back(path.Database(level));
        return chain;
    }

    std::unique_ptr<SampleDocument> m_part = SampleDocument::Create();
    std::unique_ptr<SampleDocument> m_sub = SampleDocument::Create(UFRxDocumentType::kAssembly);
    std::unique_ptr<SampleDocument> m_top = SampleDocument::Create(UFRxDocumentType::kAssembly);
};

constexpr KQxPath::EPathType kForms[] = {kAssemblyPath, kOccurrencePath, kPassivePath};

TEST_F(PathTest, EveryFormConvertsToEveryOther)
{
    for (const Form from : kForms)
    {
        // Each check makes its own path, as one conversion may leave a form behind that the next
        // would find ready.
        EXPECT_EQ(ToPart(2, from).Start(), &m_top->Database());
        EXPECT_THAT(Chain(ToPart(2, from)), ElementsAre(&m_sub->Database(), &m_part->Database()));
        EXPECT_EQ(ReferenceCount(ToPart(2, from), kAssemblyPath), 3u);
        EXPECT_EQ(Reference(ToPart(2, from), kOccurrencePath, 0).GetTarget(), Top().Occurrence(2));
        EXPECT_EQ(PassiveReference(ToPart(2, from), kPassivePath, 0), 2u);
        EXPECT_THAT(RDxPassiveOccPath(ToPart(2, from)).Ids(), ElementsAre(2, 1));
    }
}

TEST_F(PathTest, PathsCompareWhateverFormsTheyHold)
{
    for (const Form left : kForms)
    {
        for (const Form right : kForms)
        {
            EXPECT_TRUE(ToPart(1, left) == ToPart(1, right));
            EXPECT_FALSE(ToPart(1, left) == ToPart(2, right));
            EXPECT_TRUE(ToPart(1, left) < ToPart(2, right));
            EXPECT_FALSE(ToPart(1, left) < ToPart(1, right));
        }
    }
    // A null path sorts before one that has just a start, and that one before a path with levels.
    EXPECT_TRUE(KQxPath() < KQxPath(&m_top->Database()));
    EXPECT_TRUE(KQxPath(&m_top->Database()) < ToPart(1, kPassivePath));
}

TEST_F(PathTest, ComparingKeepsTheFormsThatItBuildsButIdsFromTheAssemblyFormAreNotHeld)
{
    const KQxPath assembly = ToPart(1, kAssemblyPath);
    const KQxPath passive = ToPart(1, kPassivePath);
    EXPECT_TRUE(assembly == passive);
    // Neither path was made with the form tested here; the comparison above added it to both.
    EXPECT_TRUE(passive.Test(kAssemblyPath) && assembly.Test(kOccurrencePath));
    EXPECT_FALSE(assembly.Test(kPassivePath));
}

TEST_F(PathTest, APathWithoutLevelsAsksTheSelectionRoot)
{
    EXPECT_THAT(GetReferences(KQxPath(&m_top->Database()), kAssemblyPath), ElementsAre(Top().RootNode()));
}

TEST_F(PathTest, WithoutServicesAFormStaysEmptyAndCountsAsHeld)
{
    // The services are removed before the paths are built, because a form once built is kept and
    // would hide their absence.
    DMe::StaticInterfaceSet()->Remove<IFxAssemblyPathUtil>();
    DMe::StaticInterfaceSet()->Remove<IFxOccurrencePathUtil>();
    m_top->Database().Interfaces().Remove<IFxSelectionRoot>();
    for (const Form from : kForms)
    {
        for (const Form to : kForms)
        {
            const KQxPath path = ToPart(1, from);
            // Only the form that the path was made with has content. Another form stays empty when
            // asked for, and from then on the path reports it as held.
            EXPECT_EQ(ReferenceCount(path, to) != 0, from == to);
            EXPECT_TRUE(path.Test(to));
        }
    }
    EXPECT_TRUE(ToPart(1, kPassivePath).IsEmpty());
}

TEST_F(PathTest, AFormHandedOutFollowsItsPathThroughAssignmentAndConversion)
{
    KQxPath path(&m_top->Database());
    // Both references are taken once and read again after each assignment, so the containers must
    // keep their address while their content follows the path.
    const KQxPath::PassiveIds& ids = path.PassiveOccurrencePath();
    const KQxPath::References& occurrences = GetReferences(path, kOccurrencePath);
    EXPECT_TRUE(ids.empty() && occurrences.empty());

    path = ToPart(2, kPassivePath);
    EXPECT_THAT(ids, ElementsAre(2, 1));
    EXPECT_EQ(&GetReferences(path, kOccurrencePath), &occurrences);
    EXPECT_THAT(occurrences, ElementsAre(Top().Occurrence(2), Sub().Occurrence(1)));
    path = KQxPath();
    EXPECT_TRUE(ids.empty() && occurrences.empty());
}

TEST_F(PathTest, OnlyTheOccurrenceFormRepeatsTheEndOfAShortChain)
{
    // The three references all lie in the top assembly and name no database on the way, so the end
    // is the only one to fill the chain with. The assembly form lists it once and the occurrence
    // form twice, but a null end is not repeated.
    const KQxPath::References inTop(3, Top().Occurrence(1));
    DMeDatabase* const end = &m_part->Database();
    EXPECT_THAT(Chain(MakePath(kAssemblyPath, inTop, nullptr, end)), ElementsAre(end));
    EXPECT_THAT(Chain(MakePath(kOccurrencePath, inTop, nullptr, end)), ElementsAre(end, end));
    EXPECT_THAT(Chain(MakePath(kOccurrencePath, inTop, nullptr, nullptr)), ElementsAre(nullptr));
}

TEST_F(PathTest, PathedObjectsOrderByPathFirstAndShareTheirPath)
{
    const auto in = [&](uint32_t id, const SampleObject* face) {
        return KQxPathedObject(ToPart(id, kPassivePath), new KQxIDedObject(face));
    };
    const auto* older = new (m_part->ModelSegment()) SampleObject(L"Older");
    const auto* newer = new (m_part->ModelSegment()) SampleObject(L"Newer");
    EXPECT_TRUE(in(1, older) < in(1, newer));
    // The path outweighs the identity: the newer object under occurrence 1 precedes the older one
    // under occurrence 2. Identity decides only when the paths are equal, as in the line before.
    EXPECT_TRUE(in(1, newer) < in(2, older));
    EXPECT_FALSE(in(2, older) < in(1, newer));
    EXPECT_TRUE(in(1, older) != in(2, older));

    const KQxPathedObject alone(new KQxIDedObject(older));
    // Without a path of its own the handle gets one that ends in its object's database, and a copy
    // points to the same path object.
    EXPECT_EQ(alone.Path()->End(), &m_part->Database());
    EXPECT_EQ(KQxPathedObject(alone).Path(), alone.Path());
}

TEST_F(PathTest, PassiveIdsMoveOutOfTheObjectWithTheEighth)
{
    RDxPassiveOccPath path;
    std::vector<uint32_t> ids;
    for (uint32_t id = 1; id <= 15; ++id)
    {
        path.Append(id);
        ids.push_back(id);
        // The object itself has room for seven ids, and the capacity grows by seven: the eighth id
        // raises it to 14 and the fifteenth to 21. The copy below takes just the 15 it needs.
        EXPECT_EQ(path.Capacity(), id <= 7 ? 7u : id <= 14 ? 14u : 21u);
        EXPECT_THAT(path.Ids(), testing::ElementsAreArray(ids));
    }
    EXPECT_EQ(RDxPassiveOccPath(path).Capacity(), 15u);
    // A short path assigned over the long one must replace the length too, or old ids would
    // remain.
    path = RDxPassiveOccPath(std::vector{4u});
    EXPECT_TRUE(path == RDxPassiveOccPath(std::vector{4u}));
}

} // namespace
