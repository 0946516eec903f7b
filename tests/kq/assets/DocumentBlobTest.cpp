/*
 * Checks how edited assets travel in the blob of a document file. A test edits the asset of a
 * style, saves the document, opens it again and looks at the style's asset; unedited library
 * assets are expected to stay out of the blob. Further tests cover saves that must fail without
 * touching the file, assets carried along unloaded, embedded textures, and the reader through
 * which a style's reference label is resolved to an asset.
 */
#include "kq/assets/KQxVeltrinDefs.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetSerializer.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/os/Settings.h"
#include "tests/support/AssetDocumentTest.h"

#include <filesystem>

using testing::IsEmpty;

namespace
{

using Util = KQxVeltrinUtil;

constexpr wchar_t kBitmap[] = L"unifiedbitmap_Bitmap";

class DocumentBlobTest : public AssetDocumentTest
{
protected:
    /// @return the blob in the file.
    Bytes Save() const
    {
        EXPECT_TRUE(m_document->Save(m_path).IsSuccess());
        return UFRxDocument::LoadVeltrinBlob(m_path);
    }

    // Compares the file's bytes before and after, since a refused save must leave the previous
    // file whole.
    void ExpectSaveToFail()
    {
        const auto before = HNx::ReadFile(m_path);
        EXPECT_EQ(m_document->Save(m_path).Code(), UFRxDocument::kCannotWriteCode);
        EXPECT_EQ(HNx::ReadFile(m_path), before);
    }

    // Goes through the style's asset for editing, so a change to the texture reaches what the
    // style saves. It throws if no texture is connected.
    static KQxVeltrinAssetPtr GrainOf(const Style* oak)
    {
        return Util::GetConnectedAssets(oak->GetEditVeltrinAssetInstance(true), L"generic_diffuse").at(0);
    }

