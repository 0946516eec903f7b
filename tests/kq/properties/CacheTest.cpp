/*
 * Checks the cache that shares property managers for as long as a caching token is held.
 * GetManager hands out a wrapper for each file, and asking again for that file gives the same
 * wrapper. Releasing the token purges the cache: a wrapper first obtained during caching stays a
 * valid object but loses its manager, while one held from before keeps it. For a file that is open
 * as a document, the wrapper lends the document's own manager. Counts of storage calls and open
 * descriptors show what was really opened and closed.
 */
#include "kq/properties/KQxPropertyMgrUtil.h"
#include "kq/properties/KQxPropertyUtil.h"
#include "platform/database/DMeNotifier.h"
#include "platform/documents/UFRxFactory.h"
#include "platform/os/Files.h"
#include "platform/storage/StorageFaults.h"
#include "tests/kq/properties/PropertyFixture.h"

namespace
{

using KQxPropertyMgrUtil::EnablePropertyManagerCaching;
using KQxPropertyMgrUtil::GetManager;

class PropertyCacheTest : public PropertyTest
{
protected:
    // Counts this process's descriptors through Linux's /proc. Listing the folder may need a
    // descriptor too, but equally in each count, so only differences between counts mean anything.
    static size_t OpenFiles() { return HNx::ListFolder(L"/proc/self/fd").size(); }

