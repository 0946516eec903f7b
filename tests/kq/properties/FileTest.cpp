/*
 * Checks how property supports read and save the property sets of a compound file, by path or
 * through an open document. Values are planted or changed, flushed, and then looked at by a fresh
 * reader, another process or Python's olefile. A support notices when someone else has saved since
 * it read the file; it then refuses with S_FALSE until it is refreshed, unless the save is forced.
 * A failed save leaves the file as it was and keeps the changes pending. On a document's database,
 * Write reaches only the database and Flush also the file.
 */
#include "platform/interfaces/IFxFileUtil.h"
#include "platform/interfaces/IFxPropertyUtil.h"
#include "platform/os/Files.h"
#include "platform/os/Settings.h"
#include "platform/storage/StorageFaults.h"
#include "tests/kq/properties/PropertyFixture.h"
#include "tests/support/Python.h"

namespace
{

using PropertyFileTest = PropertyTest;

TEST_F(PropertyFileTest, WhatOneProcessSavesAnotherReads)
{
    // An icon of a single pixel. Its mask has one bit in a row padded to two bytes, and its colour
    // bitmap has one pixel of 32 bits.
    const ICONINFO icon{{{0, 1, 1, 2, 1, 1}, {0x80, 0}}, Bitmap{{0, 1, 1, 4, 1, 32}, {1, 2, 3, 4}}};
    const GUID revision = PropertyFile(m_path)(kDesignTracking, kPartRevisionId).RawDataClsid();
    const CompoundStorage before = ReadCompoundFile(m_path).value();
    InAnotherProcess([&] {
        PropertyFile file(m_path);
        // The last character lies outside the basic plane, so it takes two UTF-16 units that have
        // to stay together.
        file(kSummary, kTitle).Value(L"Équerre \U0001F527");
        file(kDesignTracking, kCost).Value(L"19.99");
        file(kDesignTracking, 11).RawDataFileTime(Time(1955, 11, 5));
        file(kDesignTracking, kPartIcon).StoreIcon(ScopedIcon(CreateIconIndirect(icon)).get());
        // The override hides the value given at creation but does not replace it. Z therefore
        // lists the date set above, while its original value still resolves to the cost, "$19.99".
        file.Custom().CreateCustomProperty(PT_String, L"Z", L"=<Cost>")->SetValue(L"=<Date Checked>", kOverride);
        file.Custom().CreateCustomProperty(PT_Boolean, L"A", L"true");
        EXPECT_TRUE(file.Flush() && !file.IsDirty());
    });

    PropertyFile file(m_path, false);
    EXPECT_EQ(file(kSummary, kTitle).Value(), L"Équerre \U0001F527");
    EXPECT_EQ(GetIconInfo(ScopedIcon(file(kDesignTracking, kPartIcon).CreateIcon()).get()), icon);
    // The order is that of creation, not of the alphabet.
    EXPECT_EQ(Listing(file.Custom()), L"Z=11/5/1955;A=Yes;");
    std::wstring original;
    EXPECT_TRUE(file[L"Z"].GetValue(original, kOriginal));
    EXPECT_EQ(original, L"$19.99");
    // Saving a change also gives the part a new revision.
    EXPECT_NE(file(kDesignTracking, kPartRevisionId).RawDataClsid(), revision);

    const CompoundStorage after = ReadCompoundFile(m_path).value();
    EXPECT_TRUE(after.storages == before.storages);
    // Property sets live in streams whose names start with the character 5. Everything else in the
    // file must come through a save byte for byte.
    for (const auto& [name, contents] : before.streams)
        EXPECT_TRUE(name.starts_with(L'\5') || after.streams.at(name) == contents) << name;
}

// The script skips 48 bytes to reach the section: the set's identifier ends at byte 44, and a
// four-byte offset follows it. The section starts with its size and the number of properties, then
// come pairs of identifier and offset. The cost is read as a four-byte type and a 64-bit amount,
// so 19.99 appears as (6, 199900).
TEST_F(PropertyFileTest, OlefileReadsTheTitleAndTheCost)
{
    PropertyFile file(m_path);
    file(kSummary, kTitle).Value(L"Équerre");
    file(kDesignTracking, kCost).Value(L"19.99");
    ASSERT_TRUE(file.Flush());

    // olefile has no reader for amounts, so the cost is taken from the stream that it finds by the set's own name.
    EXPECT_EQ(RunPython(R"(
import olefile, struct, sys
file = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
streams = [path for path in file.listdir() if path[0].startswith('\x05')]
sets = {file.getproperties(path)[255].rstrip('\0'): path for path in streams}
summary = file.getproperties(sets['Morvelin Summary Information'])
section = file.openstream(sets['Design Tracking Properties']).read()[48:]
offsets = dict(struct.iter_unpack('<II', section[8:8 + 8 * struct.unpack_from('<I', section, 4)[0]]))
print(ascii((summary[1], summary[2].rstrip('\0'), struct.unpack_from('<Iq', section, offsets[36]))), end=''))",
                        {m_path}),
              R"((1200, '\xc9querre', (6, 199900)))");
}

