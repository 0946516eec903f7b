/*
 * Checks that undo, redo and abort give a style or its asset back exactly, and that no reference
 * is lost on the way. A new instance is recorded when it is set through the style, whereas an edit
 * of property values is recorded through a bulletin that carries one snapshot from before and one
 * from after. Transact wraps a change in a transaction, and StateOf takes a picture of the style
 * to compare. Styles, history and test can all hold the same instance, so the reference counts
 * show whether each of them lets go.
 */
#include "kq/assets/KQxAssetBulletins.h"
#include "kq/assets/KQxAssetPropData.h"
#include "kq/assets/KQxAssetPropDataSet.h"
#include "kq/assets/KQxVeltrinDefs.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/AssetDocumentTest.h"
#include "tests/support/Xml.h"

#include <random>

namespace
{

using Util = KQxVeltrinUtil;
using Defs = KQxVeltrinDefs;
using Snapshot = std::shared_ptr<KQxAssetPropDataSet>;
using StyleRef = KQxStyleRef<FWxVeltrinStyleBase>;

/// The undo history serves the whole process: a test leaves it with no transaction open and nothing to undo.
class AssetUndoTest : public AssetDocumentTest
{
protected:
    // This runs before the base class destroys its members, so the history is emptied before the
    // fixture's document goes. An open transaction has to be ended first.
    ~AssetUndoTest() override
    {
        m_history.Abort();
        m_history.ClearHistory();
    }

    // A failed ASSERT leaves only this helper: the change is skipped if Begin fails, but the
    // calling test goes on.
    template <class Change>
    void Transact(Change change)
    {
        ASSERT_TRUE(m_history.Begin());
        change();
        ASSERT_TRUE(m_history.Commit());
    }

    static auto StateOf(const Style* style)
    {
        // False keeps the picture from loading an instance, and the raw pointer compares identity
        // without holding a reference that would disturb the counts.
        return std::tuple(style->GetVeltrinAssetInstance(false).GetTarget(), style->GetVeltrinAssetGUID(),
                          style->GetFlags(), style->GetVeltrinMaterialId());
    }

    Snapshot ThroughFile(const Snapshot& snapshot) const
    {
        const std::wstring path = m_folder.Path(L"Snapshot.xml");
        // Undo and redo then work from what was written, not from anything that the snapshot held
        // only in memory.
        snapshot->SaveToXML(&DocumentStyles(kMaterials)).save(path);
        KQxXmlElement element = LoadXml(path);
        auto loaded = std::make_shared<KQxAssetPropDataSet>();
        loaded->LoadFromXML(element, &Styles());
        return loaded;
    }

    static double DensityOf(const KQxVeltrinAssetPtr& material)
    {
        double density = 0.0;
        Util::GetPropertyValue(AspectOf(material, Defs::s_asset_type_structural), L"structural_density", density);
        return density;
    }

