/*
 * Runs DMePropertyMgr and DMePropertyStorage against a real compound file in a temporary folder. A
 * storage is opened on the file, managers read or change one set through it, and ForceCommit
 * brings the changes to disk. Tests open a second storage, or read the file directly, to tell what
 * was saved from what is still pending. The fixture's other streams and storages serve to show
 * that the rest of the file is left alone.
 */
#include "platform/os/Files.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/DMePropertyMgr.h"
#include "platform/storage/DMePropertyStorage.h"
#include "platform/storage/PropertySetStream.h"
#include "tests/support/StandardSets.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Variants.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using enum DMePropertyMgr::Mode;

constexpr HNxGUID kFmtid("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");

// m_folder has to stay declared before m_path, whose initialiser asks it for the path. The
// constructor body runs after both are ready and puts the file in place before a test starts.
class PropertyStorageTest : public testing::Test
{
protected:
    PropertyStorageTest()
    {
        m_others.streams[L"Model"] = {1, 2, 3};
        m_others.storages[L"Graphics"].streams[L"Mesh"] = Bytes(9000, 4);
        std::ignore = WriteCompoundFile(m_path, m_others);
    }

    // Each call gives an independent storage on the same file, so two of them can play two users
    // of one document.
    std::unique_ptr<DMePropertyStorage> Open() const
    {
        std::unique_ptr<DMePropertyStorage> storage;
        EXPECT_EQ(DMePropertyStorage::Create(m_path, true, storage), S_OK);
        return storage;
    }

    // Gives "-" when the property can't be read, which keeps a missing value apart from an empty
    // text. The text is copied into the result before the variant that owns it is destroyed.
    static std::wstring TextIn(DMePropertyStorage& storage, const std::wstring& part, const PROPSPEC& property = 2U)
    {
        ScopedVariant value;
        return DMePropertyMgr(storage, part, kFmtid, kRead).ReadProperty(property, value) == S_OK ? value.pwszVal
                                                                                                  : L"-";
    }

    TempFolder m_folder;
    std::wstring m_path = m_folder.Path(L"File.kqd");
    CompoundStorage m_others;
};

TEST_F(PropertyStorageTest, TheModeDecidesWhatAMissingSetMeans)
{
    const auto storage = Open();
    // An empty identifier selects no set, so there is nothing that could be missing.
    EXPECT_EQ(DMePropertyMgr(*storage, {}, kRead).LastError(), S_OK);
    EXPECT_EQ(DMePropertyMgr(*storage, kFmtid, kRead).LastError(), STG_E_FILENOTFOUND);
    // kChange needs an existing set, and the failure of opening it is what the later write
    // reports.
    EXPECT_EQ(DMePropertyMgr(*storage, kFmtid, kChange).WriteProperty(2, L"x"), STG_E_FILENOTFOUND);

    DMePropertyMgr writer(*storage, kFmtid, kWrite);
    // With kWrite a missing set is no error. Deleting from it succeeds, and the set still does not
    // exist afterwards.
    EXPECT_EQ(writer.DeleteProperty(2), S_OK);
    EXPECT_EQ(writer.DeletePropertySet(), S_OK);
    EXPECT_FALSE(writer.ExistsOnDisk(kFmtid));
    EXPECT_EQ(writer.WriteProperty(1, L"the code page's id"), E_INVALIDARG);
    EXPECT_EQ(writer.WriteProperty(2, L"x"), S_OK);
    // No commit has taken place: managers on the same storage share its pending changes.
    EXPECT_EQ(TextIn(*storage, L""), L"x");
    EXPECT_EQ(DMePropertyMgr(*storage, kFmtid, kRead).WriteProperty(2, L"y"), STG_E_ACCESSDENIED);
}