TEST_F(PropertyFileTest, ASetThatALaterSaveStoresFirstHoldsItsName)
{
    const std::pair<GUID, std::wstring> named[] = {{kDesignTracking, L"Design Tracking Properties"},
                                                   {kUserDefined, L"Morvelin User Defined Properties"}};
    PropertyFile remover(m_path);
    // Both sets are taken out first, so that the later save has to create them and give them their
    // names.
    for (const auto& [fmtid, name] : named)
        remover->AddFmtIdToRemoveList(fmtid);
    ASSERT_EQ(remover->SimpleSave(true), S_OK);
    // A set that already has a name, even an unusual one, must keep it when it is saved again.
    Plant(m_path, kSummary, {{kSetName, Text(L"Planted")}});

    PropertyFile file(m_path);
    file(kSummary, kTitle).Value(L"Stored before");
    file(kDesignTracking, kCost).Value(L"19.99");
    file.Custom().CreateCustomProperty(L"Once", Text(L"1"));
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(Stored(m_path, kSummary, kSetName), L"Planted");

    // olefile finds the set by the identifier in its stream's header.
    const std::string_view program = R"(
import olefile, sys, uuid
file = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for path in file.listdir():
    if path[0].startswith('\x05') and uuid.UUID(bytes_le=file.openstream(path).read()[28:44]) == uuid.UUID(sys.argv[2]):
        print(ascii(file.getproperties(path).get(255, 'no name').rstrip('\0')), end='')
)";
    for (const auto& [fmtid, name] : named)
    {
        EXPECT_EQ(Stored(m_path, fmtid, kSetName), name);
        EXPECT_EQ(Stored(m_path, fmtid, L"Property Set Name"), name);
        EXPECT_EQ(RunPython(program, {m_path, fmtid.ToString()}), "'" + HNx::MakeNarrowString(name) + "'");
    }
}

TEST_F(PropertyFileTest, ASetThatASaveStoresNothingOfStaysOutOfTheFile)
{
    const GUID unstored[] = {kDocumentSummary, kDesignTracking, kDesignTrackingControl, kPrivateModel, kUserDefined};
    PropertyFile remover(m_path);
    // With these sets gone from the file, each one found at the end must have been created by the
    // save below.
    for (const GUID& fmtid : unstored)
        remover->AddFmtIdToRemoveList(fmtid);
    ASSERT_EQ(remover->SimpleSave(true), S_OK);

    // The custom set is changed and left empty; the change renews the part's revision, which the tracking set keeps.
    PropertyFile file(m_path);
    file.Custom().Remove(file.Custom().CreateCustomProperty(L"Passing", Text(L"1")));
    {
        // Every override is to be written, and none of these sets has one.
        const KQxPersistPropertyOverride persist;
        ASSERT_TRUE(file.Flush());
    }
    for (const GUID& fmtid : unstored)
    {
        // Stored answers "no set" when the whole set is missing, which differs from the "absent"
        // it gives for a single missing property.
        const std::wstring name = fmtid == kDesignTracking ? L"Design Tracking Properties" : L"no set";
        EXPECT_EQ(Stored(m_path, fmtid, kSetName), name) << fmtid.ToString();
    }
}

