/*
 * Covers the conversion of files from older releases: standard OLE sets move into the product's
 * own sets, library values move or are rewritten, and UTC times become local dates. `MakeOldFile`
 * builds the starting point, and `Values` and `OldSetsLeft` tell how far a file has been
 * converted. Conversion takes place in memory on reading and reaches the file with the next
 * successful save. The tests therefore repeat saves, interrupt them and let others write in
 * between, to show that nothing is converted twice, lost or left half done.
 */
#include "kq/properties/KQxPropertyDates.h"
#include "kq/properties/KQxPropertyMigrationUtil.h"
#include "platform/os/Settings.h"
#include "platform/storage/StorageFaults.h"
#include "tests/kq/properties/PropertyFixture.h"
#include "tests/support/StandardSets.h"

#include <algorithm>

namespace
{

constexpr PROPID kDateChecked = 11;

class PropertyMigrationTest : public PropertyTest
{
protected:
    /// A file of release 8 with the standard OLE sets, content-library values and dates in UTC.
    void MakeOldFile() const
    {
        // West of Greenwich a second conversion would move a date to the day before.
        HNx::Settings().timeZone = "America/New_York";
        WriteStandardSets(m_path);
        SetRelease(m_path, 8, 10);
        // 02:30 UTC on 3 May is 22:30 on 2 May in New York, so 2 May is the right date. Converting
        // that midnight once more would give 1 May.
        const ScopedVariant evening = ScopedVariant::FromFileTime(Time(2003, 5, 3, 2, 30));
        Plant(m_path, FMTID_UserDefinedProperties,
              {{20, evening, L"Due"}, {21, Number(VT_R4, &PROPVARIANT::fltVal, 0.5F), L"Odd"}});
        Plant(m_path, kDesignTracking, {{kDateChecked, evening}, {kPartRevisionId, ScopedVariant::FromGuid(kForeign)}});
        Plant(m_path, kContentLibrary,
              {{kSetName, Text(L"Library")},
               {kLibrarySizeDesignation, Text(L"M6")},
               {kLibraryDomainCategories, Text(L"Bolts")}});
    }

    /// All that the old file had, but for the dates.
    static std::wstring Values(PropertyFile& file)
    {
        std::wstring values;
        for (const auto& [fmtid, id] : {std::pair<GUID, PROPID>(kSummary, kTitle),
                                        {kSummary, 4},
                                        {kDocumentSummary, 15},
                                        {kDesignTracking, kSizeDesignation},
                                        {kDesignTracking, kCategories}})
            values += file(fmtid, id).Value() + L";";
        for (const wchar_t* name : {L"Colour", L"Count", L"Weight", L"Checked"})
            values += file[name].Value() + L";";
        return values;
    }

    // Asks each old set for property 2 and counts those that do not answer `no set`. A set that
    // exists without that property still counts as left.
    size_t OldSetsLeft() const
    {
        return std::ranges::count_if(KQxPropertyMigrationUtil::PropertySetMigrations(), [&](const auto& migration) {
            return Stored(m_path, migration.first, 2U) != L"no set";
        });
    }

