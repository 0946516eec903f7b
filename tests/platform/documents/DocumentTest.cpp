#include "host/model/SampleObject.h"
#include "platform/os/Files.h"
#include "platform/util/HNxString.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HostTest.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/Python.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace
{

class Document : public HostTest
{
protected:
    void SaveWithRoot(const std::wstring& name)
    {
        const auto document = SampleDocument::Create();
        document->ModelSegment()->SetRoot(new (document->ModelSegment()) SampleObject(name));
        document->Document().SaveVeltrinBlob(Bytes{1, 2, 3}, &document->Rep());
        m_lastResult = document->Document().Save(m_path);
    }

    std::wstring StoredRootName() const
    {
        return SampleDocument::Open(m_path)->ModelSegment()->GetRoot().As<SampleObject>()->Name();
    }

    /// A root name long enough for its segment to be read from the file rather than kept in memory.
    void SaveWithLazyRoot(const std::wstring& name)
    {
        const auto document = SampleDocument::Create();
        DMeSegment* lazy = document->Database().CreateSegment(L"Lazy", nullptr, DMeDatabase::Loading::kOnDemand);
        lazy->SetRoot(new (lazy) SampleObject(name));
        m_lastResult = document->Document().Save(m_path);
    }

    /// Empty unless the segment that loads on demand was not loaded yet, and loads.
    static std::wstring LazyRootName(SampleDocument& document)
    {
        DMeSegment& lazy = *document.Database().FindSegment(L"Lazy");
        return !lazy.IsLoaded() && document.Database().LoadSegment(lazy) ? lazy.GetRoot().As<SampleObject>()->Name()
                                                                         : L"";
    }

    const std::wstring m_path = m_folder.Path(L"Bracket.kqd");
    HNxResult m_lastResult;
};

} // namespace

TEST_F(Document, ComesBackInAnotherProcessWithItsBlob)
{
    InAnotherProcess([&] { SaveWithRoot(L"Body"); });
    const auto document = SampleDocument::Open(m_path);
    ASSERT_NE(document, nullptr);
    const DMeRef<SampleObject> root = document->ModelSegment()->GetRoot().As<SampleObject>();
    EXPECT_EQ(root->Name(), L"Body");
    EXPECT_EQ(UFRx::DocumentOf(root.GetTarget())->FilePath(), m_path);
    EXPECT_EQ(document->Document().LoadVeltrinBlob(), (Bytes{1, 2, 3}));
    EXPECT_EQ(UFRxDocument::LoadVeltrinBlob(m_path), (Bytes{1, 2, 3}));
}

TEST_F(Document, IsACompoundFileThatAnotherReaderOpens)
{
    SaveWithRoot(L"Body");
    EXPECT_NO_THROW(RunPython(R"(
import olefile, sys
file = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
assert file.openstream('AssetBlob').read() == bytes([1, 2, 3])
assert 'Body'.encode('utf-16-le') in file.openstream('Database/Segment1').read()
)",
                              {m_path}));
}

TEST_F(Document, ASaveThatFailsPartWayLeavesTheOldFileWhole)
{
    SaveWithRoot(L"Old");
    InAnotherProcess([&] {
        const FullDisk fullDisk;
        SaveWithRoot(L"New");
        EXPECT_EQ(m_lastResult.Code(), UFRxDocument::kCannotWriteCode);
    });
    EXPECT_EQ(StoredRootName(), L"Old");
}

TEST_F(Document, IsSavedWhereThereIsRoomForTheFileAlone)
{
    if (!MayMountPrivately())
        GTEST_SKIP() << "This process may not mount file systems of its own.";
    const std::wstring folder = m_folder.MakeFolder(L"Small");
    InAnotherProcess([&] {
        // Room for the file, but not for it and what the save keeps of its large stream beside it.
        ASSERT_TRUE(MountPrivately(HNx::NativePath(folder), "size=4m"));
        const std::wstring name(1'500'000, L'x');
        const auto document = SampleDocument::Create();
        document->ModelSegment()->SetRoot(new (document->ModelSegment()) SampleObject(name));
        ASSERT_TRUE(document->Document().Save(folder + L"Large.kqd").IsSuccess());
        const auto opened = SampleDocument::Open(folder + L"Large.kqd");
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->ModelSegment()->GetRoot().As<SampleObject>()->Name(), name);
    });
}