TEST_F(PropertyStorageTest, NamesFollowTheSetsCaseRuleAndGoWithTheirValues)
{
    const auto storage = Open();
    DMePropertyMgr writer(*storage, kFmtid, kWrite);
    writer.WriteProperty(9, L"unnamed");
    // A new name takes the lowest free id from 2 upwards, so "Size" gets 2 although 9 is in use.
    writer.WriteProperty(L"Size", Text(L"A"));
    EXPECT_EQ(TextIn(*storage, L"", L"SIZE"), L"A");

    // Changing the case rule keeps the values already there. "SIZE" then no longer matches "Size"
    // and becomes a new property with id 3.
    writer.InitPropertySet(kFmtid, DMePropertyMgr::kCaseSensitive);
    writer.WriteProperty(L"SIZE", Text(L"B"));
    // Deleting the value drops its name as well, so the value written under 2 next has none.
    writer.DeleteProperty(2);
    writer.WriteProperty(2, L"C");
    std::vector<STATPROPSTG> entries;
    ASSERT_EQ(writer.GetEnumerator(entries), S_OK);
    std::wstring listed;
    for (const STATPROPSTG& entry : entries)
        listed += std::to_wstring(entry.propid) + L"=" + entry.name + L" ";
    EXPECT_EQ(listed, L"2= 3=SIZE 9= ");
}

TEST_F(PropertyStorageTest, AnyTextNamesAPartAndTheRestOfTheFileStays)
{
    // These cover names that differ only in case, one that looks like a path, and one longer than
    // the 31 characters a compound file allows for an entry.
    const std::wstring parts[] = {L"a", L"A", L"../../etc", std::wstring(200, L'x')};
    const auto storage = Open();
    for (const std::wstring& part : parts)
        DMePropertyMgr(*storage, part, kFmtid, kWrite).WriteProperty(2, part);
    ASSERT_EQ(storage->ForceCommit(), S_OK);

    const auto reader = Open();
    for (const std::wstring& part : parts)
    {
        EXPECT_EQ(TextIn(*reader, part), part);
        EXPECT_EQ(storage->DeleteVirtualPartPropertyStorage(part), S_OK);
    }
    ASSERT_EQ(storage->ForceCommit(), S_OK);
    // With the parts deleted, the file has to equal what the fixture wrote, with no empty
    // container left behind.
    EXPECT_TRUE(ReadCompoundFile(m_path) == m_others);
}

TEST_F(PropertyStorageTest, AStorageSeesWhatAnotherSavesAndDoesNotOverwriteItUnasked)
{
    const auto first = Open();
    const auto second = Open();
    for (const wchar_t* text : {L"1", L"2", L"3"})
    {
        DMePropertyMgr(*first, kFmtid, kWrite).WriteProperty(2, text);
        ASSERT_EQ(first->ForceCommit(), S_OK);
        // The second storage has been open all along and has no changes of its own, so it has to
        // notice each save.
        EXPECT_EQ(TextIn(*second, L""), text);
    }

    DMePropertyMgr(*first, kFmtid, kWrite).WriteProperty(2, L"first");
    DMePropertyMgr(*second, kFmtid, kWrite).WriteProperty(2, L"second");
    ASSERT_EQ(first->ForceCommit(), S_OK);
    // S_FALSE is a success code, so a caller that tests only for failure would not learn that its
    // changes were not written.
    EXPECT_EQ(second->ForceCommit(), S_FALSE);
    EXPECT_EQ(TextIn(*Open(), L""), L"first");

    ASSERT_TRUE(HNx::SetFileReadOnly(m_path, true));
    // The failed save must not lose the pending change: the same call succeeds once the file is
    // writable, and "second" arrives on disk.
    EXPECT_EQ(second->ForceCommit(true), STG_E_WRITEFAULT);
    ASSERT_TRUE(HNx::SetFileReadOnly(m_path, false));
    EXPECT_EQ(second->ForceCommit(true), S_OK);
    EXPECT_EQ(TextIn(*first, L""), L"second");
}

