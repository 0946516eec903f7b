/*
 * Stores documents in older forms, reopens them and checks what the upgrade does to their object
 * defaults styles. Migrate writes the style "D" as a given version and reads it back, and
 * RecordedUpgrades then yields the numbers of the upgrades that ran, in order. Other tests follow
 * the entries dropped on the way, with the layer uses they held, and the context that serves the
 * layer fix during loading.
 */
#include "host/styles/SampleObjectDefaults.h"
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"
#include "tests/kq/stylekinds/StyleKindsFixture.h"

using testing::ElementsAre;

namespace
{

using LayerFixContext = KQxFixLayerInObjectStyleAttributeMigratorContext;

// Upgrade numbers in the order they run. kFrom7 is built from this string, so this one has to be
// defined first.
const std::string kFrom15 = "13 9 11 8 7 6 5 4";
const std::string kFrom7 = "28 21 20 19 18 17 16 15 " + kFrom15;

class ObjectDefaultsMigrationTest : public StyleKindsTest
{
protected:
    /// The kind of an entry, and the collection of its object style; null for none.
    using EntryForm = std::pair<const char*, const char*>;

    /// Stores and reopens a new document with the style "D", whose entries are all on the layer "Thin".
    void Migrate(uint16_t version, const std::vector<EntryForm>& entries,
                 UFRxDocumentType type = UFRxDocumentType::kDrawing)
    {
        // The version only affects how the style is written, so it is set after the entries are in
        // place and before the reopening that triggers the upgrades. Tests look the style up again
        // afterwards, because the document has been read anew.
        StartDocument(type);
        Defaults* defaults = AddDefaults(L"D");
        Layer* layer = AddLayer(L"Thin");
        for (const auto& [kind, collection] : entries)
            AddEntry(*defaults, kind, layer,
                     collection ? AddToDocument(HNx::MakeWideString(kind), 1, collection) : nullptr);
        StoreDefaultsAs(version);
        ReopenAsStored();
    }
};

TEST_F(ObjectDefaultsMigrationTest, EachStoredVersionOfADrawingGetsItsUpgrades)
{
    // A key is the first version with its list, which holds up to the next key: for version 11,
    // upper_bound finds 12 and the step back gives the list of 10. Upgrade 11 runs for versions up
    // to 16 and upgrade 12 for 17 to 24, so no version gets both.
    const std::map<uint16_t, std::string> fromVersion = {{0, "27 26 25 23 22 " + kFrom7},
                                                         {4, "26 25 23 22 " + kFrom7},
                                                         {5, "23 22 " + kFrom7},
                                                         {6, "22 " + kFrom7},
                                                         {7, kFrom7},
                                                         {8, "21 20 19 18 17 16 15 " + kFrom15},
                                                         {9, "20 19 18 17 16 15 " + kFrom15},
                                                         {10, "16 15 " + kFrom15},
                                                         {12, "15 " + kFrom15},
                                                         {15, kFrom15},
                                                         {16, "9 11 8 7 6 5 4"},
                                                         {17, "8 7 6 5 4 12"},
                                                         {18, "7 6 5 4 12"},
                                                         {19, "6 5 4 12"},
                                                         {20, "5 4 12"},
                                                         {21, "4 12"},
                                                         {22, "12"},
                                                         {25, ""}};
    RecordedUpgrades upgrades;
    for (uint16_t version = 0; version <= 25; ++version)
    {
        Migrate(version, {{"Edge", nullptr}});
        EXPECT_EQ(upgrades.Take(), std::prev(fromVersion.upper_bound(version))->second) << version;
        EXPECT_NE(FindDefaults(L"D")->ObjectDefaultsEntry("Edge"), nullptr);
        // Use counts are recalculated for versions 0 and 1 alone.
        EXPECT_EQ(FindDefaults(L"D")->UseCountRecalculated(), version < 2);
    }
    Migrate(0, {}, UFRxDocumentType::kPart);
    EXPECT_EQ(upgrades.Take(), "");
}

TEST_F(ObjectDefaultsMigrationTest, OutdatedTableEntriesAreRepairedAfterTheRest)
{
    const EntryForm goodHoleTable{"HoleTable", "HoleTable"};
    const std::string from13 = "15 " + kFrom15;
    // Upgrades 25 and 28 come last when a table entry is outdated. From version 13, a HoleTable in
    // kDimension brings 25, but one without a style brings nothing. A RevisionTag without a style
    // brings 28, and 25 too if there is no HoleTable entry. Version 14 gets no such repair. At
    // version 5 a HoleTable in kDimension has 25 run twice, before 23 and at the end.
    const struct
    {
        uint16_t version;
        std::vector<EntryForm> entries;
        std::string upgrades;
    } cases[] = {
        {13, {goodHoleTable, {"RevisionTable", kDimension}, {"RevisionTag", kText}}, from13},
        {13, {{"HoleTable", kDimension}}, from13 + " 25"},
        {13, {{"HoleTable", nullptr}}, from13},
        {13, {{"RevisionTag", nullptr}}, from13 + " 25 28"},
        {13, {goodHoleTable, {"RevisionTable", kText}}, from13 + " 28"},
        {13, {goodHoleTable, {"RevisionTable", nullptr}, {"RevisionTag", kDimension}}, from13 + " 28"},
        {14, {{"HoleTable", kDimension}}, from13},
        {5, {goodHoleTable}, "23 22 " + kFrom7},
        {5, {{"HoleTable", nullptr}}, "25 23 22 " + kFrom7},
        {5, {{"HoleTable", kDimension}}, "25 23 22 " + kFrom7 + " 25"},
    };
    RecordedUpgrades upgrades;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        Migrate(cases[i].version, cases[i].entries);
        EXPECT_EQ(upgrades.Take(), cases[i].upgrades) << i;
    }
}