TEST_F(Document, AFileThatIsNoDocumentIsReported)
{
    EXPECT_EQ(SampleDocument::Open(m_folder.Write(L"Text.kqd", "text")), nullptr);
    EXPECT_EQ(SampleDocument::Open(m_folder.Path(L"Missing.kqd")), nullptr);
    EXPECT_THAT(TakeReportedCodes(),
                testing::ElementsAre(UFRxDocument::kCannotReadCode, UFRxDocument::kCannotReadCode));
}

TEST_F(Document, WhoseDatabaseIsUnloadedIsSavedAsItWasLastOpenedOrSaved)
{
    const auto saveUnloaded = [&](SampleDocument& document, const wchar_t* name) {
        document.ModelSegment()->SetRoot(new (document.ModelSegment()) SampleObject(L"Dropped"));
        document.Rep().UnloadDatabase();
        const std::wstring path = m_folder.Path(name);
        EXPECT_TRUE(document.Document().Save(path).IsSuccess());
        const auto saved = SampleDocument::Open(path);
        return saved ? saved->ModelSegment()->GetRoot().As<SampleObject>()->Name() : L"";
    };

    // What a document has opened or saved stays what it saves, though its file is replaced meanwhile.
    SaveWithRoot(L"Opened");
    const auto opened = SampleDocument::Open(m_path);
    const auto resaved = SampleDocument::Open(m_path);
    ASSERT_TRUE(opened && resaved);
    SaveWithRoot(L"Replaced");
    EXPECT_EQ(saveUnloaded(*opened, L"FromOpened.kqd"), L"Opened");
    EXPECT_EQ(opened->Document().LoadVeltrinBlob(), (Bytes{1, 2, 3}));

    resaved->ModelSegment()->SetRoot(new (resaved->ModelSegment()) SampleObject(L"Saved"));
    ASSERT_TRUE(resaved->Document().Save(m_path).IsSuccess());
    SaveWithRoot(L"Replaced again");
    EXPECT_EQ(saveUnloaded(*resaved, L"FromSaved.kqd"), L"Saved");
}

TEST_F(Document, ASegmentThatLoadsOnDemandIsReadFromTheFileThatWasOpened)
{
    const std::wstring name(10'000, L'n');
    SaveWithLazyRoot(name);
    ASSERT_TRUE(m_lastResult.IsSuccess());

    const auto opened = SampleDocument::Open(m_path);
    const auto resaved = SampleDocument::Open(m_path);
    ASSERT_TRUE(opened && resaved);
    SaveWithRoot(L"Replaced");
    EXPECT_EQ(LazyRootName(*opened), name);

    // Saved while unloaded, the segment is copied from the file that was opened.
    const std::wstring copy = m_folder.Path(L"Copy.kqd");
    ASSERT_TRUE(resaved->Document().Save(copy).IsSuccess());
    EXPECT_EQ(LazyRootName(*SampleDocument::Open(copy)), name);
    EXPECT_EQ(LazyRootName(*resaved), name);
}

TEST_F(Document, ASaveElsewhereLetsGoOfTheOpenedFileThoughASegmentIsNotLoaded)
{
    namespace fs = std::filesystem;
    const auto isOpenHere = [](const fs::path& file) {
        std::error_code error;
        for (const fs::directory_entry& descriptor : fs::directory_iterator("/proc/self/fd", error))
            if (fs::equivalent(descriptor.path(), file, error))
                return true;
        return false;
    };
    const std::wstring name(10'000, L'n');
    SaveWithLazyRoot(name);
    ASSERT_TRUE(m_lastResult.IsSuccess());

    // The segments that are not loaded, and all of them in a database that is not, are read from the new file.
    for (const bool isDatabaseUnloaded : {false, true})
    {
        const auto document = SampleDocument::Open(m_path);
        ASSERT_TRUE(document);
        if (!isOpenHere(HNx::NativePath(m_path)))
            GTEST_SKIP() << "This process cannot see its open files.";
        if (isDatabaseUnloaded)
            document->Rep().UnloadDatabase();

        ASSERT_TRUE(document->Document().Save(m_folder.Path(L"Copy.kqd")).IsSuccess());
        EXPECT_FALSE(isOpenHere(HNx::NativePath(m_path))) << isDatabaseUnloaded;
        const std::wstring again = m_folder.Path(L"Again.kqd");
        ASSERT_TRUE(document->Document().Save(again).IsSuccess());
        EXPECT_EQ(LazyRootName(*SampleDocument::Open(again)), name) << isDatabaseUnloaded;
    }
}