    const std::wstring m_path = m_folder.Path(L"Part.kqd");
};

TEST_F(DocumentBlobTest, AnEditComesBackFromTheBlobAndReachesNothingElse)
{
    const std::wstring secondPath = m_folder.Path(L"Second.kqd");
    InAnotherProcess([&] {
        Use(L"Oak");
        // Saved before the edit, so this file must still show the library's glossiness at the end
        // of the test.
        m_document->Save(secondPath);
        Use(L"Red Plastic");
        SetGloss(Find(L"Oak"), 0.9);
        Save();
        // The edit belongs to the document's style; the library's style of the same name must not
        // follow it.
        EXPECT_EQ(Gloss(LibraryStyle(L"Oak")), kOakGlossiness);
    });

    m_document = SampleDocument::Open(m_path);
    EXPECT_EQ(Gloss(Find(L"Oak")), 0.9);
    EXPECT_FALSE(Find(L"Oak")->IsFlagOn(Style::SerializeRequired));
    EXPECT_FALSE(Find(L"Red Plastic")->IsPersistedInBlob());
    // An unedited style shares the very asset of the library, which the equal targets show, and so
    // needs no place in the blob.
    EXPECT_EQ(Find(L"Red Plastic")->GetVeltrinAssetInstance(true).GetTarget(),
              LibraryStyle(L"Red Plastic")->GetVeltrinAssetInstance(true).GetTarget());

    m_document = SampleDocument::Open(secondPath);
    EXPECT_EQ(Gloss(Find(L"Oak")), kOakGlossiness);
}

TEST_F(DocumentBlobTest, AMaterialComesBackWithTheAppearanceThatItHad)
{
    // Looks the style up again at each call, because Reopen replaces the document and with it the
    // styles.
    const auto appearance = [&] {
        return AspectOf(Find(L"Mild Steel", kMaterials)->GetEditVeltrinAssetInstance(true),
                        KQxVeltrinDefs::s_asset_type_appearance);
    };
    Use(L"Mild Steel", kMaterials);
    Util::SetPropertyValue(appearance(), L"metal_glossiness", 0.1);
    const KQxVeltrinAssetPtr edited = appearance();
    Reopen(m_document);
    EXPECT_TRUE(Util::CompareVeltrinAssets(appearance(), edited));
}

TEST_F(DocumentBlobTest, AssetsThatWereNeverLoadedSurviveASave)
{
    SetGloss(Use(L"Oak"), 0.9);
    const Bytes blob = Save();
    m_document = SampleDocument::Open(m_path);
    // Saving straight after opening must give the same blob byte for byte, and without loading the
    // asset, as the next check shows.
    EXPECT_EQ(Save(), blob);
    EXPECT_FALSE(Find(L"Oak")->IsVeltrinInstanceValid());

    m_document = SampleDocument::Open(m_path);
    // The file goes away while Oak hasn't been loaded, so the next save has to take its asset from
    // what the open document holds.
    std::filesystem::remove(HNx::NativePath(m_path));
    SetGloss(Use(L"Generic"), 0.7);
    Reopen(m_document);
    EXPECT_EQ(Gloss(Find(L"Oak")), 0.9);
    EXPECT_EQ(Gloss(Find(L"Generic")), 0.7);
}

TEST_F(DocumentBlobTest, ThereIsNoBlobOnceNoAssetBelongsInIt)
{
    SampleAssetStyle* oak = Use(L"Oak");
    SetGloss(oak, 0.9);
    EXPECT_THAT(Save(), Not(IsEmpty()));

    const std::wstring label = oak->GetReferenceLabel();
    // Going back to the library's asset empties the blob, but the style keeps its label and stays
    // marked for serializing.
    oak->SetVeltrinAssetInstance(LibraryStyle(L"Oak")->GetVeltrinAssetInstance(true), false);
    EXPECT_THAT(Save(), IsEmpty());
    EXPECT_TRUE(oak->IsFlagOn(Style::SerializeRequired));
    EXPECT_EQ(oak->GetReferenceLabel(), label);

    SetGloss(oak, 0.9);
    Save();
    // Deleting the style is the other way for its asset to leave the blob.
    oak->Delete();
    EXPECT_THAT(Save(), IsEmpty());
}

TEST_F(DocumentBlobTest, AnAssetThatCannotBeWrittenFailsTheSaveAndLeavesTheOldBlobLabelsAndFlags)
{
    SampleAssetStyle* generic = Use(L"Generic");
    SampleAssetStyle* oak = Use(L"Oak");
    SetGloss(generic, 0.1);
    SetGloss(oak, 0.2);
    const Bytes blob = Save();
    // Noted while the save was good, to show that the failed one below changes neither label.
    const Names labels{generic->GetReferenceLabel(), oak->GetReferenceLabel()};

    const std::wstring huge = m_folder.Write(L"Huge.png", "");
    // One byte over the limit for a resource. Together with the embedding flag set below, this
    // makes Oak the asset that can't be written.
    std::filesystem::resize_file(HNx::NativePath(huge), IAssetSerializer::kMaxResourceSize + 1);
    Util::SetPropertyValue(GrainOf(oak), kBitmap, huge);
    oak->SetFlag(Style::EmbedExternalResource);
    SetGloss(generic, 0.3);
    SetGloss(oak, 0.4);

    ExpectSaveToFail();
    EXPECT_EQ(m_document->Document().LoadVeltrinBlob(), blob);
    EXPECT_EQ(Names({generic->GetReferenceLabel(), oak->GetReferenceLabel()}), labels);
    // Both styles must stay marked, Generic included, or the next save would miss their edits.
    EXPECT_TRUE(generic->IsFlagOn(Style::SerializeRequired) && oak->IsFlagOn(Style::SerializeRequired));
    // The old label still leads to the saved value 0.1, although the style itself now holds 0.3.
    EXPECT_EQ(Gloss(Styles().ResolveAssetInstance(labels[0], false)), 0.1);

    // Without embedding, the large file is no longer an obstacle, and the edits that were held
    // back are saved.
    oak->UnsetFlag(Style::EmbedExternalResource);
    Reopen(m_document);
    EXPECT_EQ(Gloss(Find(L"Generic")), 0.3);
    EXPECT_EQ(Gloss(Find(L"Oak")), 0.4);
}

TEST_F(DocumentBlobTest, TheServerVariantKeepsTheAssetsThatItCannotLoad)
{
    SetGloss(Use(L"Generic"), 0.1);
    SetGloss(Use(L"Oak"), 0.2);
    const Bytes blob = Save();

    HNx::Settings().apiOnly = true;
    m_document = SampleDocument::Open(m_path);
    // Marked for serializing but with its asset unchanged: the save must carry the old blob over
    // as it is.
    Find(L"Generic")->SetFlag(Style::SerializeRequired);
    EXPECT_EQ(Save(), blob);
    // A newly set asset can't be written in this variant, so the save has to fail and not drop the
    // change.
    Find(L"Generic")->SetVeltrinAssetInstance(NewAppearance(L"Glass-001"), false);
    ExpectSaveToFail();
}

TEST_F(DocumentBlobTest, AnEmbeddedTextureOutlivesItsFile)
{
    SampleAssetStyle* oak = Use(L"Oak");
    const std::wstring texture = m_folder.Write(L"Grain.png", "pixels");
    Util::SetPropertyValue(GrainOf(oak), kBitmap, texture);
    oak->SetFlag(Style::EmbedExternalResource);
    Reopen(m_document);
    // Deleted after reopening, so the file found below must have been unpacked from the document.
    // Its 6 bytes are the length of "pixels".
    std::filesystem::remove(HNx::NativePath(texture));

    std::wstring unpacked;
    Util::GetPropertyValue(GrainOf(Find(L"Oak")), kBitmap, unpacked);
    EXPECT_EQ(HNx::GetFileSize(unpacked), 6u);
}

TEST_F(DocumentBlobTest, AStyleTakesItsAssetAlongOutOfItsDocument)
{
    SetGloss(Use(L"Oak"), 0.9);
    DocumentStyles().RenameStyle(L"Oak", L"Floor");
    Reopen(m_document);
    // Copies the style to the global manager, from where the new document below takes it. The
    // reopening before and after checks that the asset comes along both out of a blob and into
    // one.
    KQxGlobalStylesManager::GetInstance().CopyStyle(Find(L"Floor"));

    m_document = SampleDocument::Create();
    Use(L"Floor");
    Reopen(m_document);
    EXPECT_EQ(Gloss(Find(L"Floor")), 0.9);
}

TEST_F(DocumentBlobTest, TheFirstReaderThatCanBeMadeStays)
{
    SetGloss(Use(L"Oak"), 0.9);
    Save();
    const std::wstring label = Find(L"Oak")->GetReferenceLabel();
    const std::wstring later = m_folder.Path(L"Later.kqd");
    // Pretends to be a far later version for one save. The old version is put back before the
    // files are judged, so that the later file counts as unreadable.
    const HNxVersionInfo version = std::exchange(HNx::Settings().version, {99, 0, 0, 1});
    m_document->Save(later);
    HNx::Settings().version = version;
    EXPECT_TRUE(CannotReadVeltrinBlob(later));
    EXPECT_FALSE(CannotReadVeltrinBlob(m_path));

    // A new document has no reader, so the label resolves to nothing. The three failing calls must
    // not take up the place, and the first one that succeeds does.
    m_document = SampleDocument::Create();
    EXPECT_TRUE(Styles().ResolveAssetInstance(label, false).IsNull());
    EXPECT_FALSE(Styles().InitVeltrinBlobReader(nullptr));
    EXPECT_FALSE(Styles().InitVeltrinBlobReader(later));
    EXPECT_FALSE(Styles().InitVeltrinBlobReader(L"::" + m_path + L"*MemberDocs*Light"));
    EXPECT_TRUE(Styles().InitVeltrinBlobReader(m_path));
    // This succeeds too but doesn't replace the reader made from the file, as the label still
    // resolves.
    EXPECT_TRUE(Styles().InitVeltrinBlobReader(&m_document->Document()));
    EXPECT_EQ(Gloss(Styles().ResolveAssetInstance(label, false)), 0.9);

    m_document = SampleDocument::Create();
    // A file that is no document still counts as a reader. It stays, so the good file offered next
    // isn't used and the label remains unresolved.
    EXPECT_TRUE(Styles().InitVeltrinBlobReader(m_folder.Write(L"Notes.txt", "No document")));
    EXPECT_TRUE(Styles().InitVeltrinBlobReader(m_path));
    EXPECT_TRUE(Styles().ResolveAssetInstance(label, false).IsNull());
}

} // namespace