    DMeTransactionManager& m_history = DMeTransactionManager::Get();
};

TEST_F(AssetUndoTest, UndoAndAbortGiveAStyleBackItsInstanceGuidAndFlags)
{
    SampleAssetStyle* oak = Use(L"Oak");
    const KQxVeltrinAssetPtr shared = oak->GetVeltrinAssetInstance(true);
    const size_t sharedCount = shared->GetReferenceCount();
    const std::function<void()> changes[] = {[&] { SetGloss(oak, 0.9); },
                                             [&] { oak->SetVeltrinAssetInstance(NewAppearance(L"Glass-001"), true); },
                                             [&] { oak->SetVeltrinAssetInstance(nullptr, true); },
                                             [&] { *oak = static_cast<FWxStyle&>(*LibraryStyle(L"Red Plastic")); }};

    for (const auto& change : changes)
    {
        // Starting without flags, any flag that a change raises shows in the state and has to be
        // taken back.
        oak->ClearFlags();
        const auto before = StateOf(oak);
        m_history.Begin();
        change();
        m_history.Abort();
        EXPECT_EQ(StateOf(oak), before);
        EXPECT_EQ(shared->GetReferenceCount(), sharedCount);

        Transact(change);
        const auto after = StateOf(oak);
        // A change that did nothing would pass the other checks.
        EXPECT_NE(after, before);
        m_history.Undo();
        EXPECT_EQ(StateOf(oak), before);
        m_history.Redo();
        EXPECT_EQ(StateOf(oak), after);
        // Puts the shared oak back for the next change. Clearing the history then drops what its
        // records still hold, so the count must be back at the baseline.
        m_history.Undo();
        m_history.ClearHistory();
        EXPECT_EQ(shared->GetReferenceCount(), sharedCount);
    }
}

TEST_F(AssetUndoTest, NoSequenceOfTransactionsAndDeletionsLosesCountOfAnInstance)
{
    std::vector<KQxVeltrinAssetPtr> instances;
    // Each instance gets a GUID of its own, so that a style takes it as a different asset.
    for (const wchar_t* id : {L"Generic", L"Wood-001", L"Glass-001"})
        instances.emplace_back(NewAppearance(id))->RenewGuid();

    // The fixed seed repeats the same choices in each run, so a failing round can be reproduced.
    std::mt19937 random(1);
    const auto anyInstance = [&] { return instances[random() % instances.size()]; };
    const auto anyStyle = [&] { return Use(random() % 2 == 0 ? L"Oak" : L"Generic"); };
    // The steps are drawn at random, so there can be commits without a transaction, undos with
    // nothing to undo and changes that are not recorded. All must keep the counts right.
    const std::function<void()> steps[] = {[&] { m_history.Begin(); },
                                           [&] { m_history.Commit(); },
                                           [&] { m_history.Abort(); },
                                           [&] { m_history.Undo(); },
                                           [&] { m_history.Redo(); },
                                           [&] { anyStyle()->SetVeltrinAssetInstance(anyInstance(), true); },
                                           [&] { anyStyle()->SetVeltrinAssetInstance(anyInstance(), false); },
                                           [&] { anyStyle()->SetVeltrinAssetInstance(nullptr, true); },
                                           [&] { *anyStyle() = static_cast<FWxStyle&>(*anyStyle()); },
                                           [&] { anyStyle()->Delete(); },
                                           [&] { Styles().SaveVeltrinBlob(nullptr); },
                                           [&] { Styles().ReleaseVeltrinReferences(); }};

    for (int round = 0; round < 20; ++round)
    {
        for (int i = 0; i < 150; ++i)
            steps[random() % std::size(steps)]();
        // Dropping the old document must release whatever its styles and the history held, as the
        // history is not cleared here. What remains is the one reference of the vector.
        m_document = SampleDocument::Create();
        for (const KQxVeltrinAssetPtr& instance : instances)
            ASSERT_EQ(instance->GetReferenceCount(), 1u) << "round " << round;
    }
}

TEST_F(AssetUndoTest, WhatIsUndoneAfterASaveIsSavedAgain)
{
    SetGloss(Use(L"Oak"), 0.9);
    // The first round assigns over a loaded instance, the second over one that was not asked for,
    // so undo must cope without an instance in hand.
    for (const bool isLoaded : {true, false})
    {
        Reopen(m_document);
        SampleAssetStyle* oak = Find(L"Oak");
        oak->GetVeltrinAssetInstance(isLoaded);
        Transact([&] { *oak = static_cast<FWxStyle&>(*LibraryStyle(L"Red Plastic")); });
        // This save writes the red plastic. Undo must therefore get the oak saved again, or
        // reopening would bring the plastic back.
        m_document->Save(m_folder.Path(L"Between.kqd"));

        m_history.Undo();
        EXPECT_EQ(Gloss(oak), 0.9);
        Reopen(m_document);
        EXPECT_EQ(Gloss(Find(L"Oak")), 0.9);
    }
}

TEST_F(AssetUndoTest, AMaterialThatWasNeverLoadedGetsItsOwnAppearanceBack)
{
    // This handle outlives the reopening and serves as the expected content after the undo.
    const KQxVeltrinAssetPtr edited = Use(L"Mild Steel", kMaterials)->GetEditVeltrinAssetInstance(true);
    Reopen(m_document);
    SampleAssetStyle* steel = Find(L"Mild Steel", kMaterials);
    Transact([&] { *steel = static_cast<FWxStyle&>(*LibraryStyle(L"Brass", kMaterials, kWorkshopId)); });
    m_document->Save(m_folder.Path(L"Between.kqd"));

    m_history.Undo();
    EXPECT_TRUE(Util::CompareVeltrinAssets(steel->GetVeltrinAssetInstance(true), edited));
}

TEST_F(AssetUndoTest, AnArrayGetsItsLengthBack)
{
    const std::wstring name = L"structural_Young_modulus";
    SampleAssetStyle* style = Use(L"Mild Steel", kMaterials);
    const KQxVeltrinAssetPtr original = AspectOf(NewMaterial(L"MaterialMrv_001"), Defs::s_asset_type_structural);
    const KQxVeltrinAssetPtr asset = original.Clone();
    style->SetVeltrinAssetInstance(asset, false);
    ASSERT_TRUE(Util::SetPropertyValues(asset, name, std::vector{10.0, 20.0, 30.0}));
    // Undo and redo change the asset in place, so the edited values are kept in a clone for
    // comparison.
    const KQxVeltrinAssetPtr edited = asset.Clone();

    Snapshot before;
    Snapshot after;
    ASSERT_TRUE(Util::GetAssetPropDataSet(original, asset, before, after, &Styles(), false, false, false, false));
    Transact([&] {
        // The edit is already done, and the transaction records just the two snapshots. Undo
        // applies the first and redo the second.
        KQxEditAssetBulletin::CreateEditAssetBulletin(StyleRef(style))
            ->SetPropertyData(ThroughFile(before), ThroughFile(after));
    });
    m_history.Undo();
    EXPECT_TRUE(Util::CompareVeltrinAssets(asset, original));
    m_history.Redo();
    EXPECT_TRUE(Util::CompareVeltrinAssets(asset, edited));
}

TEST_F(AssetUndoTest, AComparedEditIsUndoneAndRedoneFromSnapshotsThatWereInAFile)
{
    SampleAssetStyle* steel = Use(L"Mild Steel", kMaterials);
    // Fetched before the editable copy is made, for afterwards the style holds the copy. The
    // original must keep its density to the end.
    const KQxVeltrinAssetPtr original = Util::GetAssetInsByStyle(steel);
    const double density = DensityOf(original);
    const KQxVeltrinAssetPtr material = steel->GetEditVeltrinAssetInstance(true);
    const KQxVeltrinAssetPtr structural = AspectOf(material, Defs::s_asset_type_structural);
    // The three edits touch the structural aspect, the material itself and the appearance aspect,
    // so the snapshots have to cover connected assets too.
    Util::SetPropertyValue(structural, L"structural_density", 7000.0);
    Util::SetAssetInstanceDescrip(material, L"Lighter");
    Util::SetAssetInstanceThumbnail(AspectOf(material, Defs::s_asset_type_appearance), L"Steel.png");

    Snapshot before;
    Snapshot after;
    ASSERT_TRUE(Util::GetAssetPropDataSet(original, material, before, after, &Styles(), true, false, false, false));
    Transact([&] {
        KQxEditAssetBulletin::CreateEditAssetBulletin(StyleRef(steel))
            ->SetPropertyData(ThroughFile(before), ThroughFile(after));
    });
    EXPECT_EQ(Util::GetAssetInstanceThumbnail(material), L"Steel.png");

    m_history.Undo();
    EXPECT_EQ(DensityOf(material), density);
    EXPECT_EQ(Util::GetAssetInstanceThumbnail(material), L"");
    EXPECT_TRUE(Util::CompareVeltrinAssets(material, original));
    m_history.Redo();
    EXPECT_EQ(DensityOf(material), 7000.0);
    EXPECT_EQ(Util::GetAssetInstanceDescrip(material), L"Lighter");
    EXPECT_EQ(Util::GetAssetInstanceThumbnail(material), L"Steel.png");
    EXPECT_EQ(DensityOf(original), density);

    // Undo and redo put another object in the place of the edited aspect, so it is fetched again.
    // The old handle ends as sole owner with a count of 1, while the new one shares its aspect
    // with the material and gives 2.
    const KQxVeltrinAssetPtr restored = AspectOf(material, Defs::s_asset_type_structural);
    m_document.reset();
    EXPECT_EQ(material->GetReferenceCount(), 1u);
    EXPECT_EQ(structural->GetReferenceCount(), 1u);
    EXPECT_EQ(restored->GetReferenceCount(), 2u) << "The material connects it.";
}

TEST_F(AssetUndoTest, AnEditBulletinTakesRecordsOnlyOnceItHasBothSnapshots)
{
    SampleAssetStyle* oak = Use(L"Oak");
    const KQxVeltrinAssetPtr asset = oak->GetEditVeltrinAssetInstance(true);
    const auto record = [&] { return KQxAssetPropData::CreatePropertyData(asset, L"generic_glossiness", 0); };
    const auto empty = [] { return std::make_shared<KQxAssetPropDataSet>(); };

    for (const bool hasBoth : {false, true})
    {
        // Resets the gloss that the round before left at 0.9, and does so before Begin so that the
        // abort does not take it back.
        SetGloss(oak, 0.1);
        const auto before = StateOf(oak);
        const auto oldRecord = record();
        m_history.Begin();
        auto* bulletin = KQxEditAssetBulletin::CreateEditAssetBulletin(StyleRef(oak));
        // With one snapshot missing, the records added below are ignored and the abort leaves 0.9.
        // With both, even empty ones, the old record brings back 0.1.
        bulletin->SetPropertyData(empty(), hasBoth ? empty() : nullptr);
        SetGloss(oak, 0.9);
        bulletin->AddPropertyData(oldRecord, record());
        m_history.Abort();
        EXPECT_EQ(Gloss(oak), hasBoth ? 0.1 : 0.9);
        EXPECT_EQ(StateOf(oak), before);
    }
}

TEST_F(AssetUndoTest, AReconnectBulletinConnectsOrRemovesTheAspect)
{
    SampleAssetStyle* steel = Use(L"Mild Steel", kMaterials);
    const KQxVeltrinAssetPtr material = steel->GetEditVeltrinAssetInstance(true);
    const std::wstring& type = Defs::s_asset_type_appearance;
    const KQxVeltrinAssetPtr glass = NewAppearance(L"Glass-001");

    // In the second round the glass from the first is still connected, yet the bulletin is told
    // that there was nothing before. Undo follows the bulletin and removes the aspect, and redo
    // connects it again.
    for (const KQxVeltrinAssetPtr& old : {AspectOf(material, type), KQxVeltrinAssetPtr()})
    {
        Transact([&] {
            KQxReconnectBulletin::CreateReconnectBulletin(StyleRef(steel), old, glass, type);
            Util::SetConnectedAsset(material, Defs::s_physical_aspects, glass);
        });
        m_history.Undo();
        EXPECT_EQ(AspectOf(material, type).GetTarget(), old.GetTarget());
        m_history.Redo();
        EXPECT_EQ(AspectOf(material, type).GetTarget(), glass.GetTarget());
    }
}

TEST_F(AssetUndoTest, ThereIsNoBulletinWithoutARecordingSegmentOrAStyle)
{
    // Adds up three comparisons, so the result runs from 0 to 3 bulletins. Two of the factories
    // take the style and the third takes the segment.
    const auto count = [](const StyleRef& style, DMeSegment* segment) {
        return (KQxEditAssetBulletin::CreateEditAssetBulletin(style) != nullptr) +
               (KQxReconnectBulletin::CreateReconnectBulletin(style, nullptr, nullptr, L"Structural") != nullptr) +
               (KQxReplaceAssetBulletin::CreateReplaceAssetBulletin(segment, nullptr, nullptr) != nullptr);
    };
    SampleAssetStyle* oak = Use(L"Oak");
    EXPECT_EQ(count(StyleRef(oak), oak->GetSegment()), 0);
    // A refused bulletin must not load the instance either.
    EXPECT_FALSE(oak->IsVeltrinInstanceValid());

    // The open transaction turns the 0 for the oak into 3 below, but it does not help a missing
    // style or the library's segment.
    m_history.Begin();
    EXPECT_EQ(count(StyleRef(), nullptr), 0);
    EXPECT_EQ(count(StyleRef(LibraryStyle(L"Oak")), KQxGlobalStylesManager::LibrarySegment()), 0);
    EXPECT_EQ(count(StyleRef(oak), oak->GetSegment()), 3);
    DocumentStyles().RemoveStyle(oak);
    EXPECT_EQ(count(StyleRef(oak), oak->GetSegment()), 2);
    m_history.Abort();
}

} // namespace
