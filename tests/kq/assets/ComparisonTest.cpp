/*
 * Compares two versions of an asset and checks the pair of data sets that comes out, one for each
 * version, holding only what differs. The fixture keeps a steel material and a clone of it; a test
 * edits the clone, calls Compare and looks into both sets. Connected assets get records of
 * different types, and the flags of a comparison choose between them. Restoring a set onto an
 * asset is expected to turn it into that set's version.
 */
#include "kq/assets/KQxAssetPropDataSet.h"
#include "kq/assets/KQxConnectAssetData.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/AssetDocumentTest.h"

namespace
{

using Util = KQxVeltrinUtil;

constexpr wchar_t kAspects[] = L"physmat_aspects";
constexpr wchar_t kAppearance[] = L"materialappearance";
constexpr wchar_t kStructural[] = L"Structural";

// The switches of a comparison, all off by default, so that a test names just those it turns on.
// Appearances have their own pair; the other pair is for the remaining connected assets, such as
// the structural one.
struct Flags
{
    bool independentAppearance = false;
    bool independentOthers = false;
    bool replaceAppearance = false;
    bool replaceOthers = false;
};

class ComparisonTest : public AssetDocumentTest
{
protected:
    bool Compare(const KQxVeltrinAssetPtr& first, const KQxVeltrinAssetPtr& second, const Flags& flags = {})
    {
        return Util::GetAssetPropDataSet(first, second, m_firstSet, m_secondSet, &Styles(), flags.independentAppearance,
                                         flags.independentOthers, flags.replaceAppearance, flags.replaceOthers);
    }

    // Needs an earlier Compare, since the sets are null until a comparison has made them.
    bool FoundNothing() const { return m_firstSet->empty() && m_secondSet->empty(); }

    // Gives null both when there is no record for the aspect and when the record has another type,
    // so a check for null alone doesn't tell the two apart.
    template <class Record>
    static std::shared_ptr<Record> AspectRecord(const std::shared_ptr<KQxAssetPropDataSet>& set, const wchar_t* type)
    {
        return std::dynamic_pointer_cast<Record>(set->GetConnectAssetData(kAspects, type));
    }

    // Gives the aspect connected to the clone, so that an edit through the result makes the two
    // materials differ.
    KQxVeltrinAssetPtr EditedAspect(const wchar_t* type) const
    {
        return Util::GetConnectedAsset(m_edited, kAspects, type);
    }

