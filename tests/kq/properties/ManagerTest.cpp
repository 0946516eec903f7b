/*
 * Tests the tree of property managers: the root of a document or file, and the managers nested in
 * it under string ids. Numbers name components, `P` plus a number names the overrides of a
 * component, and `PWRAPP` names a wrapper around the root. Most tests change managers in memory,
 * save, and then look at the file through a second reader, since a nested manager has to agree in
 * both places. Others plant damaged lists, foreign sets or failing storage calls before reading,
 * to see what is kept and whether a later save is refused.
 */
#include "kq/properties/KQxPropertyEvent.h"
#include "platform/database/DMeBaseStream.h"
#include "platform/documents/UFRxFactory.h"
#include "platform/storage/StorageFaults.h"
#include "tests/kq/properties/PropertyFixture.h"

namespace
{

class PropertyManagerTest : public PropertyTest
{
protected:
    using Ids = std::vector<std::wstring>;

    static Ids IdsOf(const KQxPropertyManager& root)
    {
        Ids ids;
        root.GetVirtualComponentIDs(ids);
        return ids;
    }

    // Writes the list of components by hand: version, next unused id (9), count, then the ids. The
    // count is passed separately from `ids` so that a list can claim more entries than it holds.
    void PlantComponents(uint32_t version, uint32_t count, const Ids& ids) const
    {
        DMeBaseStream stream;
        for (const uint32_t number : {version, 9U, count})
            stream.Write(number);
        for (const std::wstring& id : ids)
            stream.Write(std::wstring_view(id));

        KQxPropertyFilenameSupport file(m_path, true);
        Bytes* stored = nullptr;
        ASSERT_EQ(file.GetPropertyStorage().GetVirtualComponentStreamForWrite(false, stored), S_OK);
        *stored = stream.TakeBytes();
        // Without the commit a reader opened afterwards would not be sure to see the planted
        // stream.
        ASSERT_EQ(file.GetPropertyStorage().ForceCommit(), S_OK);
    }
};

TEST_F(PropertyManagerTest, TheIdDecidesTheKindOfANestedManager)
{
    EXPECT_EQ(KQxPropertyManager::GetPathID(7), L"P7");
    EXPECT_EQ(KQxPropertyManager::GetPathID(L"1:2"), L"");
    // Each call hands out a new number, so the later calls give 1 and 2 although no component was
    // made with the earlier ones.
    EXPECT_EQ(Root().GetNextUnusedID(), L"0");
    EXPECT_EQ(Root().GetPropertyManager(L""), &Root());

    // One letter short of the wrapper's id, so it is taken as overrides of a component called
    // `WRAP`. Such a manager gives no nested managers of its own.
    KQxPropertyManager& almost = *Root().GetPropertyManager(L"PWRAP");
    EXPECT_TRUE(almost.IsVirtualComponentManager() && almost.IsOverridesManager());
    EXPECT_EQ(almost.GetPropertyManager(L"1"), nullptr);
    EXPECT_EQ(Root().GetNextUnusedID(), L"1");
    EXPECT_EQ(Root().GetNextUnusedID(), L"2");

    // There is no active wrapper until the document has levels of detail. Then it is `PWRAPP`, and
    // once a row is active the id gains the name of that row's GUID.
    EXPECT_EQ(Root().GetActiveWrapperManager(), nullptr);
    UFRxFactory& factory = m_document->Document().MakeLODDoc();
    EXPECT_EQ(Root().GetActiveWrapperManager()->GetID(), L"PWRAPP");
    factory.SetActiveFactoryRow(factory.AddRow());
    const KQxPropertyManager& wrapper = *Root().GetActiveWrapperManager();
    EXPECT_EQ(wrapper.GetID(), L"PWRAPP" + factory.GetActiveFactoryRow()->GetLODRep()->Guid().GetName());
    // Going from the root's title to its wrapped counterpart and back must end at the same object.
    EXPECT_EQ(Title().FindWrappedProperty()->FindRemoteProperty(), &Title());
}

TEST_F(PropertyManagerTest, AddingAndRemovingANestedManagerIsAnnounced)
{
    std::wstring events;
    // The handler runs before and after each event, so adding and then removing manager `1` writes
    // its id four times.
    const DMeSubscription subscription(
        &Root(), DMeNotifier::kBefore | DMeNotifier::kAfter, [&](DMeEvent& event, uint64_t) {
            if (event.Code() == static_cast<uint32_t>(ePropertyEvent::kNestedManager))
                events += static_cast<KQxPropertyEvent&>(event).PropertyManager()->GetID();
        });
    // This reference does not keep the manager alive. It must lose its target on removal and not
    // attach itself to the new manager that later gets the same id.
    const DMeRef<KQxPropertyManager> first = Root().GetPropertyManager(L"1");
    const GUID revision = Tracked(kPartRevisionId).RawDataClsid();
    EXPECT_FALSE(Root().RemovePropertyManager(L"1"));
    EXPECT_EQ(events, L"1111");
    EXPECT_EQ(TakeChangeTypes(), (std::vector{kManagerAdded, kManagerDeleted}));
    EXPECT_NE(Tracked(kPartRevisionId).RawDataClsid(), revision);
    EXPECT_EQ(Root().FindPropertyManager(L"1"), nullptr);

    EXPECT_TRUE(Root().GetPropertyManager(L"1") && !first.HasTarget());
    EXPECT_EQ(IdsOf(Root()), Ids{L"1"});
}

TEST_F(PropertyManagerTest, NestedManagersFallThroughAreSavedAndAreDeleted)
{
    Title().Value(L"Frame");
    AddText(L"Finish", L"raw");
    AddText(L"Label", L"=<Title>, <Finish>");

    KQxPropertyManager& component = *Root().GetPropertyManager(L"1");
    component.Property(kDesignTracking, kPartNumber)->Value(L"Paint");
    component.PropertySet(kUserDefined)->CreateCustomProperty(L"+c+Colour", Text(L"red"));
    KQxPropertyManager& overrides = *Root().GetPropertyManager(L"P1");
    // Drops the sets that overrides `P1` do not use, so a lookup there falls through to component
    // `1`. The check below expects the very same set object for the summary.
    overrides.RemoveUnusedPropertySets(false);
    // Neither name exists in `P1` itself: both references are resolved through the component,
    // giving `Paint red`.
    overrides.RawPropertySet(kUserDefined)->CreateCustomProperty(L"Note", Text(L"=<Part Number> <Colour>"));

    KQxPropertyManager& wrapper = *Root().GetPropertyManager(L"PWRAPP");
    wrapper.WrapCustomProperty(wrapper.Property(kUserDefined, L"Finish"))->Value(L"painted");
    wrapper.RawPropertySet(kUserDefined)->CreateCustomProperty(L"Own", Text(L"=<Title>, <Finish>"));
    KQxProperty& hiding = *wrapper.RawProperty(kSummary, kTitle);
    // The wrapper's own title starts out marked for deletion and does not hide the root's title
    // until the mark is cleared.
    hiding.ClearMarkedForDelete();
    hiding.Value(L"Simple frame");

    // Run before and after the reopening, so that the managers read from the file must behave like
    // those built in memory.
    const auto check = [&] {
        // A number finds the overrides `P1`, while the string `1` finds the component itself.
        const KQxPropertyManager& overriding = *Root().FindPropertyManager(1);
        EXPECT_EQ(overriding.RawPropertySet(kSummary), nullptr);
        EXPECT_EQ(overriding.PropertySet(kSummary), Root().FindPropertyManager(L"1")->PropertySet(kSummary));
        EXPECT_EQ(overriding.Property(kUserDefined, L"Note")->Value(), L"Paint red");
        const KQxPropertyManager& wrapping = *Root().FindPropertyManager(L"PWRAPP");
        // `Label` belongs to the root and is evaluated with the root's values; `Own` belongs to
        // the wrapper and sees the wrapper's title and finish.
        EXPECT_EQ(Listing(*wrapping.PropertySet(kUserDefined)),
                  L"Finish=painted;Label=Frame, raw;Own=Simple frame, painted;");
        // Where the wrapper has nothing of its own, it returns the root's property object and not
        // a copy.
        EXPECT_EQ(wrapping.Property(kDesignTracking, kCreationTime), &Tracked(kCreationTime));
    };
    check();
    Reopen(m_document);
    check();
    EXPECT_EQ(m_document->Database().Changes(), 0U);

    const std::wstring path = m_document->Document().FilePath();
    EXPECT_EQ(Stored(path, kDesignTracking, kPartNumber, L"1"), L"Paint");
    Root().RemovePropertyManager(L"1");
    Reopen(m_document);
    // Removing the component deletes its stored sets but leaves the overrides `P1` standing.
    EXPECT_EQ(IdsOf(Root()), (Ids{L"P1", L"PWRAPP"}));
    EXPECT_EQ(Stored(path, kDesignTracking, kPartNumber, L"1"), L"no set");
}

TEST_F(PropertyManagerTest, ANewComponentCanBeSavedAgainAndItsRemovalOutlastsAFailure)
{
    PropertyFile file(m_path);
    // The first save creates the component's storage; the second goes through the same manager and
    // must write into storage that exists by then.
    for (const wchar_t* title : {L"One", L"Two"})
    {
        file->GetPropertyManager(L"1")->Property(kSummary, kTitle)->Value(title);
        ASSERT_TRUE(file.Flush());
        EXPECT_EQ(Stored(m_path, kSummary, kTitle, L"1"), title);
    }

    file->RemovePropertyManager(L"1");
    // Each call that takes part in the removal fails once. The removal has to stay pending after
    // both failures, or the last save would leave the component in the file.
    for (const std::string_view failing : {"DeleteVirtualPartPropertyStorage", "GetVirtualComponentStreamForWrite"})
    {
        const StorageFaults faults([&](std::string_view call) { return call == failing ? E_FAIL : S_OK; });
        EXPECT_FALSE(file.Flush()) << failing;
    }
    ASSERT_TRUE(file.Flush());
    EXPECT_FALSE(PropertyFile(m_path)->HasNestedPropertyManager());
}

TEST_F(PropertyManagerTest, AManagerInThePlaceOfADeletedOneInheritsNothing)
{
    PropertyFile file(m_path);
    file->GetPropertyManager(L"1")->Property(kSummary, kTitle)->Value(L"Old");
    file->GetPropertyManager(L"P1")->CreatePropertyOnDisk(kSummary, kTitle, L"Old");
    ASSERT_TRUE(file.Flush());
    // Reads the managers from the file again, so that the ones removed below have stored values
    // behind them.
    file.Refresh();
    ASSERT_EQ(file->FindPropertyManager(1)->Property(kSummary, kTitle)->Value(), L"Old");

    // Removal and renewal happen without a save in between, while the old values are still in the
    // file. The new managers must not read them, and the save must erase them.
    for (const wchar_t* id : {L"1", L"P1"})
    {
        file->RemovePropertyManager(id);
        file->GetPropertyManager(id);
    }
    EXPECT_EQ(file->FindPropertyManager(1)->RawPropertySet(kSummary), nullptr);
    ASSERT_TRUE(file.Flush());
    // A component is stored with its standard sets, so the title is missing from a set that
    // exists; the empty overrides store no summary set at all.
    EXPECT_EQ(Stored(m_path, kSummary, kTitle, L"1"), L"absent");
    EXPECT_EQ(Stored(m_path, kSummary, kTitle, L"P1"), L"no set");
}

TEST_F(PropertyManagerTest, AComponentMadeBeforeAnotherReadIsStillListed)
{
    PropertyFile file(m_path);
    file->GetPropertyManager(L"1");
    // The file knows nothing of component `1` yet, so a second read that rebuilt the list from the
    // file alone would lose it from the next save.
    file->Read(false);
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(IdsOf(*PropertyFile(m_path).Manager()), Ids{L"1"});
}

TEST_F(PropertyManagerTest, AFailureInOneNestedManagerIsReportedAndTheOthersAreRead)
{
    PlantComponents(1, 2, {L"1", L"2"});
    int searches = 0;
    const StorageFaults secondSearchFails([&](std::string_view call) {
        // The counter moves only for calls of this name, because `&&` skips the increment
        // otherwise. Just the second search fails; the error is kept for `LastError` while reading
        // goes on to component `2`.
        return call == "GetStorageEnumerator" && ++searches == 2 ? STG_E_READFAULT : S_OK;
    });
    PropertyFile file(m_path);
    EXPECT_EQ(file.LastError(), STG_E_READFAULT);
    EXPECT_TRUE(file->FindPropertyManager(L"2"));
}

TEST_F(PropertyManagerTest, TheStoredListOfComponentsIsNotTrusted)
{
    // An empty id and a repeated one are dropped without an error and without making the file
    // dirty. The next unused id is the planted 9, even though 10 is taken.
    PlantComponents(1, 4, {L"", L"2", L"10", L"2"});
    PropertyFile sound(m_path);
    EXPECT_TRUE(sound.Ok() && !sound.IsDirty());
    EXPECT_EQ(IdsOf(*sound.Manager()), (Ids{L"2", L"10"}));
    EXPECT_EQ(sound->GetNextUnusedID(), L"9");

    // A count beyond the data still yields the ids that could be read, here `2`; an unknown
    // version yields none. Both count as corruption.
    for (const auto& [version, count, ids] : {std::tuple(1U, 0xFFFFFFFFU, Ids{L"2"}), {2U, 1U, Ids{}}})
    {
        PlantComponents(version, count, {L"2"});
        const std::string before = m_folder.Read(L"Part.kqd");
        PropertyFile damaged(m_path);
        EXPECT_EQ(damaged.LastError(), STG_E_DOCFILECORRUPT);
        EXPECT_EQ(IdsOf(*damaged.Manager()), ids);
        // Gives the save something to write. It must be refused all the same and leave the file
        // byte for byte as it was, since the list in memory may be incomplete.
        damaged->GetPropertyManager(L"3");
        EXPECT_FALSE(damaged.Flush());
        EXPECT_TRUE(m_folder.Read(L"Part.kqd") == before);
    }
}

TEST_F(PropertyManagerTest, AStoredSetWithANameBecomesAForeignSet)
{
    constexpr GUID kNameless("11111111-2222-3333-4444-555555555555");
    // What makes a stored set a foreign one is a name held as text. An integer in its place does
    // not count, and the standard user-defined set is left out even with a name.
    Plant(m_path, kForeign, {{kSetName, ScopedVariant::FromText("Add-in")}, {2, ScopedVariant::FromText("x"), L"Key"}});
    Plant(m_path, kNameless, {{kSetName, ScopedVariant::FromInt(1)}});
    Plant(m_path, FMTID_UserDefinedProperties, {{kSetName, Text(L"Standard")}});
    Plant(m_path, kContentLibrary, {{kSetName, Text(L"Ignored")}, {kFamily, Text(L"Bolts")}});

    PropertyFile file(m_path);
    EXPECT_FALSE(file->PropertySet(kNameless) || file->PropertySet(FMTID_UserDefinedProperties));
    // A known set offers all of its properties, although the file holds a single value besides the
    // name.
    EXPECT_EQ(file->PropertySet(kContentLibrary)->Properties(), 12U);
    EXPECT_EQ(file(kContentLibrary, kFamily).Value(), L"Bolts");
    EXPECT_EQ(Listing(*file->PropertySet(L"ADD-IN")), L"Key=x;");

    GUID before;
    GUID after;
    EXPECT_TRUE(file->GetPartRevIdAndExternalRevId(before));
    // A change in a foreign set has to show in the revision ids as well, so that others can notice
    // it.
    file(kForeign, 2).Value(L"y");
    EXPECT_TRUE(file->GetPartRevIdAndExternalRevId(after));
    EXPECT_NE(before, after);
}

TEST_F(PropertyManagerTest, ASetRemovedAndMadeAgainHoldsOnlyItsNewValues)
{
    Plant(m_path, kContentLibrary, {{kSetName, Text(L"Library")}, {kFamily, Text(L"Bolts")}});
    PropertyFile file(m_path);
    // The second round removes a set that was itself made after a removal. Neither round may bring
    // back the stored family.
    for (const wchar_t* member : {L"M6", L"M8"})
    {
        file->Remove(file->PropertySet(kContentLibrary), true);
        file->CreateExternalPropertySet(L"", kContentLibrary, false, true)->Property(kMember)->Value(member);
        EXPECT_EQ(file(kContentLibrary, kFamily).Value(), L"");
    }
    // The id stays on the remove list although the set exists again: the save has to delete the
    // stored set first, or `Bolts` would survive next to `M8`.
    EXPECT_TRUE(file->FmtIdIsOnRemoveList(kContentLibrary));
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(Stored(m_path, kContentLibrary, kMember), L"M8");
    EXPECT_EQ(Stored(m_path, kContentLibrary, kFamily), L"absent");
}

TEST_F(PropertyManagerTest, AfterAnUndoneSaveCustomSetsAreWrittenWhole)
{
    AddText(L"+k+Kept", L"1");
    Reopen(m_document);
    const std::wstring path = m_document->Document().FilePath();
    Custom().Properties();
    // Stands for a value that an undone save left in the file and the document does not know.
    Plant(path, kUserDefined, {{9, Text(L"2"), L"Undone"}});

    // With this flag set, the custom set in the file is replaced as a whole. Writing just the
    // changes would leave `Undone` behind.
    Support().SetSaveUndone(true);
    Reopen(m_document);
    EXPECT_EQ(Listing(Custom()), L"Kept=1;");
}

TEST_F(PropertyManagerTest, OverridesAreStoredOnlyWhereTheSupportAcceptsThem)
{
    // Without levels of detail the override becomes the stored value and the original is lost;
    // with them both are kept. Hence `Folded` ends as an integer even in its original, while the
    // original of `Kept` is still a string.
    for (const bool hasLevelsOfDetail : {false, true})
    {
        if (hasLevelsOfDetail)
            m_document->Document().MakeLODDoc();
        Title().ChangeTypeAndValue(Text(L"Original"));
        Title().SetValue(L"Override", kOverride);
        KQxProperty& size = AddText(hasLevelsOfDetail ? L"Kept" : L"Folded", L"large");
        size.ChangeTypeAndValue(ScopedVariant::FromInt(3), kOverride);
        Reopen(m_document);
        EXPECT_EQ(Title().Value(), L"Override");
        EXPECT_EQ(Title().HasOverride(), hasLevelsOfDetail);
    }
    EXPECT_EQ(Listing(Custom()), L"Folded=3;Kept=3;");
    EXPECT_EQ(Custom().Property(L"Folded")->PropertyValueType(kOriginal), PT_Integer);
    EXPECT_EQ(Custom().Property(L"Kept")->PropertyValueType(kOriginal), PT_String);

    // An unchanged override is written only when all are asked for, and this document cannot store it.
    const KQxPersistPropertyOverride persist;
    Reopen(m_document);
    EXPECT_EQ(Stored(m_document->Document().FilePath(), kSummary, kTitle), L"Override");
}

TEST_F(PropertyManagerTest, SyncingEverythingCopiesTheNestedManagers)
{
    Title().Value(L"Frame");
    Root().GetPropertyManager(L"1")->Property(kSummary, kTitle)->Value(L"Paint");
    Root().GetPropertyManager(L"P1")->RawPropertySet(kUserDefined)->CreateCustomProperty(L"Note", Text(L"n"));

    PropertyFile copy(m_path);
    copy->SyncAllOriginValueFrom(&Root());
    EXPECT_EQ(copy->FindPropertyManager(L"1")->Property(kSummary, kTitle)->Value(), L"Paint");
    // The copied overrides must not gain a summary set, or they would hide the component's values
    // instead of falling through to them.
    EXPECT_EQ(copy->FindPropertyManager(1)->RawPropertySet(kSummary), nullptr);
    EXPECT_EQ(Listing(*copy->FindPropertyManager(1)->RawPropertySet(kUserDefined)), L"Note=n;");

    Title().Value(L"Not copied into a root with nested managers");
    // Unlike the sync above, this copy leaves a root that has nested managers unchanged, so the
    // title is still `Frame`.
    copy->CopyFrom(&Root(), true);
    EXPECT_EQ(copy(kSummary, kTitle).Value(), L"Frame");
}

TEST_F(PropertyManagerTest, SavingADocumentKeepsWhatOthersHaveSavedInItsFile)
{
    // The document is open before the file changes, so it still holds the older title. As it never
    // edited the title, the copy must carry the value found in the file.
    m_document = SampleDocument::Open(m_path);
    Plant(m_path, kSummary, {{kTitle, Text(L"From outside")}});
    ASSERT_TRUE(m_document->Save(m_folder.Path(L"Copy.kqd")).IsSuccess());
    EXPECT_EQ(Stored(m_folder.Path(L"Copy.kqd"), kSummary, kTitle), L"From outside");
}

} // namespace