TEST_F(PropertyFileTest, TheSecondWriterIsRefusedUntilItRefreshes)
{
    PropertyFile first(m_path);
    PropertyFile second(m_path);
    first(kSummary, kTitle).Value(L"First");
    second(kDesignTracking, kPartNumber).Value(L"Second");
    // A nested manager is a pending change too. It is created here so that the refresh below can
    // be seen to drop it.
    second->GetPropertyManager(L"1");
    ASSERT_TRUE(first.Flush());

    const std::string saved = m_folder.Read(L"Part.kqd");
    // The second attempt shows that a refusal does not bring the support up to date. Otherwise
    // simply trying again would overwrite the other writer's title.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_TRUE(!second.Flush() && second.LastError() == S_FALSE && second.IsDirty());
    EXPECT_TRUE(m_folder.Read(L"Part.kqd") == saved);

    second.Refresh();
    EXPECT_TRUE(second.Ok() && !second.IsDirty() && !second->HasNestedPropertyManager());
    EXPECT_EQ(second(kSummary, kTitle).Value(), L"First");
    // Refreshing has thrown the pending change away, so it has to be made again before it can be
    // saved.
    second(kDesignTracking, kPartNumber).Value(L"Second");
    EXPECT_TRUE(second.Flush());

    // Now the first support is the one that is out of date, because the second has saved since.
    first(kSummary, kTitle).Value(L"Forced");
    EXPECT_FALSE(first.Flush());
    EXPECT_EQ(first->SimpleSave(true), S_OK);
    // The forced save skips the check but writes only its own changes, so the other writer's part
    // number survives.
    EXPECT_EQ(Stored(m_path, kSummary, kTitle) + Stored(m_path, kDesignTracking, kPartNumber), L"ForcedSecond");
}

TEST_F(PropertyFileTest, EveryFailedCallOfASaveIsReportedAndCanBeMadeGood)
{
    Plant(m_path, kForeign, {{kSetName, Text(L"Add-in")}});
    Plant(m_path, kUserDefined, {{3, Text(L"x"), L"Removed"}});
    const std::string original = m_folder.Read(L"Part.kqd");
    for (const std::string_view failing : {"WriteProperty", "WritePropertyName", "DeleteProperty", "DeletePropertySet",
                                           "GetVirtualComponentStreamForWrite", "ForceCommit"})
    {
        for (const bool throws : {false, true})
        {
            // The pass before ended with a successful save, so the file has to be put back for
            // each combination of call and kind of failure.
            m_folder.Write(L"Part.kqd", original);
            PropertyFile file(m_path);
            // These four changes together make a save use all six calls in the list. If one of
            // them were not needed, its injected failure would never happen and the flush would
            // succeed.
            file.Custom().Remove(&file[L"Removed"]);
            file.Custom().CreateCustomProperty(L"Added", Text(L"y"));
            file->Remove(file->PropertySet(kForeign), true);
            file->GetPropertyManager(L"1");
            {
                const StorageFaults faults([&](std::string_view call) {
                    if (call == failing && throws)
                        throw std::bad_alloc();
                    return call == failing ? STG_E_WRITEFAULT : S_OK;
                });
                EXPECT_FALSE(file.Flush()) << failing;
            }
            // An exception does not escape from the save but becomes E_FAIL, while an error code
            // is passed on as it is.
            EXPECT_EQ(file.LastError(), throws ? E_FAIL : STG_E_WRITEFAULT) << failing;
            // Even a failure halfway through leaves the file with its former bytes, since nothing
            // counts until the commit.
            EXPECT_TRUE(m_folder.Read(L"Part.kqd") == original) << failing;

            // The faults ended with the block above. The same object saves again without any
            // change being repeated, so a failed save must not forget what it still owes.
            ASSERT_TRUE(file.Flush()) << failing;
            PropertyFile saved(m_path);
            EXPECT_EQ(Listing(saved.Custom()), L"Added=y;") << failing;
            EXPECT_TRUE(!saved->PropertySet(kForeign) && saved->FindPropertyManager(L"1")) << failing;
        }
    }
}

