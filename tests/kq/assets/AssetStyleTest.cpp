/*
 * Checks how a style finds, copies, takes, shares and releases its asset instance. A lookup tries
 * the library, then the blob saved with the document, and finally a default made by a virtual
 * method. Library instances are shared, so an edit first makes a copy with a new GUID and marks
 * the style for saving. Probe records which virtual methods ran, and the flags show what has to be
 * written. Several tests release or reopen in between, because only then does the instance have to
 * be found again.
 */
#include "host/styles/SampleStyle.h"
#include "kq/assets/KQxAssetPropDataSet.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/os/Settings.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/AssetDocumentTest.h"
#include "tests/support/StoredForms.h"

using testing::ElementsAre;

namespace
{

using Util = KQxVeltrinUtil;

/// An appearance that notes what the base asks of it.
class Probe : public SampleAppearanceStyle
{
public:
    using SampleAppearanceStyle::SampleAppearanceStyle;
    using SampleAppearanceStyle::SetupVeltrinId;

    // Reading empties the record, so each expectation sees just the calls since the last one.
    std::string TakeCalls() { return std::exchange(m_calls, {}); }

    void OnEditDirtyAttributes() const override { m_calls += "dirty "; }
    void OnEditCopyCreated() const override { m_calls += "copy "; }
    bool PostResolve(KQxVeltrinAssetPtr&) const override { return m_calls += "blob ", true; }
    // Notes the call and then lets the base create the instance, so the lookup still ends with a
    // real asset.
    void CreateDefaultAssetInstance(KQxVeltrinAssetPtr& instance, bool& serializeRequired) const override
    {
        m_calls += "default ";
        SampleAppearanceStyle::CreateDefaultAssetInstance(instance, serializeRequired);
    }

private:
    mutable std::string m_calls;
};

class AssetStyleTest : public AssetDocumentTest
{
protected:
    /// A document style without flags.
    Probe* AddProbe(const std::wstring& assetId = L"Wood-001") const
    {
        auto* probe = new (m_document->PrimarySegment()) Probe(assetId, kSystemAppearancesId);
        DocumentStyles().AddStyle(probe);
        // Cleared after adding, so that a test sees just the flags that its own steps raise.
        probe->ClearFlags();
        return probe;
    }