    const KQxVeltrinAssetPtr m_steel = NewMaterial(L"MaterialMrv_001");
    // Cloned from the member above, which therefore has to be declared first.
    const KQxVeltrinAssetPtr m_edited = m_steel.Clone();
    std::shared_ptr<KQxAssetPropDataSet> m_firstSet;
    std::shared_ptr<KQxAssetPropDataSet> m_secondSet;
};

TEST_F(ComparisonTest, ComparesOnlyVersionsOfOneAsset)
{
    EXPECT_TRUE(Compare(m_steel, m_edited));
    EXPECT_TRUE(FoundNothing());
    EXPECT_EQ(m_steel, m_edited);

    // Has the same id as the steel but comes from another library, so the id alone mustn't make
    // two assets versions of each other.
    const auto namesake = MakeLibrary(L"Other", L"<Asset id='MaterialMrv_001' schema='PhysMatSchema' name='Iron'/>");
    for (const KQxVeltrinAssetPtr& other : {KQxVeltrinAssetPtr(), NewMaterial(L"MaterialMrv_002"),
                                            Library(namesake).InstantiateAsset(L"MaterialMrv_001")})
    {
        // Leaves something behind in the set, so that the check below shows that a refused
        // comparison doesn't keep earlier results.
        m_firstSet->SetAssetName(L"Stale");
        EXPECT_FALSE(Compare(m_steel, other));
        EXPECT_TRUE(FoundNothing());
    }
    // Without a styles manager there is no comparison, even for a valid pair.
    EXPECT_FALSE(
        Util::GetAssetPropDataSet(m_steel, m_edited, m_firstSet, m_secondSet, nullptr, false, false, false, false));
}

TEST_F(ComparisonTest, RecordsOnlyWhatDiffersAndTellsTheVersionsApart)
{
    // Read before the comparison, which is expected to leave the first version's GUID alone and to
    // have the second one end up with a different GUID.
    const std::wstring guid = m_steel->GetGuid();
    Util::SetAssetInstanceThumbnail(m_edited, L"Steel.png");
    ASSERT_TRUE(Compare(m_steel, m_edited));
    EXPECT_EQ(m_secondSet->GetThumbnail(), L"Steel.png");
    // Just the thumbnail was changed, so name, library id and description must all be empty;
    // joining them checks the three at once.
    EXPECT_EQ(m_secondSet->GetAssetName() + m_secondSet->GeAssetLibID() + m_secondSet->GetDescrip(), L"");
    EXPECT_TRUE(m_secondSet->SaveToXML(nullptr).empty());
    EXPECT_EQ(m_firstSet->GetAssetGUID(), guid);
    EXPECT_EQ(m_steel->GetGuid(), guid);
    EXPECT_NE(m_edited->GetGuid(), guid);

    const std::wstring editedGuid = m_edited->GetGuid();
    m_edited->SetUIName(L"Iron");
    Compare(m_steel, m_edited);
    // A second comparison must keep the GUID that tells the edited version apart, and not hand out
    // a new one.
    EXPECT_EQ(m_secondSet->GetAssetGUID(), editedGuid);
    EXPECT_EQ(m_firstSet->GeAssetLibID(), kHostMaterialsId);
}

TEST_F(ComparisonTest, EachSnapshotTurnsTheOtherVersionIntoItsOwn)
{
    // Gives all six texts of an asset the same plain value, so that the two versions differ in
    // each of them.
    const auto plain = [](const KQxVeltrinAssetPtr& oak, const std::wstring& text) {
        // Restored texts read the same in every locale.
        oak->SetUIName(text);
        Util::SetAssetInstanceDescrip(oak, text);
        Util::SetAssetInstanceKeywords(oak, text);
        Util::SetAssetInstanceCategories(oak, text);
        Util::SetAssetInstanceThumbnail(oak, text);
        Util::SetAssetInstanceThumbnailType(oak, text);
        return oak;
    };
    const KQxVeltrinAssetPtr before = plain(NewAppearance(L"Wood-001"), L"Before");
    const KQxVeltrinAssetPtr after = plain(NewAppearance(L"Wood-001"), L"After");
    // The versions also differ in a value, in a connection that only the first has and in one that
    // only the second has. Restoring must therefore set, remove and add.
    Util::SetPropertyValue(after, L"generic_glossiness", 0.75);
    Util::RemoveConnectedAsset(after, L"generic_diffuse", L"texture");
    Util::SetConnectedAsset(after, L"generic_bump", NewAppearance(L"Noise"));
    ASSERT_TRUE(Compare(before, after));

    // Works on a clone, so that both originals stay available for comparison. The second set leads
    // from before to after, and the first set leads back.
    const KQxVeltrinAssetPtr work = before.Clone();
    m_secondSet->RestoreData(work);
    EXPECT_TRUE(Util::CompareVeltrinAssets(work, after));
    EXPECT_EQ(work, after);
    m_firstSet->RestoreData(work);
    EXPECT_TRUE(Util::CompareVeltrinAssets(work, before));
    EXPECT_EQ(work, before);
}

TEST_F(ComparisonTest, EachSideRecordsAllOfItsOwnItems)
{
    const KQxVeltrinAssetPtr one = EditedAspect(kStructural);
    const KQxVeltrinAssetPtr three = one.Clone();
    // Three values against a single one: each side lists its own values, which gives 3 items in
    // the first set and 1 in the second.
    Util::SetPropertyValues(three, L"structural_Young_modulus", std::vector<double>{210, 200, 190});
    Compare(three, one);
    EXPECT_EQ(m_firstSet->SaveToXML(nullptr).size(), 3u);
    EXPECT_EQ(m_secondSet->SaveToXML(nullptr).size(), 1u);
}

TEST_F(ComparisonTest, TheFlagsChooseTheRecordOfAChangedStructuralAsset)
{
    Util::SetPropertyValue(EditedAspect(kStructural), L"structural_density", 7000.0);
    // With no flag set, the record carries the changed asset itself. The appearance wasn't touched
    // and gets no record.
    Compare(m_steel, m_edited);
    EXPECT_TRUE(Util::CompareVeltrinAssets(AspectRecord<KQxConAssetPropData>(m_secondSet, kStructural)->Instance(),
                                           EditedAspect(kStructural)));
    EXPECT_FALSE(m_secondSet->GetConnectAssetData(kAspects, kAppearance));

    Compare(m_steel, m_edited, {.replaceOthers = true});
    EXPECT_TRUE(AspectRecord<KQxPhysicalReplacePropData>(m_secondSet, kStructural));
    // When both flags are on, independence wins over replacement for the second version. The first
    // set still gets an ordinary record.
    Compare(m_steel, m_edited, {.independentOthers = true, .replaceOthers = true});
    EXPECT_TRUE(AspectRecord<KQxIndependentAssetPropData>(m_secondSet, kStructural));
    EXPECT_FALSE(AspectRecord<KQxConAssetPropData>(m_firstSet, kStructural)->empty());
}

TEST_F(ComparisonTest, AnEditedAppearanceNestsButAnotherOneGoesUnnoticed)
{
    EditedAspect(kAppearance)->SetUIName(L"Dull Steel");
    Compare(m_steel, m_edited);
    // An edited appearance is recorded as a data set of its own inside the material's set, with
    // the old name on one side and the new name on the other.
    EXPECT_EQ(AspectRecord<KQxConAssetPropDataSet>(m_firstSet, kAppearance)->DataSet()->GetAssetName(),
              L"Polished Steel");
    EXPECT_EQ(AspectRecord<KQxConAssetPropDataSet>(m_secondSet, kAppearance)->DataSet()->GetAssetName(), L"Dull Steel");
    EXPECT_FALSE(m_firstSet->GetConnectAssetData(kAspects, kStructural));

    // With no flags, swapping the appearance for a different asset counts as no difference, and
    // neither does its absence from the first version.
    Util::SetConnectedAsset(m_edited, kAspects, NewAppearance(L"Wood-001"));
    EXPECT_TRUE(Compare(m_steel, m_edited));
    EXPECT_TRUE(FoundNothing());
    Util::RemoveConnectedAsset(m_steel, kAspects, kAppearance);
    EXPECT_TRUE(Compare(m_steel, m_edited));
    EXPECT_TRUE(FoundNothing());
}

TEST_F(ComparisonTest, IndependentAppearancesAreRecordedEvenWhenEqual)
{
    // The two materials are equal here, so the record comes from the flag and not from a
    // difference.
    Compare(m_steel, m_edited, {.independentAppearance = true});
    for (const auto& set : {m_firstSet, m_secondSet})
        EXPECT_EQ(AspectRecord<KQxIndependentAssetPropData>(set, kAppearance)->Instance(), EditedAspect(kAppearance));
}

TEST_F(ComparisonTest, AReplacedAppearanceIsRecordedByItsStyle)
{
    // Compares anew at each call and gives the style reference recorded for the second version.
    // "no record" keeps a missing record apart from one whose reference is empty.
    const auto secondReference = [this] {
        Compare(m_steel, m_edited, {.independentAppearance = true, .replaceAppearance = true});
        const auto record = AspectRecord<KQxConAssetReplaceData>(m_secondSet, kAppearance);
        return record ? record->GetStyleRef() : L"no record";
    };
    // The appearance is renamed first, so the Oak style can't have been found by the asset's name.
    Util::SetConnectedAsset(m_edited, kAspects, Util::RenameAssetInstance(NewAppearance(L"Wood-001"), L"Parquet"));
    EXPECT_EQ(secondReference(), FWxStyle::GetStyleReference(LibraryStyles("Colors").FindOwnStyle(L"Oak")));
    EXPECT_NE(AspectRecord<KQxConAssetReplaceData>(m_firstSet, kAppearance)->GetStyleRef().find(L"Polished Steel"),
              std::wstring::npos);

    // Once the document has its own Oak style, the reference must name that one and no longer the
    // library's.
    const FWxStyle& oak = *Use(L"Oak");
    EXPECT_EQ(secondReference(), FWxStyle::GetStyleReference(&oak));

    // No style is found for this appearance, so there is no replacement record. A removed
    // appearance, in contrast, is recorded with an empty reference.
    Util::SetConnectedAsset(m_edited, kAspects, NewAppearance(L"Ceramic"));
    EXPECT_EQ(secondReference(), L"no record");
    Util::RemoveConnectedAsset(m_edited, kAspects, kAppearance);
    EXPECT_EQ(secondReference(), L"");
}

} // namespace