TEST_F(PropertyFileTest, ARetriedSaveStillNoticesAnotherWriter)
{
    PropertyFile file(m_path);
    file(kSummary, kTitle).Value(L"Late");
    // Makes the first save fail for a reason that has nothing to do with another writer.
    ASSERT_TRUE(HNx::SetFileReadOnly(m_path, true));
    EXPECT_FALSE(file.Flush());
    ASSERT_TRUE(HNx::SetFileReadOnly(m_path, false));

    Plant(m_path, kSummary, {{kTitle, Text(L"Meanwhile")}});
    // The retry has to compare with the state that was first read. If the failed attempt had moved
    // that state forward, the planted title would be overwritten unnoticed.
    EXPECT_TRUE(!file.Flush() && file.LastError() == S_FALSE);
    file.Refresh();
    EXPECT_EQ(file(kSummary, kTitle).Value(), L"Meanwhile");
}

TEST_F(PropertyFileTest, WhatCannotBeOpenedHasNoManager)
{
    const std::tuple<std::wstring, HRESULT, bool> cases[] = {
        {m_folder.Path(), E_FAIL, false},
        {m_folder.Path(L"Missing.kqd"), E_FAIL, false},
        {m_folder.Write(L"Text.kqd", "no compound file"), STG_E_DOCFILECORRUPT, true},
        {HNxPath::OfMember(m_path, L"missing").FullPath(), STG_E_FILENOTFOUND, true},
    };
    for (const auto& [path, error, isValid] : cases)
    {
        KQxPropertyFilenameSupport* support = CreateKQxPropertyFilenameSupport(path.c_str(), true);
        // A refresh must not make a manager appear where opening failed.
        support->Refresh();
        EXPECT_TRUE(!support->Ok() && !support->Manager()) << path;
        EXPECT_EQ(std::pair(support->LastError(), support->ValidMorvelinFile()), std::pair(error, isValid)) << path;
        // The support came from the library's own create function and has to go back through the
        // matching delete function.
        DeleteKQxPropertyFilenameSupport(support);
    }

    // A well-formed compound file with nothing in it is refused as well.
    ASSERT_TRUE(WriteCompoundFile(m_path, {}));
    EXPECT_EQ(PropertyFile(m_path).LastError(), E_FAIL) << "A file must say which release wrote it.";
}

TEST_F(PropertyFileTest, ACorvixFileNeedsItsReader)
{
    const std::wstring path = NewFile(L"Plan.cvx");
    for (const bool loads : {false, true})
    {
        // Captured by value, because the callback stays in the settings after this pass of the
        // loop has ended.
        HNx::Settings().loadCorvixReader = [loads] { return loads; };
        const PropertyFile file(path);
        // The file counts as valid either way; only whether it can be opened depends on the
        // reader.
        EXPECT_TRUE(file.Ok() == loads && file.ValidMorvelinFile());
    }
}

TEST_F(PropertyFileTest, AMemberFindsItsMasterWithoutAnyHelpFromTheHost)
{
    const std::wstring member = HNxPath::OfMember(m_path, L"m1").FullPath();
    ASSERT_EQ(DMePropertyStorage::CreateMember(member)->ForceCommit(), S_OK);
    Plant(m_path, kSummary, {{kTitle, Text(L"Master")}});
    InAnotherProcess([&] {
        // The interfaces are removed in the other process only, so the tests that follow in this
        // one still have them.
        DMe::StaticInterfaceSet()->Remove<IFxFileUtil>();
        DMe::StaticInterfaceSet()->Remove<IFxPropertyUtil>();
        EXPECT_FALSE(PropertyFile(m_folder.Path()).ValidMorvelinFile());
        // Nothing is changed by hand here. The values taken from the master are what this flush
        // stores in the member.
        EXPECT_TRUE(PropertyFile(member).Flush());
    });
    EXPECT_EQ(Stored(member, kSummary, kTitle), L"Master");
}

TEST_F(PropertyFileTest, ASupportForReadingNeverWrites)
{
    PropertyFile file(m_path, false);
    file(kSummary, kTitle).Value(L"Unsaved");
    // The new title exists only in memory. The support does not count it as dirty, and the flush
    // succeeds because there is nothing to write.
    EXPECT_TRUE(!file.IsDirty() && file.Flush());
    // Forcing a save gets past another writer's changes but not past a support that was opened for
    // reading.
    EXPECT_EQ(file->SimpleSave(true), STG_E_ACCESSDENIED);
    EXPECT_EQ(Stored(m_path, kSummary, kTitle), L"absent");

    KQxPropertyFilenameSupport onDatabase(&m_document->Database(), false);
    onDatabase.Refresh();
    EXPECT_EQ(onDatabase.Manager(), nullptr);
}

