#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "kq/styles/KQxGlobalStyleList.h"
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/interfaces/IFxStyleUtil.h"
#include "tests/support/StylesTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

using PurgeType = KQxLocalStylesManager::PurgeType;

class ManagerTest : public StylesTest
{
protected:
    static DMeRef<FWxStyle> CopyOverwriting(KQxStylesManager& target, const DMeRef<FWxStyle>& style, const Names& names)
    {
        KQxStyleUtil::KQxDeepStyleAssignmentContext context;
        context.DeepStyles(&names);
        return target.CopyStyle(style);
    }
};

TEST_F(ManagerTest, MakesCollectionsOnRequest)
{
    EXPECT_EQ(Manager().GetLocalStylesCollection(kText, L"Id", false), nullptr);
    EXPECT_THAT(Library().GetAllCollections(), IsEmpty());

    FWxStylesCollection* local = Manager().GetLocalStylesCollection(kText, L"Id", true);
    EXPECT_EQ(local->GetStylesManager(), &Manager());
    EXPECT_THAT(Manager().GetAllCollections(), ElementsAre(local));
    EXPECT_EQ(Library().GetAllCollections().size(), 1u);
    EXPECT_EQ(Library().GetStylesCollection(kText, L"Id"), &LibraryStyles());
    EXPECT_EQ(LibraryStyles().GetStylesManager(), &Library());
    EXPECT_EQ(Library().GetHatchPatternManager()->GetPatterns().size(), 68u);
}

TEST_F(ManagerTest, TheLibraryHasACollectionForEachAssetLibrary)
{
    const std::string& materials = KQxStylesManager::c_MaterialCollection;
    FWxStylesCollection* workshop = Library().GetGlobalStylesCollection(materials, false, L"WorkshopMaterials");
    FWxStylesCollection* own = Library().GetGlobalStylesCollection(materials, false, {});
    EXPECT_EQ(own->GetVeltrinLibId(), L"MorvelinMaterials");
    EXPECT_EQ(Library().GetStylesCollection(materials, {}), own);

    FWxStyle* style = new (KQxGlobalStylesManager::LibrarySegment()) SampleStyle(materials, L"Felt");
    workshop->AddStyle(style);
    EXPECT_EQ(DocumentStyles(materials).GetStyleByName(L"Felt", KQxStyleTypes::kDocumentFirst).GetTarget(), style);
    EXPECT_FALSE(DocumentStyles(materials).GetStyleByName(L"Felt", {}, KQxStyleTypes::kDocumentFirst).IsSet());

    DMe::StaticInterface<IFxStyleUtil>()->ActivateLibrary(
        materials, m_host.Path(L"DesignData/Materials/Workshop.qorvlib"), L"Workshop");
    EXPECT_EQ(Library().GetStylesCollection(materials, {}), workshop);
}

TEST_F(ManagerTest, CopiesAStyleWithThoseThatItUses)
{
    SampleStyle* dimension = AddToLibrary(L"Iso", 2.0, kDimension);
    dimension->SetSubStyle(AddToLibrary(L"Note"));
    dimension->SetStyleDescription(L"Metric");

    const auto copy = KQxGlobalStyleList::CopyGlobalObjToLocalDocument(&m_document->Database(), dimension);
    EXPECT_EQ(copy.GetTarget(), Find(L"Iso", kDimension));
    EXPECT_TRUE(*copy == *dimension);
    EXPECT_EQ(copy->GetInteralStyleName(), L"1:Iso\n");
    EXPECT_EQ(copy.As<SampleStyle>()->SubStyle().GetTarget(), Find(L"Note"));
    EXPECT_EQ(Find(L"Note")->GetUseCount(), 1);

    SampleStyle* local = AddToDocument(L"Local", 3.0, kDimension);
    local->SetSubStyle(AddToDocument(L"Label"));
    const auto harvested = KQxGlobalStyleList::CopyFromDocToGlobalRepository(local).As<SampleStyle>();
    EXPECT_EQ(harvested.GetTarget(), LibraryStyles(kDimension).FindOwnStyle(L"Local"));
    EXPECT_EQ(harvested->SubStyle().GetTarget(), LibraryStyles().FindOwnStyle(L"Label"));
    EXPECT_THAT(*harvested->GetLanguageMapConst(), ElementsAre(testing::Key(kEnglish)));
    EXPECT_EQ(harvested->GetUpdatesCounter(), 1u);
    EXPECT_EQ(local->GetUpdatesCounter(), 0u);
}