    // Follows the order in `Values`. `M6` and `Bolts` were planted in the content library and are
    // expected in the design tracking set.
    static constexpr const wchar_t* kValues = L"Équerre;Ada;Acme;M6;Bolts;Grün;12;2.5;Yes;";
};

TEST_F(PropertyMigrationTest, AnOldFileIsMigratedOnceHoweverOftenItIsSaved)
{
    MakeOldFile();
    for (int round = 0; round < 3; ++round)
    {
        PropertyFile file(m_path);
        EXPECT_TRUE(file.Ok() && !file.IsDirty());
        // Only the first round meets the old form; its save must leave a file that the later
        // rounds no longer treat as old.
        EXPECT_EQ(file->GetWasMigratedToR6(), round == 0);
        EXPECT_EQ(Values(file), kValues);
        // A different value each round makes sure that the save has something to write.
        file(kDesignTracking, kPartNumber).Value(std::to_wstring(round));
        ASSERT_TRUE(file.Flush());
        EXPECT_EQ(OldSetsLeft(), 0U);
    }

    PropertyFile file(m_path);
    EXPECT_EQ(file(kDesignTracking, kDateChecked).RawDataFileTime(), Time(2003, 5, 2));
    EXPECT_EQ(file[L"Due"].RawDataFileTime(), Time(2003, 5, 2));
    // A type that the custom set has no conversion for is stored unchanged, as a 4-byte float.
    EXPECT_EQ(Stored(m_path, kUserDefined, L"Odd"), L"[VT_R4](0.500)");
    EXPECT_EQ(Stored(m_path, kContentLibrary, kLibrarySizeDesignation), L"absent");
}

TEST_F(PropertyMigrationTest, CategoriesEditedAfterTheMigrationOutlastTheNextOne)
{
    MakeOldFile();
    PropertyFile file(m_path);
    // The planted library value is `Bolts`. If the save left it in the library set, the next read
    // would move it over the edited value.
    file(kDesignTracking, kCategories).Value(L"Edited");
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(PropertyFile(m_path)(kDesignTracking, kCategories).Value(), L"Edited");
}

TEST_F(PropertyMigrationTest, WhicheverCallFailsTheFileIsTheOldOneOrTheNewOne)
{
    MakeOldFile();
    const std::string old = m_folder.Read(L"Part.kqd");
    size_t calls = 0;
    // Starts from the old file each time and lets the storage call with this index fail, counting
    // from 0. The reading is included, so there may be no manager at all, which counts as a failed
    // save.
    const auto saveWithFailureAt = [&](size_t failing) {
        m_folder.Write(L"Part.kqd", old);
        calls = 0;
        const StorageFaults faults([&](std::string_view) { return calls++ == failing ? STG_E_READFAULT : S_OK; });
        PropertyFile file(m_path);
        if (file.Manager())
            file(kDesignTracking, kPartNumber).Value(L"New");
        return file.Manager() && file.Flush();
    };
    // No call has the index `SIZE_MAX`, so this run succeeds and leaves the total number of calls
    // in `calls`.
    ASSERT_TRUE(saveWithFailureAt(SIZE_MAX));

    // The total is copied first because every run resets `calls`.
    for (size_t failing = 0, allCalls = calls; failing < allCalls; ++failing)
    {
        // A refused save must leave the old bytes exactly. A save that reports success despite the
        // failed call must have written everything: values, dates converted once, and no old sets.
        if (!saveWithFailureAt(failing))
        {
            EXPECT_TRUE(m_folder.Read(L"Part.kqd") == old) << failing;
            continue;
        }
        PropertyFile file(m_path);
        EXPECT_EQ(Values(file) + file(kDesignTracking, kPartNumber).Value(), kValues + std::wstring(L"New")) << failing;
        EXPECT_EQ(file(kDesignTracking, kDateChecked).RawDataFileTime(), Time(2003, 5, 2)) << failing;
        EXPECT_EQ(file[L"Due"].RawDataFileTime(), Time(2003, 5, 2)) << failing;
        EXPECT_EQ(OldSetsLeft(), 0U) << failing;
    }
}

TEST_F(PropertyMigrationTest, ARefusedWriteKeepsTheOldSets)
{
    MakeOldFile();
    PropertyFile file(m_path);
    file(kSummary, kTitle).Value(L"Refused");
    // Another writer changes the revision after the file was read. The save is then refused with
    // `S_FALSE`, the edit stays pending, and all three old sets remain.
    Plant(m_path, kDesignTracking, {{kPartRevisionId, ScopedVariant::FromGuid(GUID::Random())}});
    EXPECT_TRUE(!file.Flush() && file.LastError() == S_FALSE && file.IsDirty());
    EXPECT_EQ(OldSetsLeft(), 3U);
}

TEST_F(PropertyMigrationTest, ReadingTheOldSetDoesNotMakeAnUnreadableOwnSetWritable)
{
    MakeOldFile();
    Plant(m_path, kUserDefined, {{20, Text(L"unseen"), L"Own"}});
    bool hasFailed = false;
    const StorageFaults faults([&](std::string_view call) {
        // `std::exchange` lets just the first call fail. The later reading of the old set
        // succeeds, and that success must not clear the error of the document's own custom set.
        return call == "GetEnumerator" && !std::exchange(hasFailed, true) ? STG_E_READFAULT : S_OK;
    });
    PropertyFile file(m_path);
    ASSERT_TRUE(file.Manager());
    // Writing the set now would erase the value that could not be read, so the save has to return
    // the reading error.
    EXPECT_EQ(file->SimpleSave(true), STG_E_READFAULT);
    EXPECT_EQ(Stored(m_path, kUserDefined, L"Own"), L"unseen");
}

TEST_F(PropertyMigrationTest, TheReleaseDecidesWhichLibraryValuesAreRewritten)
{
    // Release, build, stored schema revision, then the expected schema, moniker, family folder and
    // categories. Neighbouring rows sit on either side of a limit: library categories replace
    // `Own` at build 63 of release 9 but not at 64, and the schema is rewritten at build 215 of
    // release 10 but not at 216.
    const std::tuple<int32_t, int32_t, const wchar_t*, const wchar_t*> cases[] = {
        {6, 0, L"", L"R10.0.0 (R6.0)|Sub@M6||Library's"},
        {6, 0, L"R7.0", L"R10.0.0 (R7.0)|Sub||Library's"},
        {9, 63, L"", L"R10.0.0 ()|||Library's"},
        {9, 64, L"", L"R10.0.0 ()|||Own"},
        {10, 199, L"Piping 9.0", L"R10.0.0 (Piping 9.0)||Pipes|Own"},
        {10, 200, L"Piping 9.0", L"R10.0.0 (Piping 9.0)||Pipes|"},
        {10, 215, L"Piping 9.0", L"Piping 9.0||Pipes|"},
        {10, 216, L"Piping 9.0", L"Piping 9.0|||"},
    };
    Plant(m_path, kDesignTracking, {{kDomainCategories, Text(L"Own")}});
    Plant(m_path, kContentLibrary,
          {{kSetName, Text(L"Library")},
           {kSubLibrary, Text(L"Sub")},
           {kMember, Text(L"M6")},
           {kFamily, Text(L"Pipes")},
           {kLibraryDomainCategories, Text(L"Library's")}});
    for (const auto& [release, build, schema, expected] : cases)
    {
        SetRelease(m_path, release, build);
        // Nothing is saved in this loop, so the values planted above serve every case and just the
        // schema revision has to be replaced.
        Plant(m_path, kContentLibrary, {{kSchemaRevision, Text(schema)}});
        PropertyFile file(m_path);
        std::wstring values;
        for (const PROPID id : {kSchemaRevision, kMoniker, kFamilyFolder})
            values += file(kContentLibrary, id).Value() + L"|";
        EXPECT_EQ(values + file(kDesignTracking, kCategories).Value(), expected) << release << '.' << build;
    }
}

TEST_F(PropertyMigrationTest, DatesAreMigratedQuietlyAndNotAgainThroughAWrapper)
{
    MakeOldFile();
    {
        // The switch holds for the whole process, so it is set back before the file is read again
        // and before other tests run.
        SetPreTuvoDatePropertyBehavior(true);
        PropertyFile file(m_path);
        file->GetPropertyManager(L"PWRAPP");
        ASSERT_TRUE(file.Flush());
        SetPreTuvoDatePropertyBehavior(false);
    }
    SetRelease(m_path, 20, 0);
    constexpr GUID kObsolete("C80CD01B-BCEA-4439-A651-1B1A3E3822BB");
    Plant(m_path, kObsolete, {{kSetName, Text(L"Obsolete")}});

    PropertyFile file(m_path);
    // The wrapper hands on the root's date. Converting it a second time on that way would give 1
    // May.
    EXPECT_EQ(file->FindPropertyManager(L"PWRAPP")->Property(kUserDefined, L"Due")->RawDataFileTime(),
              Time(2003, 5, 2));
    // Converting dates on reading does not count as an edit, and a set with this id is not offered
    // although it has a name.
    EXPECT_TRUE(!file.IsDirty() && !file->PropertySet(kObsolete));
}

} // namespace