TEST_F(PropertyFileTest, OnADatabaseOnlyFlushReachesTheFileAndAFailedCommitStaysOwed)
{
    m_document = SampleDocument::Open(m_path);
    KQxPropertyFilenameSupport support(&m_document->Database(), true);
    EXPECT_EQ(support.Manager()->GetSegment(), m_document->PrimarySegment());
    support.Manager()->Property(kSummary, kTitle)->Value(L"Committed");
    EXPECT_TRUE(support.Write());
    // The refresh reads the database again and still finds the title, which shows that Write got
    // it that far.
    support.Refresh();
    EXPECT_EQ(support.Manager()->Property(kSummary, kTitle)->Value(), L"Committed");
    {
        const StorageFaults faults([](std::string_view call) { return call == "ForceCommit" ? E_FAIL : S_OK; });
        EXPECT_FALSE(support.Flush());
    }
    // Write and the failed flush have both left the file alone.
    EXPECT_EQ(Stored(m_path, kSummary, kTitle), L"absent");
    // Nothing has changed since the failed commit, yet this flush has to carry it out. A support
    // that looked only for new changes would report success and leave the file without the title.
    EXPECT_TRUE(support.Flush());
    EXPECT_EQ(Stored(m_path, kSummary, kTitle), L"Committed");

    m_document->Rep().SetForcedOpen(true);
    KQxPropertyFilenameSupport forced(&m_document->Rep(), true);
    forced.Manager()->Property(kSummary, kTitle)->Value(L"Refused");
    EXPECT_TRUE(!forced.Write() && forced.LastError() == E_FAIL);
    // Closes the document while both supports still exist, so destroying them afterwards must not
    // need it.
    m_document.reset();
}

TEST_F(PropertyFileTest, AWriteToADatabaseNeedsItsFileAndNoticesAnotherSupport)
{
    m_document = SampleDocument::Open(m_path);
    KQxPropertyFilenameSupport first(&m_document->Database(), true);
    KQxPropertyFilenameSupport second(&m_document->Database(), true);
    const auto write = [](KQxPropertyFilenameSupport& support) {
        support.Manager()->Property(kSummary, kTitle)->Value(L"Changed");
        return support.Write() ? S_OK : support.LastError();
    };

    ASSERT_TRUE(HNx::SetFileReadOnly(m_path, true));
    // Write goes only to the database, yet it is refused when the file could not take the changes
    // later.
    EXPECT_EQ(write(first), E_FAIL);
    ASSERT_TRUE(HNx::SetFileReadOnly(m_path, false));
    EXPECT_EQ(write(first), S_OK);
    EXPECT_EQ(write(second), S_OK);
    // The second support has written to the same database since the first one did, so the first is
    // now out of date, although no other process is involved.
    EXPECT_EQ(write(first), S_FALSE);
}

TEST_F(PropertyFileTest, OnAnUnloadedRepresentationEverySetIsReadAtOnce)
{
    Plant(m_path, kSummary, {{kThumbnail, Picture({1})}});
    m_document = SampleDocument::Open(m_path);
    m_document->Rep().UnloadDatabase();
    KQxPropertyFilenameSupport support(&m_document->Rep(), true);
    ASSERT_TRUE(support.Manager() && support.Ok());

    // Planted after the support was made. Reading the thumbnail only on demand would give picture
    // 2, so getting 1 proves that the sets were read in advance.
    Plant(m_path, kSummary, {{kThumbnail, Picture({2})}});
    EXPECT_EQ(support.Manager()->Property(kSummary, kThumbnail)->RawDataClipData().pClipData[0], 1);
    support.Manager()->Property(kSummary, kTitle)->Value(L"Saved");
    EXPECT_TRUE(support.Flush());
    EXPECT_EQ(Stored(m_path, kSummary, kTitle), L"Saved");
}

} // namespace