TEST_F(ManagerTest, ReturnsWhatNeedsNoCopy)
{
    const DMeRef<FWxStyle> local = AddToDocument(L"Local");
    const DMeRef<FWxStyle> library = AddToLibrary(L"Library");
    const DMeRef<FWxStyle> nameless = new (KQxGlobalStylesManager::LibrarySegment()) SampleStyle(kText, L"");
    EXPECT_EQ(Manager().CopyStyle(local), local);
    EXPECT_EQ(Manager().CopyStyle(nameless), nameless);
    EXPECT_EQ(Library().CopyStyle(library), library);

    DMeDatabase bare;
    EXPECT_FALSE(KQxGlobalStyleList::CopyGlobalObjToLocalDocument(&bare, library).IsSet());
}

TEST_F(ManagerTest, OverwritesOnlyWhenTheContextListsTheDocumentsSpelling)
{
    SampleStyle* library = AddToLibrary(L"Steel", 2.0);
    SampleStyle* local = AddToDocument(L"STEEL", 1.0);
    EXPECT_EQ(Manager().CopyStyle(library).GetTarget(), local);
    CopyOverwriting(Manager(), library, {L"Steel"});
    CopyOverwriting(Library(), local, {L"Steel"});
    EXPECT_EQ(local->Size(), 1.0);
    EXPECT_EQ(library->Size(), 2.0);

    CopyOverwriting(Manager(), library, {L"STEEL"});
    EXPECT_EQ(local->Size(), 2.0);
    EXPECT_EQ(m_document->Get<SampleStyles>().TakeStylesToRedraw(), FWxStyleRefs{local});
    local->SetSize(3.0);
    EXPECT_EQ(CopyOverwriting(Library(), local, {L"STEEL"}).GetTarget(), library);
    EXPECT_EQ(library->Size(), 3.0);
    EXPECT_EQ(KQxStyleUtil::GetDeepStyleAssignmentContext(), nullptr);
}

TEST_F(ManagerTest, CopiesAndOverwritesStylesThatUseEachOther)
{
    SampleStyle* a = AddToLibrary(L"A");
    SampleStyle* b = AddToLibrary(L"B");
    a->SetSubStyle(b);
    b->SetSubStyle(a);
    Manager().CopyStyle(a);
    b->SetSize(2.0);
    CopyOverwriting(Manager(), a, {L"A", L"B"});

    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"A", L"B"));
    EXPECT_EQ(Find(L"B")->Size(), 2.0);
    EXPECT_EQ(Find(L"B")->SubStyle().GetTarget(), Find(L"A"));
    EXPECT_EQ(Find(L"A")->GetUseCount(), 1);
    EXPECT_EQ(Find(L"B")->GetUseCount(), 1);
}

TEST_F(ManagerTest, AnAssignmentThatComesBackToItsOwnStyleCountsEachUseOnce)
{
    SampleStyle* a = AddToLibrary(L"A");
    SampleStyle* b = AddToLibrary(L"B");
    a->SetSubStyle(b);
    b->SetSubStyle(a);
    FWxStyle& local = *Manager().CopyStyle(a);

    KQxStyleUtil::KQxDeepStyleAssignmentContext context;
    const Names overwritten{L"B", L"A"};
    context.DeepStyles(&overwritten);
    local = *a;
    EXPECT_EQ(Find(L"A")->GetUseCount(), 1);
    EXPECT_EQ(Find(L"B")->GetUseCount(), 1);
}

TEST_F(ManagerTest, ACopyBringsTheStylesOfTheSharedLayersSegmentAlong)
{
    SampleStyle* user = AddToLibrary(L"User");
    user->SetSubStyle(new (KQxStyleUtil::LayersTransientSegment(true)) SampleStyle(kText, L"Shared"));
    const DMeRef<FWxStyle> used = Manager().CopyStyle(user).As<SampleStyle>()->SubStyle();
    EXPECT_EQ(used.GetTarget(), Find(L"Shared"));
    EXPECT_EQ(used->GetSegment(), m_document->PrimarySegment());
}

TEST_F(ManagerTest, CachesTheLibraryStylesThatTheDocumentLacks)
{
    AddToLibrary(L"ALPHA", 2.0);
    AddToLibrary(L"Beta");
    AddToLibrary(L"Iso", 1.0, kDimension);
    AddToDocument(L"Alpha", 1.0);
    Manager().CacheAllStylesInCollection(kText);
    Manager().CacheAllStylesInCollection(kDimension);
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Alpha", L"Beta"));
    EXPECT_EQ(Find(L"Alpha")->Size(), 1.0);
    EXPECT_THAT(NamesIn(DocumentStyles(kDimension)), IsEmpty());
}

TEST_F(ManagerTest, UpdatesTheStylesThatDifferFromTheLibrary)
{
    AddToLibrary(L"Same");
    AddToLibrary(L"Different", 2.0);
    AddToDocument(L"Same")->SetPurgePolicy(FWxStyle::PurgePolicy::kManual);
    SampleStyle* different = AddToDocument(L"Different");
    AddToDocument(L"Own");

    DMeVector<FWxStyle*> updated;
    Manager().UpdateStyles(updated, true, KQxLocalStylesManager::VeltrinBasedStypeUpdateOption::kFromActiveLibrary);
    EXPECT_THAT(updated, ElementsAre(different));
    EXPECT_EQ(different->Size(), 2.0);
    EXPECT_EQ(Find(L"Same")->GetPurgePolicy(), FWxStyle::PurgePolicy::kAutomatic);
}