TEST_F(ObjectDefaultsMigrationTest, ObsoleteEntriesAreDroppedAndGiveBackTheirUses)
{
    using enum UFRxDocumentType;
    DMe::StaticInterfaceSet()->Remove<IFxObjectStyleSupportStatic>();
    // The two bend line kinds differ only in the case of one letter, yet they are separate kinds
    // with different fates below.
    const Kinds all = {"GenericTable", "SheetMetalBendCenterLineUp", "SheetMetalBendCenterlineUp", "RevisionTag"};
    const Kinds unretired = {all[1], all[2], all[3]};
    const Kinds general = {all[0], all[2]};
    // listed is what the style still holds, alive what is left in the segment. GenericTable goes
    // at version 0. A part or assembly of version 1 or 10 loses the first bend line kind and
    // RevisionTag, while a drawing keeps them. In API-only mode they leave the list but not the
    // segment: the version 10 part lists two entries and has four alive, which still hold four
    // uses of the layer.
    const struct
    {
        uint16_t version;
        UFRxDocumentType type;
        bool isApiOnly;
        Kinds listed;
        size_t alive;
    } cases[] = {{0, kDrawing, false, unretired, 3}, {0, kPart, true, unretired, 3}, {1, kPart, false, general, 2},
                 {10, kAssembly, false, general, 2}, {10, kPart, true, general, 4},  {10, kDrawing, false, all, 4},
                 {11, kPart, false, all, 4}};
    std::vector<EntryForm> entries;
    for (const std::string& kind : all)
        entries.emplace_back(kind.c_str(), nullptr);

    for (const auto& row : cases)
    {
        SCOPED_TRACE(&row - cases);
        const ScopedValue mode(HNx::Settings().apiOnly, row.isApiOnly);
        Migrate(row.version, entries, row.type);
        EXPECT_EQ(KindsIn(*FindDefaults(L"D")), row.listed);
        EXPECT_EQ(FindDefaults(L"D")->ObjectDefaultsEntry("GenericTable") != nullptr, row.version > 0);
        EXPECT_EQ(CountEntriesIn(m_document->PrimarySegment()), row.alive);
        EXPECT_EQ(FindLayer(L"Thin")->GetUseCount(), static_cast<int32_t>(row.alive));
    }
}

TEST_F(ObjectDefaultsMigrationTest, OnlyAnEarlyDrawingHandsItsStylesAndRecordsToTheHostsLayerFix)
{
    using Record = KQxOutgoingStyleReferencesFromSeg;
    using Sizes = std::pair<size_t, size_t>;

    Sizes sizes;
    struct Witness : SampleObjectDefaultsUpgrades
    {
        std::function<void(Defaults&)> look;
        void UpgradeObjectDefaults(Upgrade, Defaults& style) override { look(style); }
    } witness;
    // Every upgrade call overwrites sizes, so the check after reopening sees the state at the last
    // call.
    witness.look = [&](Defaults& style) {
        const LayerFixContext* context = LayerFixContext::Of(&style);
        sizes = {context->Sizeof_KQxObjectDefaultsStyle(), context->Sizeof_KQxOutgoingStyleReferencesFromSeg()};
    };

    for (const uint16_t version : {2, 3})
    {
        // The outdated entry has the witness called once more, when everything is restored.
        StartDocument(UFRxDocumentType::kDrawing);
        AddEntry(*AddDefaults(L"D"), "RevisionTag");
        Annotate(AddLayer(L"Thin"));
        StoreDefaultsAs(version);
        // The record is stored as version 0 beside a style of version 2 and as version 1 beside
        // version 3, with its map as the only content.
        m_stored.Version<Record>(version - 2, [](DMeStream& stream, const Record& record) {
            WriteMap(stream, const_cast<Record&>(record).GetMapRef());
        });
        ReopenAsStored();
        EXPECT_EQ(sizes, version == 2 ? Sizes(1, 1) : Sizes(0, 0));
    }

    EXPECT_EQ(LayerFixContext::GetLastSegment(&Manager()), m_document->ModelSegment());
    // Starting another document makes the context forget the last segment.
    StartDocument(UFRxDocumentType::kPart);
    EXPECT_EQ(LayerFixContext::GetLastSegment(&Manager()), nullptr);
}

TEST_F(ObjectDefaultsMigrationTest, TheLayerFixContextKeepsCountedAttributesAlive)
{
    DMeSegment* segment = m_document->ModelSegment();
    auto* attribute = new (segment) DMeCountedObj;
    DMeOwned<LayerFixContext> context(new (segment) LayerFixContext(segment));
    context->Add_SMxLayerPrimAttr(attribute);
    // attribute is a bare pointer and holds no count. Once the context is gone, held is the last
    // reference, so it must be taken before the reset.
    SmartPtr<DMeCountedObj> held = context->Get_SMxLayerPrimAttr(0);
    context.reset();
    EXPECT_TRUE(DMe::IsAlive(attribute));
    held = nullptr;
    EXPECT_FALSE(DMe::IsAlive(attribute));
}

} // namespace