TEST_F(PropertyStorageTest, TheOtherStreamsOfTheFileAreNotRead)
{
    // The first entry of this Linux file counts the bytes the process has read. Where the file
    // can't be opened, count stays 0 and the test is skipped.
    const auto bytesRead = [] {
        std::string label;
        size_t count = 0;
        std::ifstream("/proc/self/io") >> label >> count;
        return count;
    };
    // Reading this stream would add 8,000,000 bytes, far above the limit of 500,000 below, while
    // the set itself is tiny.
    m_others.streams[L"Model"].resize(8'000'000);
    m_others.streams[PropertySetStreamName(kFmtid)] = FormatPropertySetStream({{kFmtid, {{2, Text(L"x")}}, {}}});
    ASSERT_TRUE(WriteCompoundFile(m_path, m_others));

    const size_t before = bytesRead();
    if (before == 0)
        GTEST_SKIP() << "This system does not count what a process reads.";
    EXPECT_EQ(TextIn(*Open(), L""), L"x");
    EXPECT_LT(bytesRead() - before, 500'000U);
}

TEST_F(PropertyStorageTest, TheTwoSetsOfTheDocumentSummaryStreamComeAndGoSeparately)
{
    WriteStandardSets(m_path);
    // Opens the file afresh for each deletion, so the second one works on what the first one
    // saved.
    const auto deleteSet = [this](const HNxGUID& fmtid) {
        const auto storage = Open();
        EXPECT_EQ(DMePropertyMgr(*storage, fmtid, kChange).DeletePropertySet(), S_OK);
        EXPECT_EQ(storage->ForceCommit(), S_OK);
        std::vector<HNxGUID> left;
        DMePropertyMgr(*storage, {}, kRead).GetStorageEnumerator(left);
        return left;
    };
    EXPECT_EQ(deleteSet(FMTID_DocSummaryInformation),
              (std::vector{FMTID_UserDefinedProperties, FMTID_SummaryInformation}));
    EXPECT_EQ(deleteSet(FMTID_UserDefinedProperties), std::vector{FMTID_SummaryInformation});
    // The shared stream stays while one of its sets is left and disappears with the last, which
    // leaves the summary stream alone.
    EXPECT_EQ(ReadCompoundFile(m_path)->streams.size(), 1U);
}

TEST_F(PropertyStorageTest, SetsInTheWrongOrderAndSetsStoredAsStoragesAreKept)
{
    const std::wstring asStorage = PropertySetStreamName(kFmtid);
    m_others.storages[asStorage].streams[L"CONTENTS"] = {5};
    // The user-defined set stands first here, the reverse of the order in the standard file.
    // Changing it must not cost the set behind it.
    m_others.streams[PropertySetStreamName(FMTID_UserDefinedProperties)] = FormatPropertySetStream(
        {{FMTID_UserDefinedProperties, {}, {}}, {FMTID_DocSummaryInformation, {{2, Text(L"kept")}}, {}}});
    std::ignore = WriteCompoundFile(m_path, m_others);

    const auto storage = Open();
    EXPECT_EQ(DMePropertyMgr(*storage, FMTID_UserDefinedProperties, kChange).WriteProperty(2, L"new"), S_OK);
    ASSERT_EQ(storage->ForceCommit(), S_OK);
    ScopedVariant value;
    // The storage made by Open lives until the end of the full expression, and so outlasts the
    // manager that refers to it.
    EXPECT_EQ(DMePropertyMgr(*Open(), FMTID_DocSummaryInformation, kRead).ReadProperty(2U, value), S_OK);
    EXPECT_EQ(ReadCompoundFile(m_path)->storages.at(asStorage), m_others.storages.at(asStorage));
}

TEST_F(PropertyStorageTest, ADamagedSetIsListedAndNeitherReadNorOverwritten)
{
    m_others.streams[PropertySetStreamName(kFmtid)] = {0xFE, 0xFF, 0};
    ASSERT_TRUE(WriteCompoundFile(m_path, m_others));
    const auto storage = Open();
    DMePropertyMgr writer(*storage, kFmtid, kWrite);
    // kWrite would create a missing set, but one that is present and unreadable must not be taken
    // for missing and replaced.
    EXPECT_EQ(writer.WriteProperty(2, L"x"), STG_E_DOCFILECORRUPT);
    std::vector<HNxGUID> fmtids;
    writer.GetStorageEnumerator(fmtids);
    // Three bytes are too few to hold an identifier, so the listing has to take it from the
    // stream's name.
    EXPECT_EQ(fmtids, std::vector{kFmtid});
}

} // namespace