    size_t m_opened = 0;
    // The hook sees the name of each storage call and lets it go ahead by returning S_OK. The
    // counter is declared before it, so that it is initialized before the hook can run.
    StorageFaults m_counter{[this](std::string_view call) {
        m_opened += call == "Create" ? 1 : 0;
        return S_OK;
    }};
};

TEST_F(PropertyCacheTest, AMemberFollowsItsMasterButKeepsItsOwnPictureAndMeasures)
{
    const std::wstring member = HNxPath::OfMember(m_path, L"m1").FullPath();
    ASSERT_EQ(DMePropertyStorage::CreateMember(member)->ForceCommit(), S_OK);
    Plant(member, kSummary, {{kTitle, Text(L"Member")}, {kThumbnail, Picture({1})}});
    Plant(member, kDesignTracking, {{kFlatPatternWidth, ScopedVariant::FromDouble(1)}});
    Plant(m_path, kSummary, {{kTitle, Text(L"Master")}, {kThumbnail, Picture({2})}});
    Plant(m_path, kDesignTracking, {{kFlatPatternWidth, ScopedVariant::FromDouble(2)}});
    // The master's custom property "Member:Description" supplies the member's Description. Its
    // expression is resolved on the way, so "=<Title> in small" arrives as "Master in small".
    Plant(m_path, kUserDefined, {{3, Text(L"=<Title> in small"), L"Member:Description"}});

    const size_t filesBefore = OpenFiles();
    m_opened = 0;
    SmartPtr<KQxPropMgrCachingToken> token = EnablePropertyManagerCaching();
    const SmartPtr<KQxPropMgrWrapper> wrapper = GetManager(member, true);
    KQxPropertyManager& manager = *wrapper->PropertyManager();
    EXPECT_EQ(manager.Property(kSummary, kTitle)->Value(), L"Master");
    EXPECT_EQ(manager.Property(kDesignTracking, L"Description")->Value(), L"Master in small");
    EXPECT_EQ(manager.Property(kSummary, kThumbnail)->RawDataClipData().pClipData[0], 1);
    EXPECT_EQ(manager.Property(kDesignTracking, kFlatPatternWidth)->RawDataDouble(), 1);

    // A manager opened for writing also serves a request for reading.
    EXPECT_EQ(GetManager(member, false), wrapper);
    EXPECT_FALSE(KQxPropertyUtil::SyncProperties(&manager, GetManager(m_path, true)->PropertyManager()));
    EXPECT_TRUE(wrapper->SaveChanges());
    // One opening is for the member and one for its master, although GetManager was called three
    // times.
    EXPECT_EQ(m_opened, 2U);
    EXPECT_GT(OpenFiles(), filesBefore);

    token = nullptr;
    EXPECT_EQ(OpenFiles(), filesBefore);
    // The caller still owns the wrapper, but its manager went with the purge, so it must be
    // checked for null and nothing can be saved through it any more.
    EXPECT_TRUE(!wrapper->PropertyManager() && !wrapper->SaveChanges());
    EXPECT_EQ(Stored(HNxPath::OfMember(m_path, L"M1").FullPath(), kSummary, kTitle), L"Master");
    EXPECT_EQ(Stored(member, kDesignTracking, kFlatPatternWidth), L"[VT_R8]1");
}

TEST_F(PropertyCacheTest, SpellingsShareAnEntryUnlessTheyAreDifferentFiles)
{
    const std::wstring twin = NewFile(L"part.kqd");
    const auto token = EnablePropertyManagerCaching();
    const SmartPtr<KQxPropMgrWrapper> wrapper = GetManager(m_path, false);
    // No file is spelled PART.KQD, so the name leads to the existing entry. The twin does exist
    // beside Part.kqd and gets an entry of its own.
    EXPECT_EQ(GetManager(m_folder.Path(L"PART.KQD"), false), wrapper);
    // An entry opened for reading is not upgraded, so a request for writing gets null while that
    // entry is in use.
    EXPECT_EQ(GetManager(m_path, true), nullptr);
    EXPECT_TRUE(GetManager(twin, true) && GetManager(twin, false) != wrapper);
}

TEST_F(PropertyCacheTest, OnlyAFailureToReadIsRememberedAndOnlyWhileCaching)
{
    const std::wstring read = m_folder.Path(L"Read.kqd");
    const std::wstring written = m_folder.Path(L"Written.kqd");
    {
        const auto token = EnablePropertyManagerCaching();
        // Neither file exists yet. Both requests are made, because the second is skipped only if
        // the first succeeds.
        EXPECT_FALSE(GetManager(read, false) || GetManager(written, true));
        NewFile(L"Read.kqd");
        NewFile(L"Written.kqd");
        // The failed reading is remembered although the file exists by now, while the failed
        // request for writing is tried again.
        EXPECT_TRUE(!GetManager(read, false) && GetManager(written, true));
    }
    EXPECT_TRUE(GetManager(read, false));
    EXPECT_FALSE(GetManager(L"", false));
}

TEST_F(PropertyCacheTest, ThePurgeLeavesOnlyWhatWasHeldBeforeCachingAndStillIs)
{
    const SmartPtr<KQxPropMgrWrapper> held = GetManager(m_path, false);
    // Counted with only the first file open, so an equal count at the end proves that the other
    // two were closed.
    const size_t filesBefore = OpenFiles();
    SmartPtr<KQxPropMgrWrapper> released = GetManager(NewFile(L"Released.kqd"), false);
    SmartPtr<KQxPropMgrWrapper> late;
    {
        const auto token = EnablePropertyManagerCaching();
        late = GetManager(NewFile(L"Late.kqd"), false);
        released = nullptr;
    }
    EXPECT_TRUE(held->PropertyManager() && !late->PropertyManager());
    EXPECT_EQ(OpenFiles(), filesBefore);
}

TEST_F(PropertyCacheTest, AnOpenDocumentLendsItsManagerUntilItCloses)
{
    EXPECT_FALSE(GetManager(&m_document->Document(), false));
    m_document = SampleDocument::Open(m_path);
    const SmartPtr<KQxPropMgrWrapper> wrapper = GetManager(&m_document->Document(), false);
    EXPECT_EQ(wrapper->PropertyManager(), &Root());
    Title().Value(L"The host's to save");
    // Reports success without writing, since saving is left to the document. The empty title found
    // after closing shows that the change never reached the file.
    EXPECT_TRUE(wrapper->SaveChanges());

    UFRxRep* level = m_document->Document().MakeLODDoc().AddRow()->GetLODRep();
    // The level gets the primary's wrapper until a manager of its own exists. The next line but
    // one asks again and gets that one.
    EXPECT_EQ(GetManager(level, true), wrapper);
    KQxPropertyManager* levelManager = SamplePropertySupport::Of(*level).Manager();
    EXPECT_EQ(GetManager(level, true)->PropertyManager(), levelManager);

    m_document.reset();
    KQxProperty& title = *wrapper->PropertyManager()->Property(kSummary, kTitle);
    // With the document gone, the same wrapper opens the file itself, and from here on SaveChanges
    // really writes.
    EXPECT_EQ(title.Value(), L"");
    title.Value(L"From the file");
    EXPECT_TRUE(wrapper->SaveChanges());
    EXPECT_EQ(Stored(m_path, kSummary, kTitle), L"From the file");
}

TEST_F(PropertyCacheTest, AnEntryFollowsANewManagerButNotItsDocumentToAnotherFile)
{
    m_document = SampleDocument::Open(m_path);
    const SmartPtr<KQxPropMgrWrapper> wrapper = GetManager(m_path, true);
    Support().DiscardManager();
    ASSERT_TRUE(m_document->Save(m_path).IsSuccess());
    EXPECT_EQ(wrapper->PropertyManager(), &Root());

    // Saving under another name moves the document to the new file. The wrapper stays with the old
    // path, so its changes no longer show in the document.
    ASSERT_TRUE(m_document->Save(m_folder.Path(L"Copy.kqd")).IsSuccess());
    wrapper->PropertyManager()->Property(kSummary, kTitle)->Value(L"For the old file");
    EXPECT_TRUE(wrapper->SaveChanges());
    EXPECT_EQ(Stored(m_path, kSummary, kTitle), L"For the old file");
    EXPECT_EQ(Title().Value(), L"");
}

TEST_F(PropertyCacheTest, TheHostMayUseTheCacheWhileItOpensOrPurges)
{
    m_document = SampleDocument::Open(m_path);
    const SmartPtr<KQxPropMgrWrapper> invalidated = GetManager(m_path, false);
    m_document.reset();
    {
        const StorageFaults purgeWhileOpening([](std::string_view) {
            // The returned token dies at once, so a purge runs in the middle of the opening that
            // GetManager has under way.
            EnablePropertyManagerCaching();
            return S_OK;
        });
        EXPECT_TRUE(GetManager(m_path, false));
    }

    SmartPtr<KQxPropMgrCachingToken> token = EnablePropertyManagerCaching();
    SmartPtr<KQxPropMgrWrapper> other = GetManager(NewFile(L"Zinc.kqd"), false);
    const DMeSubscription onEnd(GetManager(m_path, false)->PropertyManager(), DMeNotifier::kAfter,
                                [&](const DMeEvent&, uint64_t) { other = nullptr; });
    token = nullptr;
    EXPECT_FALSE(other);
}

TEST_F(PropertyCacheTest, ALevelOfDetailTakesThePrimaryRepresentationsValues)
{
    Plant(m_path, kSummary, {{kTitle, Text(L"Primary")}});
    m_document = SampleDocument::Open(m_path);
    UFRxRep* level = m_document->Document().MakeLODDoc().AddRow()->GetLODRep();
    level->UnloadDatabase();
    KQxPropertyFilenameSupport support(level, true);
    EXPECT_EQ(support.Manager()->Property(kSummary, kTitle)->Value(), L"Primary");
    // Taking over the primary's values counts as a change, so the support is dirty before anyone
    // has edited it.
    EXPECT_TRUE(support.IsDirty() && support.Flush());
}

} // namespace