    static IAssetInstance* SharedOak() { return LibraryStyle(L"Oak")->GetVeltrinAssetInstance(true).GetTarget(); }
    static IAssetInstance* InstanceOf(const Style* style) { return style->GetVeltrinAssetInstance(true).GetTarget(); }
};

TEST_F(AssetStyleTest, FindsItsAssetInTheLibraryThenInTheBlobThenByDefault)
{
    Probe* oak = AddProbe();
    // With false the style reports only an instance that it already holds.
    EXPECT_TRUE(oak->GetVeltrinAssetInstance(false).IsNull());
    EXPECT_EQ(InstanceOf(oak), SharedOak());
    EXPECT_EQ(oak->TakeCalls(), "");
    EXPECT_EQ(oak->GetFlags(), Style::Blank);

    SetGloss(oak, 0.9);
    // The blob must be saved before the references are released, or the edited gloss would be lost
    // with the instance.
    Styles().SaveVeltrinBlob(&m_document->Rep());
    Styles().ReleaseVeltrinReferences();
    EXPECT_FALSE(oak->IsVeltrinInstanceValid());
    oak->ClearFlags();
    oak->TakeCalls();
    EXPECT_EQ(Gloss(oak), 0.9);
    EXPECT_EQ(oak->TakeCalls(), "blob ");
    EXPECT_EQ(oak->GetFlags(), Style::Blank);

    // Without a GUID not even the label counts.
    Styles().ReleaseVeltrinReferences();
    oak->ClearFlags();
    oak->SetVeltrinAssetGUID({});
    // Asking for the GUID is enough to start the search, which ends at the default and gives the
    // style the GUID of the oak again.
    EXPECT_EQ(oak->GetVeltrinAssetGUID(), Util::GetAssetInstanceGUID(SharedOak()));
    EXPECT_EQ(oak->TakeCalls(), "default ");
    EXPECT_EQ(oak->GetFlags(), Style::SerializeRequired);
}

TEST_F(AssetStyleTest, TheDefaultTakesThePlaceOfAnAssetThatIsNowhere)
{
    SampleAssetStyle* oak = Use(L"Oak");
    const HNxGUID guid = oak->GetVeltrinAssetGUID();
    oak->SetVeltrinLibraryId(L"Gone");

    HNx::Settings().apiOnly = true;
    // With apiOnly no default is made, so there is nothing to edit and the GUID below stays as it
    // is.
    EXPECT_TRUE(oak->GetEditVeltrinAssetInstance(true).IsNull());
    oak->RegenerateVeltrinAssetGUID();
    EXPECT_EQ(oak->GetVeltrinAssetGUID(), guid);

    HNx::Settings().apiOnly = false;
    EXPECT_EQ(Util::GetAssetInstanceId(oak->GetVeltrinAssetInstance(true)), L"Generic");
    const HNxGUID replaced = oak->GetVeltrinAssetGUID();
    EXPECT_NE(replaced, guid);
    Reopen(m_document);
    // The replacement must reach the saved document, or the style would come back with the old
    // GUID.
    EXPECT_EQ(Util::GetAssetInstanceGUID(InstanceOf(Find(L"Oak"))), replaced);
}

TEST_F(AssetStyleTest, ALibraryAssetIsCopiedOnceForEditing)
{
    Probe* oak = AddProbe();
    EXPECT_TRUE(oak->GetEditVeltrinAssetInstance(false).IsNull());

    const KQxVeltrinAssetPtr copy = oak->GetEditVeltrinAssetInstance(true);
    // Handles compare by GUID, so this shows that the copy has a new one, while the next line
    // compares the contents.
    EXPECT_NE(copy, KQxVeltrinAssetPtr(SharedOak()));
    EXPECT_TRUE(Util::CompareVeltrinAssets(copy, SharedOak()));
    EXPECT_EQ(oak->GetVeltrinAssetGUID(), Util::GetAssetInstanceGUID(copy));
    EXPECT_EQ(oak->GetFlags(), Style::SerializeRequired);
    EXPECT_EQ(oak->TakeCalls(), "copy ");

    oak->SetAttributeDirty();
    // The copy already belongs to the style, so a second edit gets the same instance.
    EXPECT_EQ(oak->GetEditVeltrinAssetInstance(true).GetTarget(), copy.GetTarget());
    EXPECT_EQ(oak->TakeCalls(), "dirty ");
}

TEST_F(AssetStyleTest, AnInstanceIsTakenOnlyForAnotherGuidOrDefinition)
{
    Probe* oak = AddProbe();
    const KQxVeltrinAssetPtr shared = oak->GetVeltrinAssetInstance(true);
    // The clone keeps the GUID and the definition, so the style stays with the instance it has.
    oak->SetVeltrinAssetInstance(shared.Clone(), false);
    EXPECT_EQ(InstanceOf(oak), shared.GetTarget());

    const KQxVeltrinAssetPtr glass = NewAppearance(L"Glass-001");
    // With the GUID made equal, the other definition is the reason to take the glass. The flags
    // stay blank here, while the brass below, with another GUID, raises two.
    glass->SetGuid(shared->GetGuid());
    oak->SetVeltrinAssetInstance(glass, false);
    EXPECT_EQ(InstanceOf(oak), glass.GetTarget());
    EXPECT_EQ(oak->GetFlags(), Style::Blank);

    const KQxVeltrinAssetPtr brass = Library(m_workshopPath).InstantiateAsset(L"Yellow");
    oak->SetVeltrinAssetInstance(brass, false);
    EXPECT_EQ(oak->GetFlags(), Style::AtrributeDirty | Style::SerializeRequired);
    EXPECT_EQ(oak->SetupVeltrinId(nullptr), L"");
    EXPECT_EQ(oak->GetVeltrinMaterialId(), L"Wood-001");
    EXPECT_EQ(oak->SetupVeltrinId(brass), L"shop:Yellow");
    EXPECT_EQ(oak->GetVeltrinLibraryId(), kWorkshopId);
    EXPECT_TRUE(oak->IsLibraryDefinition());
}

TEST_F(AssetStyleTest, ASnapshotIsRestoredIntoACopyWithANewGuid)
{
    Probe* oak = AddProbe();
    KQxAssetPropDataSet data;
    data.SetDescrip(L"Waxed");
    // The snapshot names the GUID of the shared oak, yet its values must go to a copy, or the
    // library's own oak would become waxed.
    data.SetAssetGUID(SharedOak()->GetGuid());

    EXPECT_FALSE(oak->SetVeltrinData(nullptr));
    EXPECT_TRUE(oak->SetVeltrinData(&data));
    EXPECT_EQ(Util::GetAssetInstanceDescrip(InstanceOf(oak)), L"Waxed");
    EXPECT_EQ(Util::GetAssetInstanceDescrip(SharedOak()), L"Oiled oak");
    EXPECT_EQ(oak->GetFlags(), Style::AtrributeDirty | Style::SerializeRequired);
    EXPECT_FALSE(oak->IsLibraryDefinition());

    HNxGUID guid;
    EXPECT_EQ(oak->GetStyleAssetInstance(guid), InstanceOf(oak));
    EXPECT_EQ(guid, Util::GetAssetInstanceGUID(InstanceOf(oak)));
}

TEST_F(AssetStyleTest, RenamingByNameRenamesACopyOfTheAsset)
{
    SampleAssetStyle* oak = Use(L"Oak");
    // Renaming through the manager also renames the asset, so the shared oak has to be copied
    // first. SetStyleName further down changes the style alone and does not even load the asset.
    ASSERT_TRUE(DocumentStyles().RenameStyle(L"Oak", L"Floor").HasTarget());
    EXPECT_EQ(Util::GetAssetInstanceUIName(InstanceOf(oak)), L"Floor");
    EXPECT_EQ(Util::GetAssetInstanceUIName(SharedOak()), L"Oak");
    EXPECT_EQ(oak->GetUseCount(), 0);

    Reopen(m_document);
    // The asset now comes from the reopened document, and its new name must be written back to
    // survive the second reopening.
    DocumentStyles().RenameStyle(L"Floor", L"Deck");
    Reopen(m_document);
    EXPECT_EQ(Util::GetAssetInstanceUIName(InstanceOf(Find(L"Deck"))), L"Deck");

    SampleAssetStyle* glass = Use(L"Clear Glass");
    glass->SetStyleName(L"Pane");
    EXPECT_FALSE(glass->IsVeltrinInstanceValid());
    EXPECT_EQ(Util::GetAssetInstanceUIName(InstanceOf(glass)), L"Clear Glass");
}

TEST_F(AssetStyleTest, AssignmentSharesALibraryAssetAndClonesAnyOther)
{
    SampleAssetStyle* oak = Use(L"Oak");
    FWxStyle& libraryOak = *LibraryStyle(L"Oak");
    SetGloss(oak, 0.9);
    // Puts the edited asset into the blob. Otherwise the check of IsPersistedInBlob at the end
    // would say nothing about the assignment.
    m_document->Save(m_folder.Path(L"Part.kqd"));
    EXPECT_NE(static_cast<FWxStyle&>(*oak), libraryOak);

    const auto second = SampleDocument::Create();
    const auto namesake = KQxLocalStylesManager::Of(&second->Database())->CopyStyle(&libraryOak).As<Style>();
    *namesake = *oak;
    EXPECT_NE(InstanceOf(namesake.GetTarget()), InstanceOf(oak));
    EXPECT_EQ(Gloss(namesake.GetTarget()), 0.9);
    // Same name and same GUID, but an instance of its own, so an edit in one document does not
    // show in the other.
    EXPECT_EQ(namesake->GetVeltrinAssetGUID(), oak->GetVeltrinAssetGUID());
    EXPECT_EQ(namesake->GetFlags(), Style::SerializeRequired);

    // Under another name the asset is another version, wherever it comes from.
    SampleAssetStyle* glass = Use(L"Clear Glass");
    // Both the edited oak and the library oak must end as a clone with a new GUID and the name of
    // the glass, while the source keeps its name.
    for (Style* source : {oak, LibraryStyle(L"Oak")})
    {
        *glass = static_cast<FWxStyle&>(*source);
        EXPECT_EQ(Gloss(glass), Gloss(source));
        EXPECT_EQ(Util::GetAssetInstanceUIName(InstanceOf(glass)), L"Clear Glass");
        EXPECT_EQ(Util::GetAssetInstanceUIName(InstanceOf(source)), L"Oak");
        EXPECT_NE(glass->GetVeltrinAssetGUID(), source->GetVeltrinAssetGUID());
    }

    *oak = libraryOak;
    EXPECT_EQ(InstanceOf(oak), SharedOak());
    EXPECT_FALSE(oak->IsPersistedInBlob());
    EXPECT_EQ(static_cast<FWxStyle&>(*oak), libraryOak);
}

TEST_F(AssetStyleTest, AStyleOfAnotherClassIsNeitherEqualNorAssigned)
{
    SampleAssetStyle* oak = Use(L"Oak");
    SampleStyle text("Text", L"Oak", 1.0);
    // Name and description are made equal, so that neither can be the reason for the difference.
    text.SetStyleDescription(oak->GetStyleDescription());
    EXPECT_FALSE(oak->operator==(text));

    text.SetStyleDescription(L"Other");
    *oak = text;
    EXPECT_EQ(oak->GetStyleDescription(), L"Oiled oak");
}

TEST_F(AssetStyleTest, DeleteRemovesThisVeryStyleAndReleasesItsAsset)
{
    SampleAssetStyle* glass = Use(L"Clear Glass");
    SampleAssetStyle* oak = Use(L"Oak");
    const KQxVeltrinAssetPtr instance = oak->GetEditVeltrinAssetInstance(true);
    // Two styles now have the same name, so a deletion that went by name could hit the glass.
    oak->SetStyleName(L"Clear Glass");

    oak->ForceUseCount(1);
    EXPECT_FALSE(oak->Delete());
    EXPECT_TRUE(oak->IsVeltrinInstanceValid());
    oak->ForceUseCount(0);
    EXPECT_TRUE(oak->Delete());
    EXPECT_THAT(DocumentStyles().GetOwnStyles(), ElementsAre(glass));
    // Just the handle of this test is left, so the deleted style has released its reference.
    EXPECT_EQ(instance->GetReferenceCount(), 1u);
}

TEST_F(AssetStyleTest, ExportsItsIdsAndTheValuesOfAnInstanceThatItHolds)
{
    const SampleAssetStyle* oak = Use(L"Oak");
    KQxXmlElement element;
    // The qualified name calls the version of Style itself, past any override. The export loads
    // nothing, so only the ids appear.
    EXPECT_EQ(oak->Style::SaveAttributes(element), 0);
    EXPECT_EQ(element.xml(), LR"(<Element VeltrinMaterialId="Wood-001" VeltrinLibraryId="SystemAppearances"/>)");

    // Called for its effect: it loads the instance whose values the next export contains.
    InstanceOf(oak);
    oak->Style::SaveAttributes(element);
    EXPECT_EQ(element[L"LocalUIName"].str(), L"Oak");
    EXPECT_EQ((*element.find(L"generic_glossiness"))[L"Value"].as_double(), kOakGlossiness);
}

TEST_F(AssetStyleTest, DumpsEachFlagByName)
{
    Probe* oak = AddProbe();
    const auto dumped = [&](std::wstring_view label) {
        DMeDumpAttrs attributes;
        oak->Dump_Attributes(attributes);
        return attributes.ValuesOf(label);
    };
    EXPECT_THAT(dumped(L"VeltrinMatId"), ElementsAre(L"Wood-001"));
    EXPECT_THAT(dumped(L"Styleflags"), ElementsAre(L"Blank"));
    // 0x1F sets the five lowest bits, one for each name expected below. Blank appears when none is
    // set.
    oak->SetFlag(0x1F);
    EXPECT_THAT(dumped(L"Styleflags"), ElementsAre(L"AtrributeDirty", L"CustomizedBeforeR17", L"SerializeRequired",
                                                   L"UpdatedBeforeR18", L"EmbedExternalResource"));
}

TEST_F(AssetStyleTest, ReadsItsStoredFieldsInOrder)
{
    EXPECT_EQ(_GetMeta<Style>()->GetFlags(), 0x8F18u);

    constexpr HNxGUID kGuid("01234567-89AB-CDEF-0123-456789ABCDEF");
    Use(L"Oak");
    Reopen(m_document, StoredAs().Version<Style>(0, [&](DMeStream& stream, const Style&) {
        // The values all differ, so two fields read in the wrong order would show. The category is
        // not among them and is still Wood afterwards.
        stream.Write(std::wstring(L"Label"), std::wstring(L"Asset"), std::wstring(L"Library"), uint32_t{10}, kGuid);
    }));
    const Style* oak = Find(L"Oak");
    EXPECT_EQ(oak->GetReferenceLabel(), L"Label");
    EXPECT_EQ(oak->GetVeltrinMaterialId(), L"Asset");
    EXPECT_EQ(oak->GetVeltrinLibraryId(), L"Library");
    EXPECT_EQ(oak->GetFlags(), 10u);
    EXPECT_EQ(oak->GetVeltrinAssetGUID(), kGuid);
    EXPECT_EQ(oak->GetCategory(), L"Wood");
}

} // namespace