TEST_F(ManagerTest, PurgesByTypeAndPermission)
{
    for (const wchar_t* name : {L"Equal", L"Kept", L"Manual", L"Used"})
        Manager().CopyStyle(AddToLibrary(name));
    Find(L"Manual")->SetPurgePolicy(FWxStyle::PurgePolicy::kManual);
    Annotate(Find(L"Used"));
    AddToDocument(L"Own");
    const FWxStyleRefs keep{Find(L"Kept")};

    EXPECT_FALSE(Manager().PurgeStyles(static_cast<PurgeType>(5), true, nullptr, true));
    m_document->Rep().SetFactoryRep(true);
    EXPECT_FALSE(Manager().PurgeStyles(PurgeType::kEqualToLibrary, true, &keep, true));
    m_document->Rep().SetFactoryRep(false);
    EXPECT_TRUE(Manager().PurgeStyles(PurgeType::kEqualToLibrary, true, &keep, true));
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Kept", L"Manual", L"Own", L"Used"));

    m_document->Get<SampleStyles>().AllowPurging(false);
    EXPECT_FALSE(Manager().PurgeStyles(PurgeType::kEqualToLibrary, true, nullptr, true));
    EXPECT_TRUE(Manager().PurgeStyles(PurgeType::kAllUnused, true, nullptr, true));
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Used"));
}

TEST_F(ManagerTest, RepeatedPurgingFollowsAChainAndSparesKindsWithoutAFile)
{
    FWxStyle* used = nullptr;
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
    {
        SampleStyle* style = AddToDocument(name);
        style->SetSubStyle(std::exchange(used, style));
    }
    AddToDocument(L"Gauge", 1.0, "SheetMetal");
    AddToDocument(L"Felt", 1.0, "Materials");

    Manager().PurgeStyles(PurgeType::kAllUnused, false, nullptr, true);
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"A", L"B", L"C"));
    EXPECT_NE(Find(L"Felt", "Materials"), nullptr);
    Manager().PurgeStyles(PurgeType::kAllUnused, true, nullptr, false);
    EXPECT_THAT(NamesIn(DocumentStyles()), IsEmpty());
    EXPECT_EQ(Find(L"Felt", "Materials"), nullptr);
    EXPECT_NE(Find(L"Gauge", "SheetMetal"), nullptr);
}

TEST_F(ManagerTest, HarvestsTheNewStylesThatTheHostAllows)
{
    struct PrivateStyle : SampleStyle
    {
        using SampleStyle::SampleStyle;
        bool CanExport() const override { return false; }
    };
    SampleStyle* known = AddToLibrary(L"Known", 1.0);
    AddToDocument(L"Known", 2.0);
    AddToDocument(L"New");
    DocumentStyles().AddStyle(new (m_document->PrimarySegment()) PrivateStyle(kText, L"Private"));
    AddToDocument(L"Iso", 1.0, kDimension);

    Manager().HarvestStyles({kText});
    EXPECT_THAT(NamesIn(LibraryStyles()), ElementsAre(L"Known", L"New"));
    EXPECT_EQ(known->Size(), 1.0);
    EXPECT_THAT(NamesIn(LibraryStyles(kDimension)), IsEmpty());

    m_document->PrimarySegment()->Interfaces().Remove<IFxStylesDocSupport>();
    Manager().HarvestStyles({kDimension});
    EXPECT_THAT(NamesIn(LibraryStyles(kDimension)), IsEmpty());
}

TEST_F(ManagerTest, ItsCloneHasItsViewItsSceneAndItsRecordedUses)
{
    Manager().SetCompassAngle(0.5f);
    Manager().SetSceneOptionsGroundPlane(2.5, 4);
    Annotate(AddToDocument(L"Note"));

    const auto other = SampleDocument::Create();
    DMeCloneCommander commander;
    commander.Add(&Manager());
    commander.MapSegment(m_document->PrimarySegment(), other->PrimarySegment());
    ASSERT_TRUE(commander.CloneObjects().IsSuccess());

    KQxLocalStylesManager& clone = *commander.CloneOf(&Manager());
    EXPECT_EQ(clone.GetCompassAngle(), 0.5f);
    EXPECT_EQ(clone.GetSceneOptions().GetGroundPlaneMajor(), 4);
    const DMeRef<FWxStyle> style = commander.CloneOf(Find(L"Note"));
    EXPECT_THAT(clone.GetOutgoingStyleRefsForSegment(m_document->ModelSegment())->GetMapRef(),
                ElementsAre(testing::Pair(style, 1)));
}

} // namespace
