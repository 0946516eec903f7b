/*
 * Covers snapshots of asset properties: taking them from an asset, writing them to XML, loading
 * them and restoring them into another asset or a style's instance. A snapshot holds single
 * property values, a few descriptive texts, and records about connected assets, which may in turn
 * hold nested snapshots. The fixture's helpers give the usual route: SnapshotOf or Load builds a
 * snapshot, ThroughFile sends it through a file, and RestoreData applies it to a fresh asset for
 * comparison. Other tests feed in damaged or overly deep markup, to fix what is skipped and what
 * is still used.
 */
#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxAssetPropData.h"
#include "kq/assets/KQxAssetPropDataSet.h"
#include "kq/assets/KQxConnectAssetData.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/KQxStyleRef.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/AssetDocumentTest.h"
#include "tests/support/Xml.h"

namespace
{

using Util = KQxVeltrinUtil;
using Doubles = std::vector<double>;

constexpr wchar_t kAspects[] = L"physmat_aspects";
constexpr wchar_t kAppearance[] = L"materialappearance";
constexpr wchar_t kStructural[] = L"Structural";
constexpr wchar_t kModulus[] = L"structural_Young_modulus";

class SnapshotTest : public AssetDocumentTest
{
protected:
    // A name that the asset does not have leaves no record behind, so a list may contain unknown
    // names.
    static KQxAssetPropDataSet SnapshotOf(const KQxVeltrinAssetPtr& asset, std::initializer_list<const wchar_t*> names)
    {
        KQxAssetPropDataSet snapshot;
        for (const wchar_t* name : names)
            snapshot.AddPropertyData(KQxAssetPropData::CreatePropertyData(asset, name, 0));
        return snapshot;
    }

    KQxAssetPropDataSet Load(const std::wstring& children)
    {
        KQxXmlElement element = Xml(L"<KQxPropertyDataSet>" + children + L"</KQxPropertyDataSet>");
        KQxAssetPropDataSet snapshot;
        snapshot.LoadFromXML(element, &Styles());
        return snapshot;
    }

    // Saving and loading use different style arguments: a single collection of the document for
    // writing, and the styles manager for reading.
    KQxAssetPropDataSet ThroughFile(const KQxAssetPropDataSet& snapshot)
    {
        snapshot.SaveToXML(&DocumentStyles(kMaterials)).save(m_folder.Path(L"Snapshot.xml"));
        KQxXmlElement element = LoadXml(m_folder.Path(L"Snapshot.xml"));
        KQxAssetPropDataSet loaded;
        loaded.LoadFromXML(element, &Styles());
        return loaded;
    }

    static KQxVeltrinAssetPtr NewSteelData()
    {
        // The structural values sit on an asset connected to the material, not on the material
        // itself, so the tests of the modulus need this inner asset.
        return Util::GetConnectedAsset(NewMaterial(L"MaterialMrv_001"), kAspects, kStructural);
    }

    /// A metal in which an item of every kind differs from the library's.
    static KQxVeltrinAssetPtr NewEditedMetal()
    {
        const KQxVeltrinAssetPtr metal = NewAppearance(L"Metal-001");
        Util::SetPropertyValue(metal, L"metal_color", PLxColor{0.5f, 1.0f, 0.25f, 1.0f});
        Util::SetPropertyValue(metal, L"metal_color_by_object", true);
        Util::SetPropertyValue(metal, L"metal_finish", 2);
        Util::SetPropertyValue(metal, L"metal_glossiness", 0.123456789);
        Util::SetPropertyValue(metal, L"localname", L"a<b\n");
        FindAssetValue<assets::IBinaryValue>(metal, L"common_swatch")->Set(0, {1, 2, 3});
        // A reference has no value to store. Its enabled connections are what the snapshot records
        // for it.
        FindAssetProperty(metal, L"metal_bump_map")->SetConnectionsEnabled(true);
        return metal;
    }

