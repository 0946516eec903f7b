// Every writer is killed and refused in earnest. All the work is done in child processes, so that each of them knows
// nothing of the others but the files.

#include "host/model/SampleObject.h"
#include "host/styles/SampleStyles.h"
#include "kq/assets/KQxVeltrinAPIUtils.h"
#include "kq/properties/KQxPropertyFilenameSupport.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyManager.h"
#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "kq/stylekinds/KQxLayerStyle.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLockStylesLibraryUtil.h"
#include "platform/os/Files.h"
#include "platform/os/LockFile.h"
#include "platform/util/HNxPref_Reg.h"
#include "tests/robustness/TracedProcess.h"
#include "tests/support/FullDisk.h"
#include "tests/support/HostTest.h"

#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cstring>

namespace
{

using Library = KQxGlobalStylesManager;
using Assets = KQxVeltrinAPIUtils;
using Save = TracedProcess::Work;
using Text = const std::wstring&;

constexpr wchar_t kOld[] = L"Old";
constexpr wchar_t kNew[] = L"New";

/// A writer, and a file of its own that holds a mark somewhere.
struct Writer
{
    const char* name;
    const wchar_t* file;
    /// Gets ready to store the mark. The save answers false exactly when the writer reports a failure.
    Save (*prepare)(Text path, Text mark);
    /// The mark, as the file's own reader finds it.
    std::wstring (*read)(Text path);
    /// The file of the lock that is held during the save, if any.
    const wchar_t* lock = nullptr;
    /// Whether a save that finds too little room tries again in another way.
    bool retriesForRoom = false;
};

void PrintTo(const Writer& writer, std::ostream* stream)
{
    *stream << writer.name;
}

KQxProperty& TitleIn(const KQxPropertyManager& properties)
{
    return *properties.Property(KQP::kSummary, KQP::kTitle);
}

constexpr wchar_t kOnDemandSegment[] = L"Drawings";
constexpr wchar_t kLargeSegment[] = L"Mesh";

/// Large enough for its segment to stay in the opened file, from which a save copies it while it is not loaded.
std::wstring OnDemandText()
{
    return std::wstring(10'000, L'd');
}

/// The mark, again and again: a segment that holds it is so large that a save spills it beside the target.
std::wstring LargeText(Text mark)
{
    constexpr size_t kLength = 600'000;
    std::wstring text;
    while (text.size() < kLength)
        text += mark;
    return text;
}

std::wstring RootName(const DMeSegment& segment)
{
    const SampleObject* root = segment.GetRoot().As<SampleObject>().GetTarget();
    return root ? root->Name() : L"No root";
}

/// Gives the document's segments, the model, a large one and one that loads on demand, what a save of the mark holds.
/// The one that loads on demand is made once, and is never loaded afterwards.
void Fill(SampleDocument& document, Text mark)
{
    DMeDatabase& database = document.Database();
    if (!database.FindSegment(kOnDemandSegment))
    {
        DMeSegment* onDemand = database.CreateSegment(kOnDemandSegment, nullptr, DMeDatabase::Loading::kOnDemand);
        onDemand->SetRoot(new (onDemand) SampleObject(OnDemandText()));
    }
    DMeSegment* large = database.FindSegment(kLargeSegment);
    if (large)
        delete large->GetRoot().GetTarget();
    else
        large = database.CreateSegment(kLargeSegment);
    large->SetRoot(new (large) SampleObject(LargeText(mark)));
    document.ModelSegment()->SetRoot(new (document.ModelSegment()) SampleObject(mark));
}

/// Whether the segments hold what Fill gave them, read afresh: the one that loads on demand is loaded only now.
bool HoldsEverywhere(SampleDocument& document, Text mark)
{
    DMeDatabase& database = document.Database();
    DMeSegment* large = database.FindSegment(kLargeSegment);
    DMeSegment* onDemand = database.FindSegment(kOnDemandSegment);
    return RootName(*document.ModelSegment()) == mark && large && RootName(*large) == LargeText(mark) && onDemand &&
           !onDemand->IsLoaded() && database.LoadSegment(*onDemand) && RootName(*onDemand) == OnDemandText();
}

Save PrepareDocument(Text path, Text mark)
{
    const std::shared_ptr document = HNx::DoesFileExist(path) ? SampleDocument::Open(path) : SampleDocument::Create();
    Fill(*document, mark);
    TitleIn(*document->Rep().GetKQxPropertyManager()).Value(mark);
    return [=] { return document->Save(path).IsSuccess(); };
}

std::wstring ReadDocument(Text path)
{
    const auto document = SampleDocument::Open(path);
    if (!document)
        return L"Not opened";
    const std::wstring mark = TitleIn(*document->Rep().GetKQxPropertyManager()).Value();
    return HoldsEverywhere(*document, mark) ? mark : L"A mixture";
}

Save PrepareProperties(Text path, Text mark)
{
    if (!HNx::DoesFileExist(path))
        return PrepareDocument(path, mark);
    const auto file = std::make_shared<KQxPropertyFilenameSupport>(path, true);
    const KQxPropertyManager* properties = file->Manager();
    if (!file->Ok())
        return [] { return false; };
    TitleIn(*properties).Value(mark);
    return [=] { return file->Flush(); };
}

std::wstring ReadProperties(Text path)
{
    KQxPropertyFilenameSupport file(path, false);
    const auto document = SampleDocument::Open(path);
    return document && HoldsEverywhere(*document, kOld) ? TitleIn(*file.Manager()).Value() : L"The rest is lost";
}

FWxStyle& LayerOf(const KQxStylesManager& manager)
{
    return *manager.GetStylesCollection(KQxStylesManager::c_LayersCollection, {})->FindOwnStyle(L"Hidden");
}

Save PrepareStyleLibrary(Text, Text mark)
{
    LayerOf(Library::GetInstance()).SetStyleDescription(mark);
    return [] {
        KQxLockStylesLibraryUtil lock;
        if (!lock.LockStylesLibrary(false))
            return false;
        Library::SaveAllCollections();
        return HNx::TakeReportedResults().empty();
    };
}

std::wstring ReadStyleLibrary(Text)
{
    return LayerOf(Library::GetInstance()).GetStyleDescription();
}

Save PrepareExport(Text path, Text mark)
{
    const FWxStylesCollection* layers =
        Library::GetInstance().GetStylesCollection(KQxStylesManager::c_LayersCollection, {});
    LayerOf(Library::GetInstance()).SetStyleDescription(mark);
    FWxStyleRefs styles;
    for (FWxStyle* layer : layers->GetOwnStyles())
        styles.push_back(layer);
    return [=] {
        Library::GetInstance().ExportStyle(styles, path);
        return HNx::TakeReportedResults().empty();
    };
}

std::wstring ReadExport(Text path)
{
    const auto drawing = SampleDocument::Create(UFRxDocumentType::kDrawing);
    KQxLocalStylesManager& styles = drawing->Get<SampleStyles>().Manager();
    return styles.ImportStyle(path, nullptr).IsSuccess() ? LayerOf(styles).GetStyleDescription() : L"Not imported";
}

/// The marked pattern comes last, since a file that is cut short may still be read.
Save PreparePatterns(Text path, Text mark)
{
    KQxHatchPatternManager* patterns = Library::GetInstance().GetHatchPatternManager();
    KQxHatchPatternManager::Ids ids = patterns->GetOfferedHatches();
    KQxHatchPattern marked(mark, L"Marked", patterns->GetPatterns().back().PatternLines());
    patterns->AddManagedPattern(marked, false);
    ids.push_back(marked.Id());
    return [=] { return patterns->ExportHatchPatterns(ids, path); };
}

std::wstring ReadPatterns(Text path)
{
    KQxHatchPatternManager::Patterns patterns;
    return KQxHatchPatternManager::ParsePatternFile(path, patterns) ? patterns.back().Name() : L"Not read";
}

constexpr wchar_t kBrassId[] = L"shop:Brass";

Save PrepareAssetLibrary(Text path, Text mark)
{
    Assets::OpenVeltrinLibrary(path);
    return [=] { return Assets::RenameAsset(path, kBrassId, mark, AssetTypeEnum::kMaterial); };
}

std::wstring ReadAssetLibrary(Text path)
{
    return Assets::OpenVeltrinLibrary(path) ? Assets::GetAssetUIName(path, kBrassId) : L"Not opened";
}

constexpr wchar_t kPreferenceName[] = L"Mark";

Save PreparePreferences(Text path, Text mark)
{
    // Large enough to fill the disk.
    if (!HNx::DoesFileExist(path))
        HNxPref_Reg::Write(HNxUtil::GetSystemKey(), L"Padding", std::wstring(2000, L'.'));
    return [=] { return HNxPref_Reg::Write(HNxUtil::GetSystemKey(), kPreferenceName, mark) == HNxPref_Reg::kSuccess; };
}

std::wstring ReadPreferences(Text)
{
    std::wstring mark;
    HNxPref_Reg::Read(HNxUtil::GetSystemKey(), kPreferenceName, mark);
    return mark;
}

constexpr Writer kWriters[] = {
    {"Document", L"Part.kqd", PrepareDocument, ReadDocument, nullptr, true},
    {"BareFileProperties", L"Part.kqd", PrepareProperties, ReadProperties},
    {"StyleLibrary", L"DesignData/Styles/Layers.xml", PrepareStyleLibrary, ReadStyleLibrary,
     L"DesignData/Styles/StylesLibraryLockFile.lck"},
    {"ExportFile", L"Export.xml", PrepareExport, ReadExport},
    {"PatternFile", L"Patterns.pat", PreparePatterns, ReadPatterns},
    {"AssetLibrary", L"DesignData/Materials/Workshop.qorvlib", PrepareAssetLibrary, ReadAssetLibrary,
     L"DesignData/Materials/Workshop.qorvlib.lock"},
    {"Preferences", L"Roaming/Preferences.txt", PreparePreferences, ReadPreferences, L"Roaming/Preferences.txt.lck"},
};

std::vector<Writer> RetryingWriters()
{
    std::vector<Writer> writers;
    std::ranges::copy_if(kWriters, std::back_inserter(writers), &Writer::retriesForRoom);
    return writers;
}

MATCHER(Succeeded, "")
{
    return WIFEXITED(arg) && WEXITSTATUS(arg) == EXIT_SUCCESS;
}

MATCHER(ReportedFailure, "")
{
    return WIFEXITED(arg) && WEXITSTATUS(arg) == EXIT_FAILURE;
}

/// The writes that a save is refused: none, the n-th alone, or it and every one after it.
struct Refusal
{
    uint32_t write = 0;
    bool onlyThatOne = true;
    int error = ENOSPC;

    void ApplyTo(TracedProcess& writer) const
    {
        if (write != 0)
            writer.RefuseWrites(write, error, onlyThatOne);
    }
};

std::ostream& operator<<(std::ostream& stream, const Refusal& refusal)
{
    return stream << "write " << refusal.write << (refusal.onlyThatOne ? " alone" : " and all after it")
                  << " refused: " << std::strerror(refusal.error);
}

/// What the kills of a save left.
struct Kills
{
    uint32_t oldFiles = 0;
    uint32_t newFiles = 0;
    uint32_t lockHolders = 0; ///< Kills of a save that held its lock.
};

/// Begins with a file that holds the old mark.
class CrashTest : public HostTest, public testing::WithParamInterface<Writer>
{
protected:
    void SetUp() override
    {
        ASSERT_THAT(TracedProcess([&] { return GetParam().prepare(m_path, kOld); }).Finish(), Succeeded());
        ASSERT_TRUE(Holds(kOld));
        m_oldContent = m_folder.Read(GetParam().file);
        m_oldNeighbours = Neighbours();
    }

    /// A process that is about to store the new mark.
    /// @param around runs the save, under the conditions that it makes.
    TracedProcess StartSave(const std::function<bool(const Save&)>& around = &Save::operator()) const
    {
        return TracedProcess([&] { return std::bind_front(around, GetParam().prepare(m_path, kNew)); });
    }

    /// How many writes a save makes when none is refused. The old file is put back afterwards.
    uint32_t WritesOfASave() const
    {
        TracedProcess writer = StartSave();
        const bool isSaved = testing::Value(writer.Finish(), Succeeded());
        PutOldFileBack();
        return isSaved ? writer.Writes() : 0;
    }

    /// Kills a save at each of its system calls from the first on, and checks each time that the old file or the new
    /// one is whole and that no lock is left. Then lets one save run to its end, which what the killed ones left must
    /// not hinder. The file is left as that one saved it.
    void KillAtEveryCall(uint32_t first, const Refusal& refusal, Kills& kills) const
    {
        for (uint32_t call = first;; ++call)
        {
            SCOPED_TRACE(testing::Message() << "killed at system call " << call << ", " << refusal);
            TracedProcess writer = StartSave();
            refusal.ApplyTo(writer);
            if (!writer.Advance(call))
            {
                ASSERT_THAT(writer.Finish(), Succeeded());
                return;
            }
            kills.lockHolders += IsLocked();
            writer.Kill();

            ASSERT_FALSE(IsLocked());
            if (IsUntouched())
            {
                ++kills.oldFiles;
                continue;
            }
            ASSERT_TRUE(Holds(kNew));
            ++kills.newFiles;
            PutOldFileBack();
        }
    }

    bool Holds(Text mark) const
    {
        const auto check = [&] { return GetParam().read(m_path) == mark; };
        return testing::Value(TracedProcess([&] { return check; }).Finish(), Succeeded());
    }

    bool IsUntouched() const { return m_folder.Read(GetParam().file) == m_oldContent; }
    void PutOldFileBack() const { m_folder.Write(GetParam().file, m_oldContent); }
    bool IsLocked() const { return GetParam().lock && LockFile::IsHeld(m_folder.Path(GetParam().lock)); }

    /// How many files have appeared beside the writer's own. The file of a lock is used again, and does not count.
    size_t Litter() const { return Neighbours().size() - m_oldNeighbours.size(); }

    const std::wstring m_path = m_folder.Path(GetParam().file);

private:
    std::vector<std::wstring> Neighbours() const
    {
        std::vector<std::wstring> names = HNx::ListFolder(HNx::FolderOf(m_path));
        if (GetParam().lock)
            std::erase(names, HNx::FileNameOf(GetParam().lock));
        return names;
    }

    std::string m_oldContent;
    std::vector<std::wstring> m_oldNeighbours;
};

TEST_P(CrashTest, AKillAtAnySystemCallLeavesTheOldFileOrTheNewAndNoLock)
{
    Kills kills;
    ASSERT_NO_FATAL_FAILURE(KillAtEveryCall(1, {}, kills));
    EXPECT_TRUE(Holds(kNew));
    EXPECT_GT(kills.oldFiles, 0U);
    EXPECT_GT(kills.newFiles, 0U);
    EXPECT_EQ(kills.lockHolders > 0, GetParam().lock != nullptr);
    // The replacement has a name of its own only while it is closed and renamed.
    EXPECT_LE(Litter(), 2U);
    RecordProperty("killed", static_cast<int>(kills.oldFiles + kills.newFiles));
}

/// For want of room, and by a failing device.
TEST_P(CrashTest, ARefusedWriteFailsTheSaveOverTheOldFileOrLeavesTheNewOneWhole)
{
    if (!TracedProcess::CanRefuse())
        GTEST_SKIP() << "The tracer cannot refuse a call on this machine.";
    const uint32_t writes = WritesOfASave();
    ASSERT_GT(writes, 0U);
    uint32_t failures = 0;
    for (const int error : {ENOSPC, EIO})
    {
        for (const bool onlyThatOne : {true, false})
        {
            for (uint32_t write = 1; write <= writes; ++write)
            {
                const Refusal refusal{write, onlyThatOne, error};
                SCOPED_TRACE(testing::Message() << refusal);
                TracedProcess writer = StartSave();
                refusal.ApplyTo(writer);
                if (const int status = writer.Finish(); testing::Value(status, ReportedFailure()))
                {
                    ++failures;
                    EXPECT_TRUE(IsUntouched());
                }
                else
                {
                    EXPECT_THAT(status, Succeeded());
                    EXPECT_TRUE(Holds(kNew));
                }
                EXPECT_EQ(Litter(), 0U);
                PutOldFileBack();
            }
        }
    }
    // Refused every write, a save cannot succeed.
    EXPECT_GT(failures, 0U);
    RecordProperty("refused", static_cast<int>(4 * writes));
}

using RetryingWriterTest = CrashTest;

TEST_P(RetryingWriterTest, AKillAtAnySystemCallOfTheRetryForWantOfRoomLeavesTheOldFileOrTheNew)
{
    if (!TracedProcess::CanRefuse())
        GTEST_SKIP() << "The tracer cannot refuse a call on this machine.";
    // The first write whose refusal makes the save write the file again, and succeed.
    const uint32_t writes = WritesOfASave();
    Refusal retried;
    uint32_t refusedCall = 0;
    for (uint32_t write = 1; write <= writes && retried.write == 0; ++write)
    {
        TracedProcess writer = StartSave();
        const Refusal refusal{write, true, ENOSPC};
        refusal.ApplyTo(writer);
        if (testing::Value(writer.Finish(), Succeeded()) && writer.Writes() > writes)
        {
            retried = refusal;
            refusedCall = writer.FirstRefusedCall();
        }
        PutOldFileBack();
    }
    ASSERT_NE(retried.write, 0U) << "No refused write, of " << writes << ", made the save try again.";

    // Before the refused call the save goes as it does without the refusal.
    Kills kills;
    ASSERT_NO_FATAL_FAILURE(KillAtEveryCall(refusedCall + 1, retried, kills));
    EXPECT_TRUE(Holds(kNew));
    EXPECT_GT(kills.oldFiles, 0U);
    EXPECT_GT(kills.newFiles, 0U);
    RecordProperty("refused write", static_cast<int>(retried.write));
    RecordProperty("killed", static_cast<int>(kills.oldFiles + kills.newFiles));
}

TEST_P(CrashTest, AKillInTheMiddleOfAWriteLeavesTheOldFileAndNoLitter)
{
    const uint64_t size = HNx::GetFileSize(m_path);
    for (const rlim_t limit : {uint64_t{1}, size / 4, size / 2, size * 3 / 4})
    {
        const int status = StartSave([&](const Save& save) {
                               const rlimit largestFile{limit, limit};
                               prctl(PR_SET_DUMPABLE, 0);
                               std::signal(SIGXFSZ, SIG_DFL);
                               return setrlimit(RLIMIT_FSIZE, &largestFile) == 0 && save();
                           }).Finish();
        EXPECT_TRUE(testing::KilledBySignal(SIGXFSZ)(status)) << limit;
        EXPECT_TRUE(IsUntouched()) << limit;
    }
    EXPECT_EQ(Litter(), 0U);
}

TEST_P(CrashTest, AFullDiskIsReportedAndTheSaveWorksOnceThereIsRoom)
{
    const auto onFullDisk = [](const Save& save) {
        const FullDisk fullDisk;
        return save();
    };
    EXPECT_THAT(StartSave(onFullDisk).Finish(), ReportedFailure());
    EXPECT_TRUE(IsUntouched());
    EXPECT_EQ(Litter(), 0U);

    EXPECT_THAT(StartSave([&](const Save& save) { return !onFullDisk(save) && save(); }).Finish(), Succeeded());
    EXPECT_TRUE(Holds(kNew));
}

TEST_P(CrashTest, AReadOnlyFileIsReportedAndLeftAlone)
{
    // Made read-only behind the writer's back, and then before it looks.
    TracedProcess surprised = StartSave();
    ASSERT_TRUE(HNx::SetFileReadOnly(m_path, true));
    EXPECT_THAT(surprised.Finish(), ReportedFailure());
    EXPECT_THAT(StartSave().Finish(), ReportedFailure());
    EXPECT_TRUE(IsUntouched());
    EXPECT_EQ(Litter(), 0U);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, CrashTest, testing::ValuesIn(kWriters), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(EveryRetryingWriter, RetryingWriterTest, testing::ValuesIn(RetryingWriters()),
                         testing::PrintToStringParamName());

} // namespace
