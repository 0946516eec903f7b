/*
 * Tests how property sets name, number, order, synchronize and save their properties. Most tests
 * plant raw values in the file, open it through PropertyFile, change it, flush, and then compare
 * what Stored or a newly opened file shows. That second look matters, because the open object
 * could show a right value that never reached the disk. Other tests work on the open document's
 * custom set or disturb the storage between two calls.
 */
#include "kq/properties/KQxCleanCustomPropsWithChangedType.h"
#include "platform/documents/UFRxFactory.h"
#include "platform/os/Settings.h"
#include "platform/storage/KQxPropVariantUtil.h"
#include "platform/storage/StorageFaults.h"
#include "tests/kq/properties/PropertyFixture.h"

namespace
{

using PropertySetTest = PropertyTest;

TEST_F(PropertySetTest, CustomPropertiesGetRisingIdsAndTwoNames)
{
    // Two plus signs split the text: "in+side" between the first and the last is the internal
    // name, and "Shown" after the last is the displayed one. With a single plus, as in "+whole"
    // below, the whole text stays the internal name.
    EXPECT_EQ(AddText(L"+in+side+Shown", L"").PropID(), 3U);
    Custom().CreateCustomProperty(254, L"+whole", Text(L""));
    KQxProperty& twin = AddText(L"shown", L"");
    // The id rises from the highest one in use, here the 254 given by hand, and 255 is passed
    // over.
    EXPECT_EQ(twin.PropID(), 256U);
    EXPECT_EQ(Custom().Property(L"IN+SIDE")->Name(), L"Shown");
    EXPECT_EQ(Custom().Property(254)->InternalName(), L"+whole");
    // "Shown" and "shown" are the same name here, and PropertyExists answers with the later of the
    // two.
    EXPECT_EQ(Custom().PropertyExists(L"SHOWN", false), &twin);

    KQxPropertySet& formats = *Root().CreateExternalPropertySet(L"", kSheetFormats, false, true);
    formats.CreateCustomProperty(L"A4", Text(L""));
    // Unlike the custom set, this one tells capitals from small letters.
    EXPECT_TRUE(formats.Property(L"A4") && !formats.Property(L"a4"));
}

TEST_F(PropertySetTest, LookupsFollowRemovalsAndRenaming)
{
    // Two stored properties may share a displayed name. Property then finds the earliest and
    // PropertyExists the latest, so the two lookups must be kept right separately when one twin
    // goes.
    Plant(m_path, kUserDefined, {{2, Text(L"first"), L"Twin"}, {3, Text(L"second"), L"Twin"}});
    PropertyFile file(m_path);
    KQxPropertySet& set = file.Custom();
    KQxProperty* first = set.Property(L"twin");
    KQxProperty* second = set.PropertyExists(L"twin", false);
    KQxProperty* made = set.CreateCustomProperty(L"Twin", Text(L"third"));
    EXPECT_EQ(set.PropertyExists(L"twin", false), made);

    set.Remove(made);
    set.Remove(first);
    // With the third and the first gone, both lookups have to meet at the second.
    EXPECT_TRUE(set.Property(L"twin") == second && set.PropertyExists(L"twin", false) == second && !set.Property(2));
    second->Name(L"Single");
    // With true, PropertyExists also finds a removed property, so the first one turns up again
    // although the listing no longer has it.
    EXPECT_TRUE(!set.PropertyExists(L"twin", false) && set.PropertyExists(L"twin", true) == first);
    EXPECT_EQ(Listing(set), L"Single=second;");
}

TEST_F(PropertySetTest, AForeignSetsStreamsAndPairsAreStoredBackAsTheyWere)
{
    constexpr VARTYPE kStream = 66;
    // The blob only supplies the payload; changing the type tag afterwards makes it a stream
    // value.
    ScopedVariant stream = Blob({'s', 0});
    stream.vt = kStream;
    ScopedVariant pair;
    KQxPropVariantUtil::MergePropVariants(&pair, Number(VT_R4, &PROPVARIANT::fltVal, 1.5F), Text(L"second"));
    Plant(m_path, kForeign, {{kSetName, Text(L"Foreign")}, {2, stream, L"Stream"}, {3, pair, L"Pair"}});

    PropertyFile file(m_path);
    // Sorting changes the set, so that the flush has something to write, and the values the
    // library has no kind for must pass through it intact.
    ASSERT_TRUE(file.Ok() && file->PropertySet(kForeign)->SortByName(0) && file.Flush());
    const DMePropertyMgr reader(file.GetPropertyStorage(), kForeign, DMePropertyMgr::Mode::kRead);
    ScopedVariant stored;
    // The values are looked up by name because storing a new order also renumbers the properties.
    ASSERT_EQ(reader.ReadProperty(L"Stream", stored), S_OK);
    EXPECT_TRUE(stored.vt == kStream && stored.blob.pBlobData[0] == 's');
    ASSERT_EQ(reader.ReadProperty(L"Pair", stored), S_OK);
    ASSERT_EQ(stored.vt, pair.vt);
    EXPECT_EQ(stored.parray->elements.at(0).fltVal, 1.5F);
}

TEST_F(PropertySetTest, ANewIdIsNeverAStoredOne)
{
    Plant(m_path, kUserDefined,
          {{3, Text(L"unnamed")}, {0x7FFFFFFF, Text(L"a"), L"High"}, {0xFFFFFFFF, Text(L"b"), L"Top"}});
    PropertyFile file(m_path);
    // Id 2 is free. The next, 3, belongs to a value without a name, which no listing shows, so the
    // second property gets 4. The two very high ids must neither push new ids up nor make them
    // wrap around.
    EXPECT_EQ(file.Custom().CreateCustomProperty(L"First", Text(L"c"))->PropID(), 2U);
    EXPECT_EQ(file.Custom().CreateCustomProperty(L"Second", Text(L"d"))->PropID(), 4U);
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(Stored(m_path, kUserDefined, 3U), L"unnamed");
    EXPECT_EQ(Listing(PropertyFile(m_path).Custom()), L"First=c;Second=d;High=a;Top=b;");
}

TEST_F(PropertySetTest, TheOrderIsStoredWithBothNamesAndWithValuesOfAnyKind)
{
    Plant(m_path, kUserDefined,
          {{2, Number(VT_UI4, &PROPVARIANT::ulVal, 7), L"c"},
           {3, Number(VT_R4, &PROPVARIANT::fltVal, 1.5F), L"+z+B"},
           {4, Number(VT_I2, &PROPVARIANT::iVal, -1), L"a"},
           {5, Text(L"x"), L"_"}});
    {
        PropertyFile file(m_path);
        EXPECT_TRUE(file.Custom().SortByName(0) && file.Custom().SortByName(99));
        // A refused call must leave the order alone: the first has an unaccepted last argument,
        // the second names a target that is not in the set.
        EXPECT_FALSE(file.Custom().Reorder(L"c", L"a", false, 2) || file.Custom().Reorder(L"c", L"missing", true, 0));
        EXPECT_FALSE(file->PropertySet(kSummary)->SortByName(0));
        // Moving a property onto itself succeeds and changes nothing. In the second call "z" is
        // the internal name of "+z+B", so "a" lands right behind "B" and the order becomes B, a,
        // c, _.
        EXPECT_TRUE(file.Custom().Reorder(L"_", L"_", false, 0) && file.Custom().Reorder(L"a", L"z", true, 1));
        ASSERT_TRUE(file.Flush());
    }
    PropertyFile file(m_path);
    EXPECT_EQ(Listing(file.Custom()), L"B=(not shown as text);a=-1;c=7;_=x;");
    // The value has no text form in the listing, yet its stored type and number are unchanged,
    // under the name that holds both parts.
    EXPECT_EQ(Stored(m_path, kUserDefined, L"+z+B"), L"[VT_R4](1.500)");
    // The order is kept through the ids, so the id that "c" had before is vacant now.
    EXPECT_EQ(Stored(m_path, kUserDefined, 2U), L"absent");

    file[L"z"].ChangeTypeAndValue(Text(L"set"));
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(Stored(m_path, kUserDefined, L"+z+B"), L"set");
}

TEST_F(PropertySetTest, AValueSetBeforeItWasReadIsKept)
{
    constexpr PROPID kLengthUnits = 8;
    Plant(m_path, kPrivateModel, {{kLengthUnits, ScopedVariant::FromInt(1)}});
    PropertyFile file(m_path);
    file(kPrivateModel, kLengthUnits).RawDataInt(2);
    // The first reading comes after the setting, and the stored 1 must not replace the 2.
    EXPECT_EQ(file(kPrivateModel, kLengthUnits).RawDataInt(), 2);

    // The source is not on disk, and so has read nothing.
    Plant(m_path, kSummary, {{kThumbnail, Picture({1})}});
    KQxPropertyManager source(nullptr);
    source.CreateProperties(false);
    source.Property(kSummary, kThumbnail)->PropVariant(Picture({2}));
    // The same rule holds for a copied value: the picture planted in the file must not come back
    // over the copy.
    file->CopyFrom(&source, true);
    EXPECT_EQ(file(kSummary, kThumbnail).RawDataClipData().pClipData[0], 2);
}

TEST_F(PropertySetTest, StandardSetsStoreNoEmptyValues)
{
    Plant(m_path, kSummary, {{kTitle, Text(L"Old")}});
    PropertyFile file(m_path);
    // An empty text and a zero are taken out of the standard sets, while the custom set keeps its
    // zero as a real value.
    file(kSummary, kTitle).Value(L"");
    file(kDesignTracking, kDesignStatus).RawDataInt(0);
    file.Custom().CreateCustomProperty(L"Zero", ScopedVariant::FromInt(0));
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(Stored(m_path, kSummary, kTitle), L"absent");
    EXPECT_EQ(Stored(m_path, kDesignTracking, kDesignStatus), L"absent");
    EXPECT_EQ(Stored(m_path, kUserDefined, L"Zero"), L"[VT_I4](0)");
    // The set itself survives with its name even though its title was removed.
    EXPECT_EQ(Stored(m_path, kSummary, L"Property Set Name"), L"Morvelin Summary Information");
}

TEST_F(PropertySetTest, ASetThatWasNotStoredIsNotReadAfterItIsSaved)
{
    PropertyFile remover(m_path);
    // The custom set has to be gone from the file before it is opened again, otherwise the case
    // under test does not arise.
    remover->AddFmtIdToRemoveList(kUserDefined);
    ASSERT_EQ(remover->SimpleSave(true), S_OK);
    ASSERT_EQ(Stored(m_path, kUserDefined, kSetName), L"no set");

    PropertyFile file(m_path);
    file.Custom().CreateCustomProperty(L"Once", Text(L"1"));
    ASSERT_TRUE(file.Flush());
    // The flush has just put the set on disk. Reading it now would bring in "Once" a second time,
    // beside the one in memory.
    EXPECT_EQ(Listing(file.Custom()), L"Once=1;");
}

TEST_F(PropertySetTest, APropertyMadeWhileItsSetWasUnreadableOverwritesNothing)
{
    Plant(m_path, kUserDefined, {{3, Text(L"stored"), L"Old"}});
    PropertyFile file(m_path);
    {
        // The reading of the set fails only while this object lives, so "New" is made without
        // knowledge of the stored "Old".
        const StorageFaults faults([](std::string_view call) { return call == "InitPropertySet" ? E_FAIL : S_OK; });
        file.Custom().CreateCustomProperty(L"New", Text(L"made"));
    }
    // The first flush must fail rather than write a set that lacks "Old". Once the listing has
    // read the stored set, both properties are present and the second flush may write.
    EXPECT_FALSE(file.Flush());
    EXPECT_EQ(Listing(file.Custom()), L"New=made;Old=stored;");
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(Listing(PropertyFile(m_path).Custom()), L"New=made;Old=stored;");
}

TEST_F(PropertySetTest, ControlPropertiesFollowTheVersionRecordAndAreNeverWritten)
{
    PropertyFile file(m_path);
    KQxProperty& checkedOutBy = file(kDesignTrackingControl, 5);
    EXPECT_EQ(checkedOutBy.Value(), L"");

    PropertyFile other(m_path);
    DMeVersionRecord record;
    record.checkedOutBy = L"Ada";
    record.saved = Time(2020, 1, 2);
    other.GetPropertyStorage().SetVersionInfo(record);
    ASSERT_EQ(other.GetPropertyStorage().ForceCommit(), S_OK);
    // The reference was taken before the other storage committed, so the value is looked up at
    // each reading and not kept.
    EXPECT_EQ(checkedOutBy.Value(), L"Ada");
    EXPECT_EQ(file(kDesignTrackingControl, 17).Value(), L"1/2/2020");
    EXPECT_FALSE(file.IsDirty());

    checkedOutBy.Value(L"Bob");
    ASSERT_TRUE(file.Flush());
    // Setting the property is accepted and the flush succeeds, but nothing is stored for it.
    EXPECT_EQ(Stored(m_path, kDesignTrackingControl, 5U), L"absent");
}

TEST_F(PropertySetTest, ARevisionStoredAsTextReadsAsNil)
{
    std::wstring output;
    // The hook refers to the local string, so it has to be cleared before that string goes out of
    // scope.
    HNx::Settings().debugOutput = [&](std::wstring_view text) { output += text; };
    Plant(m_path, kDesignTracking, {{kPartRevisionId, Text(kForeign.ToBracedString())}});
    EXPECT_TRUE(PropertyFile(m_path)(kDesignTracking, kPartRevisionId).RawDataClsid().IsNull());
    EXPECT_TRUE(output.starts_with(L"KQxProperty Warning: Failed to read revision ID"));
    HNx::Settings().debugOutput = nullptr;
}

TEST_F(PropertySetTest, SyncingMatchesByEitherNameAndCollectsChangedTypes)
{
    AddText(L"+inner+Shown", L"old");
    // The override hides "large" with "huge"; syncing replaces the original and drops the
    // override, or the listing would still show "huge".
    AddText(L"Size", L"large").SetValue(L"huge", kOverride);
    AddText(L"Extra", L"x");
    PropertyFile source(m_path);
    source.Custom().CreateCustomProperty(L"+inner+Shown", Text(L"new"));
    source.Custom().CreateCustomProperty(L"Size", ScopedVariant::FromInt(3));

    UFRxFactory& factory = m_document->Document().MakeLODDoc();
    {
        // The collector works for as long as it lives, so the syncing happens inside its scope and
        // the table is read after it.
        const KQxCleanCustomPropsWithChangedType changedTypes(&m_document->Rep());
        Root().SyncOriginValueFrom(source.Manager());
    }
    // "Extra" goes because the source has no such property. "Size" turns from text into a number
    // and is the only name collected, since "Shown" changes its value but not its type.
    EXPECT_EQ(Listing(Custom()), L"Shown=new;Size=3;");
    EXPECT_EQ(factory.Table().ChangedTypeProps(), std::unordered_set<std::wstring>{L"Size"});
}

} // namespace