    static KQxAssetPropDataSet SnapshotOfEditedMetal()
    {
        // The names are deliberately out of alphabetical order and include an unknown one, so that
        // the saved form can show both sorting and omission.
        return SnapshotOf(NewEditedMetal(), {L"metal_glossiness", L"metal_color", L"metal_color_by_object", L"missing",
                                             L"metal_finish", L"localname", L"common_swatch", L"metal_bump_map"});
    }
};

TEST_F(SnapshotTest, WritesTheStoredFormInTheOrderOfTheNames)
{
    KQxAssetPropDataSet snapshot = SnapshotOfEditedMetal();
    snapshot.SetAssetName(L"Tin");
    snapshot.SetAssetLibID(L"Shop");
    // The thumbnail is set but has no counterpart in the expected markup, so it does not survive
    // saving.
    snapshot.SetThumbnail(L"Tin.png");
    snapshot.AddConnectAssetData(std::make_shared<KQxConAssetPropData>(L"metal_color", L"texture", nullptr));

    const auto record = [](const std::wstring& kind, const std::wstring& name, const std::wstring& rest) {
        return L"<Element PropertyDataType='" + kind + L"' Identifier='" + name + L"' Dimension='0' Unit='0' " + rest +
               L"/>";
    };
    // Records come out sorted by identifier, whatever the order in which they were added. A color
    // is written with its third component second: {0.5, 1, 0.25, 1} becomes 0.5:0.25:1:1: with a
    // closing colon. Code that reads or writes this form must keep that order, or colors in
    // existing files would change.
    KQxXmlElement expected =
        Xml(L"<KQxPropertyDataSet AssetName='Tin' AssetGUID='' AssetCategories='' AssetKeywords='' "
            L"AssetDescrip='' AssetLibID='Shop'>" +
            record(L"BinaryData", L"common_swatch", L"ConEnabled='0' BinaryDataSize='3' PropertyData='AQID'") +
            record(L"StringData", L"localname", L"ConEnabled='0' PropertyData='a&lt;b&#10;'") +
            record(L"RefData", L"metal_bump_map", L"ConEnabled='1'") +
            record(L"ColorData", L"metal_color", L"ConEnabled='0' PropertyData='0.5:0.25:1:1:'") +
            record(L"BoolData", L"metal_color_by_object", L"ConEnabled='0' PropertyData='1'") +
            record(L"IntData", L"metal_finish", L"ConEnabled='0' PropertyData='2'") +
            record(L"DoubleData", L"metal_glossiness", L"ConEnabled='0' PropertyData='0.123456789'") +
            L"<ConAssetData><Element PropertyIdentifier='metal_color' AssetType='texture' "
            L"SubType='ConAssetPropData' PropertyData=''/></ConAssetData></KQxPropertyDataSet>");
    EXPECT_EQ(snapshot.SaveToXML(&DocumentStyles(kMaterials)).xml(), expected.xml());
    // Without a style collection the record of a connected asset shrinks to a bare element, while
    // saving itself still succeeds.
    EXPECT_TRUE(
        snapshot.SaveToXML(nullptr).xml().ends_with(L"<ConAssetData><Element/></ConAssetData></KQxPropertyDataSet>"));
}

TEST_F(SnapshotTest, EveryKindOfItemComesBackFromAFile)
{
    const KQxVeltrinAssetPtr metal = NewAppearance(L"Metal-001");
    // The metal starts out as the library has it, so it can only equal the edited one if each
    // changed item made the trip.
    ThroughFile(SnapshotOfEditedMetal()).RestoreData(metal);
    EXPECT_TRUE(Util::CompareVeltrinAssets(metal, NewEditedMetal()));
}

TEST_F(SnapshotTest, RestoresUnitsAndOnlyGrowsAnArrayByItsNextItem)
{
    const auto item = [](const wchar_t* name, const std::wstring& index, const std::wstring& value) {
        return L"<E PropertyDataType='DoubleData' Unit='12' Identifier='" + std::wstring(name) + L"' Dimension='" +
               index + L"' PropertyData='" + value + L"'/>";
    };
    const KQxVeltrinAssetPtr data = NewSteelData();
    // The item for index 2 comes first in the markup and still lands in third place, so the order
    // of the markup does not decide. Of the two items for index 0, the later one, 10, remains. The
    // -1 for index 3 is not stored, and neither is the value for 4294967295, the largest 32-bit
    // number, which is far beyond the next free index and becomes 0 if one is added in 32 bits.
    Load(item(kModulus, L"2", L"30") + item(kModulus, L"0", L"5") + item(kModulus, L"0", L"10") +
         item(kModulus, L"1", L"20") + item(kModulus, L"3", L"-1") + item(kModulus, L"4294967295", L"40") +
         item(L"structural_density", L"1", L"1") + item(L"missing", L"0", L"1"))
        .RestoreData(data);

    Doubles values;
    Util::GetPropertyValues(data, kModulus, values);
    EXPECT_EQ(values, (Doubles{10, 20, 30}));
    EXPECT_EQ(FindAssetProperty(data, kModulus)->GetValue().GetUnits(), zfl::IDesignPropertyUnits::teType::kMegapascal);
    Util::GetPropertyValues(data, L"structural_density", values);
    // Density takes a single value, so the item for index 1 must not extend it, and the original
    // 7850 stays.
    EXPECT_EQ(values, Doubles{7850});
}

TEST_F(SnapshotTest, ReadsWhatItCanOfDamagedItems)
{
    const KQxVeltrinAssetPtr metal = NewAppearance(L"Metal-001");
    // The kind is matched by exact case, so the misspelled first item is dropped and glossiness
    // stays at 0.9. An integer property takes nothing from a text item either. The incomplete
    // color is used as far as it goes: 0.5 and 0.25 fill the first and third components, and the
    // rest become 0. The swatch gets the three bytes that are present, so the stated size of
    // 4000000000 must not decide how much is stored or allocated.
    Load(L"<E PropertyDataType='doubledata' Identifier='metal_glossiness' PropertyData='0.1'/>"
         L"<E PropertyDataType='StringData' Identifier='metal_finish' PropertyData='2'/>"
         L"<E PropertyDataType='ColorData' Identifier='metal_color' PropertyData='0.5:0.25'/>"
         L"<E PropertyDataType='BinaryData' Identifier='common_swatch' BinaryDataSize='4000000000' "
         L"PropertyData='AQID'/>")
        .RestoreData(metal);

    EXPECT_EQ(FindAssetValue<assets::IScalarValue>(metal, L"metal_glossiness")->Get(0), 0.9);
    EXPECT_EQ(FindAssetValue<assets::IIntegerValue>(metal, L"metal_finish")->Get(0), 0);
    EXPECT_EQ(FindAssetValue<assets::IColorValue>(metal, L"metal_color")->Get(0), (assets::Color{0.5, 0, 0.25, 0}));
    EXPECT_EQ(FindAssetValue<assets::IBinaryValue>(metal, L"common_swatch")->Get(0), (Bytes{1, 2, 3}));
}

TEST_F(SnapshotTest, OnlyKeywordsAndDescriptionAreRestoredWhenEmpty)
{
    KQxAssetPropDataSet original;
    // A library ID alone neither makes a snapshot count as filled nor reaches the asset, which
    // keeps the ID of the library it came from.
    original.SetAssetLibID(L"Elsewhere");
    KQxAssetPropDataSet snapshot = original;
    EXPECT_TRUE(snapshot.empty());
    const KQxVeltrinAssetPtr oak = NewAppearance(L"Wood-001");
    snapshot.RestoreData(oak);
    EXPECT_TRUE(Util::CompareVeltrinAssets(oak, NewAppearance(L"Wood-001")));
    EXPECT_EQ(Util::GetAssetInstanceLibId(oak), kSystemAppearancesId);

    // Setting an empty text differs from never setting one: the snapshot now counts as filled, and
    // restoring wipes the asset's own keywords and description.
    snapshot.SetKeywords(L"");
    snapshot.SetDescrip(L"");
    EXPECT_FALSE(snapshot.empty());
    snapshot.RestoreData(oak);
    EXPECT_EQ(Util::GetAssetInstanceKeywords(oak) + Util::GetAssetInstanceDescrip(oak), L"");
    // Assignment must also carry over that the two texts are unset. If it copied only the text,
    // the snapshot would go on wiping them.
    snapshot = original;
    EXPECT_TRUE(snapshot.empty());
}

TEST_F(SnapshotTest, LoadingReplacesTheRecordsButNeverClearsKeywords)
{
    KQxAssetPropDataSet snapshot = SnapshotOfEditedMetal();
    snapshot.SetAssetName(L"Tin");
    snapshot.SetKeywords(L",soft");
    const KQxXmlElement blank = KQxAssetPropDataSet().SaveToXML(nullptr);

    // Neither a missing styles manager nor a foreign root element may touch the snapshot: the load
    // is abandoned before anything is cleared.
    snapshot.LoadFromXML(blank, nullptr);
    snapshot.LoadFromXML(KQxXmlElement(L"Other"), &Styles());
    EXPECT_EQ(snapshot.GetAssetName(), L"Tin");

    // A valid but blank element resets the name and drops the records, yet the keywords remain.
    // Code that reuses a snapshot for a second load therefore still has the old ones.
    snapshot.LoadFromXML(blank, &Styles());
    EXPECT_EQ(snapshot.GetAssetName(), L"");
    EXPECT_EQ(snapshot.GetKeywords(), L",soft");
    EXPECT_TRUE(snapshot.SaveToXML(nullptr).empty());
}

TEST_F(SnapshotTest, RestoresIntoTheInstanceOfAStyle)
{
    FWxVeltrinStyleBase& steel = *Use(L"Mild Steel", kMaterials);
    const KQxVeltrinAssetPtr asset = steel.GetEditVeltrinAssetInstance(true);
    KQxAssetPropDataSet snapshot;
    snapshot.SetDescrip(L"Rolled");
    // A record with a null asset stands for a disconnection: restoring it removes the connected
    // structural asset.
    const KQxConAssetPropData disconnect(kAspects, kStructural, nullptr);

    // The empty reference has to come first. It must change nothing, which could no longer be seen
    // once the second pass has altered the steel.
    for (const auto& style : {KQxStyleRef<FWxVeltrinStyleBase>(), KQxStyleRef<FWxVeltrinStyleBase>(&steel)})
    {
        snapshot.RestoreData(style);
        disconnect.RestoreData(style);
        EXPECT_EQ(Util::GetAssetInstanceDescrip(asset) == L"Rolled", style.HasTarget());
        EXPECT_EQ(disconnect.GetConAssetInstance(asset).IsNull(), style.HasTarget());
    }
}

// Finds the record for a property, checks its concrete type, and compares the held asset with the
// given one. Equal content at a different address proves that the record keeps a copy of its own,
// so later edits to the source do not reach the snapshot.
template <class Record>
void ExpectRecord(const KQxAssetPropDataSet& snapshot, const wchar_t* property, const KQxVeltrinAssetPtr& asset)
{
    const auto record = std::dynamic_pointer_cast<Record>(snapshot.GetConnectAssetData(property, L"texture"));
    ASSERT_TRUE(record) << property;
    EXPECT_TRUE(Util::CompareVeltrinAssets(record->Instance(), asset));
    EXPECT_NE(record->Instance().GetTarget(), asset.GetTarget());
}

TEST_F(SnapshotTest, HeldAssetsComeBackFromAFileAndAreConnected)
{
    const KQxVeltrinAssetPtr checker = NewAppearance(L"Checker");
    KQxAssetPropDataSet snapshot;
    snapshot.AddConnectAssetData(std::make_shared<KQxConAssetPropData>(L"generic_bump", L"texture", checker));
    snapshot.AddConnectAssetData(std::make_shared<KQxIndependentAssetPropData>(L"other", L"texture", checker));
    snapshot.AddConnectAssetData(std::make_shared<KQxPhysicalReplacePropData>(L"third", L"texture", checker));
    // Unlike the three records above, this one holds no asset, and so removes whatever is
    // connected to the diffuse color on restoring.
    snapshot.AddConnectAssetData(std::make_shared<KQxConAssetPropData>(L"generic_diffuse", L"texture", nullptr));
    ExpectRecord<KQxConAssetPropData>(snapshot, L"generic_bump", checker);

    const KQxAssetPropDataSet loaded = ThroughFile(snapshot);
    ExpectRecord<KQxConAssetPropData>(loaded, L"generic_bump", checker);
    ExpectRecord<KQxIndependentAssetPropData>(loaded, L"other", checker);
    ExpectRecord<KQxPhysicalReplacePropData>(loaded, L"third", checker);

    const KQxVeltrinAssetPtr oak = NewAppearance(L"Wood-001");
    loaded.RestoreData(oak);
    EXPECT_EQ(Util::GetConnectedAsset(oak, L"generic_bump", L"texture"), checker);
    EXPECT_TRUE(Util::GetConnectedAssets(oak, L"generic_diffuse").empty());
}

TEST_F(SnapshotTest, ADamagedAssetIsNotTakenForADisconnection)
{
    // An empty PropertyData is how a null asset is saved, and restoring that disconnects the
    // texture. Data that cannot be read must therefore drop the whole record. Treated as null, it
    // would silently remove a texture. The last text has the right outline, but its content is no
    // asset.
    for (const std::wstring text : {L"no colon", L"id:", L"id:AQID"})
    {
        EXPECT_TRUE(Load(L"<ConAssetData><E PropertyIdentifier='generic_diffuse' AssetType='texture' "
                         L"SubType='ConAssetPropData' PropertyData='" +
                         text + L"'/><E SubType='Unknown'/></ConAssetData>")
                        .empty());
    }
}

TEST_F(SnapshotTest, ARecordThatCannotBeWrittenIsLeftOut)
{
    // Stands in for a record whose saving fails. No empty element may remain in its place.
    struct Unwritable : KQxConAssetPropData
    {
        bool SaveToXML(KQxXmlElement&, FWxStylesCollection*) const override { return false; }
    };
    KQxAssetPropDataSet snapshot;
    snapshot.AddConnectAssetData(std::make_shared<Unwritable>());
    EXPECT_TRUE(snapshot.SaveToXML(&DocumentStyles(kMaterials)).empty());
}

TEST_F(SnapshotTest, NestedSnapshotsTravelButAreNotRestored)
{
    const auto nested = std::make_shared<KQxAssetPropDataSet>();
    nested->SetAssetName(L"Renamed");
    const KQxVeltrinAssetPtr steel = NewMaterial(L"MaterialMrv_001");
    const auto replace =
        std::make_shared<KQxConAssetReplaceData>(kAspects, kAppearance, NewAppearance(L"Glass-001"), &Styles(), nested);
    KQxAssetPropDataSet snapshot;
    snapshot.AddConnectAssetData(replace);
    // The same nested snapshot is shared by two records, and a third record has none. That
    // difference must survive the file: the hollow record still reports itself empty afterwards.
    snapshot.AddConnectAssetData(std::make_shared<KQxConAssetPropDataSet>(kAspects, kStructural, nested));
    snapshot.AddConnectAssetData(std::make_shared<KQxConAssetPropDataSet>(L"hollow", kStructural, nullptr));

    const KQxAssetPropDataSet loaded = ThroughFile(snapshot);
    const auto& loadedReplace =
        dynamic_cast<KQxConAssetReplaceData&>(*loaded.GetConnectAssetData(kAspects, kAppearance));
    EXPECT_EQ(loadedReplace.GetStyleRef(), replace->GetStyleRef());
    EXPECT_EQ(loadedReplace.StylesManager().GetTarget(), &Styles());
    EXPECT_EQ(loadedReplace.DataSet()->GetAssetName(), L"Renamed");
    EXPECT_FALSE(loaded.GetConnectAssetData(kAspects, kStructural)->empty());
    EXPECT_TRUE(loaded.GetConnectAssetData(L"hollow", kStructural)->empty());

    // The replacement and the nested data come back from the file intact, but RestoreData does not
    // apply them, so the steel still equals a fresh one.
    loaded.RestoreData(steel);
    EXPECT_TRUE(Util::CompareVeltrinAssets(steel, NewMaterial(L"MaterialMrv_001")));
}

TEST_F(SnapshotTest, RecordsNestedTooDeeplyAreSkipped)
{
    std::wstring markup;
    // Each pass wraps the markup so far in one more record, which makes the nesting three times as
    // deep as allowed.
    for (size_t level = 0; level < 3 * KQxConnectAssetData::kMaxNesting; ++level)
    {
        markup = L"<ConAssetData><E SubType='ConAssetPropDataSet'><KQxPropertyDataSet>" + markup +
                 L"</KQxPropertyDataSet></E></ConAssetData>";
    }
    const KQxAssetPropDataSet top = Load(markup);
    size_t levels = 0;
    // Walks inwards one record at a time until a snapshot has none. Loading keeps exactly
    // kMaxNesting levels and discards what lies deeper, which bounds the recursion without
    // rejecting the outer levels.
    for (auto record = top.GetConnectAssetData(L"", L""); record; ++levels)
        record = dynamic_cast<KQxConAssetPropDataSet&>(*record).DataSet()->GetConnectAssetData(L"", L"");
    EXPECT_EQ(levels, KQxConnectAssetData::kMaxNesting);
}

TEST_F(SnapshotTest, AReplacementNamesTheDocumentsStyleElseTheLibrarys)
{
    const auto referenceFor = [](const KQxVeltrinAssetPtr& asset, KQxLocalStylesManager* styles) {
        return KQxConAssetReplaceData(kAspects, kAppearance, asset, styles, nullptr).GetStyleRef();
    };
    const KQxVeltrinAssetPtr glass = NewAppearance(L"Glass-001");
    // The new name matches a style that the document does not use yet, so the reference falls back
    // to the library style of this asset, Clear Glass. Once Oak is in use below, the same asset
    // leads to the document's Oak instead: the name decides there, not the content.
    glass->SetUIName(L"Oak");
    EXPECT_EQ(referenceFor(glass, &Styles()),
              FWxStyle::GetStyleReference(LibraryStyles("Colors").FindOwnStyle(L"Clear Glass")));

    const FWxStyle& oak = *Use(L"Oak");
    EXPECT_EQ(referenceFor(glass, &Styles()), FWxStyle::GetStyleReference(&oak));
    // No reference can be formed without a styles manager, without an asset, or for an asset that
    // has no matching style in either place.
    EXPECT_EQ(referenceFor(glass, nullptr), L"");
    EXPECT_EQ(referenceFor(nullptr, &Styles()), L"");
    EXPECT_EQ(referenceFor(NewAppearance(L"Ceramic"), &Styles()), L"");
}

} // namespace
