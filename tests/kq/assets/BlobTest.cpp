/*
 * Checks the way of an asset through a blob: a writer collects assets and hands out an id for
 * each, the blob goes to a reader as Base64 or raw bytes, and the reader loads an asset by its id.
 * Around this round trip the tests cover the seeking and reading of the blob data itself, the text
 * form of a single asset, files embedded in the blob, and failures, which are expected as empty
 * ids, false or null assets.
 */
#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinBlobReader.h"
#include "kq/assets/KQxVeltrinBlobWriter.h"
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "tests/support/AssetTest.h"

#include <filesystem>

namespace
{

using Util = KQxVeltrinUtil;
using enum quorvane::platform::core::SeekOrigin;

class BlobTest : public AssetTest
{
protected:
    static KQxVeltrinAssetPtr TextureOf(const KQxVeltrinAssetPtr& appearance)
    {
        return Util::GetConnectedAsset(appearance, L"generic_diffuse", L"texture");
    }

    static std::wstring BitmapOf(const KQxVeltrinAssetPtr& appearance)
    {
        std::wstring file;
        Util::GetPropertyValue(TextureOf(appearance), L"unifiedbitmap_Bitmap", file);
        return file;
    }

    static KQxVeltrinAssetPtr OakWithBitmap(const std::wstring& file)
    {
        const KQxVeltrinAssetPtr oak = NewAppearance(L"Wood-001");
        Util::SetPropertyValue(TextureOf(oak), L"unifiedbitmap_Bitmap", file);
        return oak;
    }

    // Passes the blob on as Base64 in lines of 76 characters, so that the tests using it cover the
    // text form too. ASSERT_TRUE only leaves this helper when writing fails; the calling test goes
    // on with an empty reader.
    void ReadWhatWasWritten(const KQxVeltrinBlobWriter& writer)
    {
        KQxVeltrinBlobData blob;
        ASSERT_TRUE(writer.WriteTo(blob));
        m_reader.SetDataFromBase64(blob.GetBase64(76));
    }

    KQxVeltrinBlobReader m_reader;
};

TEST(BlobDataTest, EachSeekTreatsTargetsOutsideTheDataInItsOwnWay)
{
    using Seek = uint64_t (KQxVeltrinBlobData::*)(int64_t, KQxVeltrinBlobData::SeekOrigin);
    // The blob holds 4 bytes and the first seek puts the position at 1. The strict variants answer
    // 1 for a refused target because the position stays there, the clamping ones stop at 0 or 4,
    // and the growing ones move to 6 and enlarge the data.
    const struct
    {
        Seek seek;
        uint64_t beforeStart;
        uint64_t pastEnd;
    } cases[] = {
        {&KQxVeltrinBlobData::SeekClamping, 0, 4},
        {&KQxVeltrinBlobData::SeekStrict, 1, 1},
        {&KQxVeltrinBlobData::SeekGrowing, 0, 6},
        {&KQxVeltrinBlobData::SeekGrowingStrict, 1, 6},
    };
    for (const auto& [seek, beforeStart, pastEnd] : cases)
    {
        KQxVeltrinBlobData blob;
        blob.Write("abcd", 4);
        EXPECT_EQ((blob.*seek)(-3, kPosition), 1u);
        // INT64_MIN added to the end checks that a huge negative offset is handled like any target
        // before the start.
        EXPECT_EQ((blob.*seek)(INT64_MIN, kEnd), beforeStart);
        EXPECT_EQ((blob.*seek)(2, kEnd), pastEnd);
        EXPECT_EQ(blob.GetData().size(), std::max<uint64_t>(4, pastEnd));
    }
}

TEST(BlobDataTest, ReadingAndWritingShareThePosition)
{
    KQxVeltrinBlobData blob;
    blob.SetData(HNx::AsBytes("abcd"));
    char buffer[8] = {};
    EXPECT_EQ(blob.Read(buffer, 3), 3u);
    // Written at position 3, XY replaces the d and adds one byte. The data is now abcXY with the
    // position at its end, so the next read gets nothing.
    blob.Write("XY", 2);
    EXPECT_EQ(blob.Read(buffer, 1), 0u);
    EXPECT_FALSE(blob.ReadFirstBytes(buffer, 6));
    // Reads from the start whatever the position is. The buffer was zeroed and holds 8 characters,
    // so the 5 bytes can be compared as a terminated string.
    EXPECT_TRUE(blob.ReadFirstBytes(buffer, 5));
    EXPECT_STREQ(buffer, "abcXY");
    // The position is 5, so adding INT64_MAX would overflow; the target must still be clamped to
    // the end.
    EXPECT_EQ(blob.SeekClamping(INT64_MAX, kPosition), 5u);
    blob.SeekStrict(3, kStart);
    EXPECT_EQ(blob.Read(buffer, 8), 2u);
}

TEST_F(BlobTest, AssetsComeBackAsTheyWereAddedWithoutTheirLibrary)
{
    const KQxVeltrinAssetPtr oak = NewAppearance(L"Wood-001");
    FindAssetValue<assets::IBinaryValue>(oak, L"common_swatch")->Set(0, {1, 0, 255});
    // Taken before the asset is renamed below, to have something to compare the first saved state
    // with.
    const KQxVeltrinAssetPtr asAdded = oak.Clone();
    KQxVeltrinBlobWriter writer(false);
    const std::wstring first = writer.SaveAssetToBlob(oak);
    oak->SetUIName(L"Changed \U0001F333");
    // The same asset is saved twice under separate ids, and the first entry must not follow the
    // later change of name.
    const std::wstring second = writer.SaveAssetToBlob(oak);
    ReadWhatWasWritten(writer);

    EXPECT_TRUE(Util::CompareVeltrinAssets(m_reader.LoadAssetFromBlob(second, false), oak));
    const KQxVeltrinAssetPtr loaded = m_reader.LoadAssetFromBlob(first, false);
    EXPECT_TRUE(m_reader.LoadAssetFromBlob(L"unknown", false).IsNull());
    // Data that can't be read replaces the earlier blob, so an id that was good before now gives
    // null.
    m_reader.SetData(HNx::AsBytes("not a blob"));
    EXPECT_TRUE(m_reader.LoadAssetFromBlob(first, false).IsNull());

    // With the libraries gone, the loaded asset must still have its content, its id and the id of
    // its library.
    Manager().Uninitialize();
    EXPECT_TRUE(Util::CompareVeltrinAssets(loaded, asAdded));
    // Equality holds although one is named Oak and the other has been renamed, so it says less
    // than CompareVeltrinAssets.
    EXPECT_EQ(loaded, oak);
    EXPECT_EQ(Util::GetAssetInstanceId(loaded), L"Wood-001");
    EXPECT_EQ(Util::GetAssetInstanceLibId(loaded), kSystemAppearancesId);
}

TEST_F(BlobTest, AMaterialTravelsWithoutItsAppearanceButKeepsIt)
{
    const KQxVeltrinAssetPtr steel = NewMaterial(L"MaterialMrv_001");
    std::wstring text;
    KQxVeltrinAssetPtr loaded;
    // The order matters: the second call reads the text that the first one fills in.
    ASSERT_TRUE(Util::ConvertAssetInstanceToString(steel, text) && Util::ConvertStringToAssetInstance(text, loaded));
    // Writing leaves out the appearance, and this checks that the material itself still has it
    // afterwards.
    EXPECT_TRUE(Util::CompareVeltrinAssets(steel, NewMaterial(L"MaterialMrv_001")));

    // The loaded copy equals the material only after the appearance is taken off, which shows that
    // the text doesn't carry it.
    ASSERT_TRUE(Util::RemoveConnectedAsset(steel, KQxVeltrinDefs::s_physical_aspects, L"materialappearance"));
    EXPECT_TRUE(Util::CompareVeltrinAssets(loaded, steel));

    EXPECT_FALSE(Util::ConvertStringToAssetInstance(L"no colon", loaded));
    // Text without a colon leaves the output alone, whereas text cut short sets it to null.
    EXPECT_TRUE(loaded.IsNotNull());
    EXPECT_FALSE(Util::ConvertStringToAssetInstance(text.substr(0, text.size() - 8), loaded));
    EXPECT_TRUE(loaded.IsNull());
    EXPECT_FALSE(Util::ConvertStringToAssetInstance(L"id:", loaded));
    // Null and empty text stand for each other, and both directions count as success.
    EXPECT_TRUE(Util::ConvertAssetInstanceToString(nullptr, text) && text.empty());
    EXPECT_TRUE(Util::ConvertStringToAssetInstance(text, loaded));
}

TEST_F(BlobTest, AnEmbeddedFileOutlivesItsOriginal)
{
    const std::wstring original = m_folder.Write(L"grain.png", "pixels");
    KQxVeltrinBlobWriter writer(true);
    const std::wstring id = writer.SaveAssetToBlob(OakWithBitmap(original));
    // This path already looks like a reference into a blob, but no such resource is embedded. It
    // must come back unchanged, even when unpacking is asked for.
    const std::wstring dangling = writer.SaveAssetToBlob(OakWithBitmap(L"zfl:?asset=\\../../escape"));
    ReadWhatWasWritten(writer);
    // With the original deleted, the pixels read below can come only from the blob.
    ASSERT_TRUE(HNx::RemoveFile(original));

    EXPECT_TRUE(BitmapOf(m_reader.LoadAssetFromBlob(id, false)).starts_with(L"zfl:?asset=/"));
    // The flag decides what the bitmap property holds: the reference into the blob, or the path of
    // a file unpacked below Roaming.
    const std::wstring unpacked = BitmapOf(m_reader.LoadAssetFromBlob(id, true));
    EXPECT_TRUE(unpacked.starts_with(m_folder.Path(L"Roaming/")) && unpacked.ends_with(L"/grain.png"));
    EXPECT_EQ(HNx::ReadTextFile(unpacked), "pixels");
    EXPECT_EQ(BitmapOf(m_reader.LoadAssetFromBlob(dangling, true)), L"zfl:?asset=\\../../escape");
}

TEST_F(BlobTest, AHostileResourceNameCannotLeaveTheUnpackFolder)
{
    KQxVeltrinBlobWriter writer(true);
    const std::wstring id = writer.SaveAssetToBlob(OakWithBitmap(m_folder.Write(L"123456789out", "pixels")));
    KQxVeltrinBlobData blob;
    ASSERT_TRUE(writer.WriteTo(blob));

    std::string bytes(HNx::AsText(blob.GetData()));
    // Both texts have 11 characters, so the replacement keeps the blob's length and the position
    // of everything behind it. The digits in the file name are there to be overwritten; the
    // resource name then ends in ./../../../out.
    const std::string harmless(HNx::AsText(HNx::ToUtf16Bytes(L"0/123456789")));
    // The search starts from the front each time and ends because the replacement doesn't contain
    // the text sought.
    for (size_t at; (at = bytes.find(harmless)) != bytes.npos;)
        bytes.replace(at, harmless.size(), HNx::AsText(HNx::ToUtf16Bytes(L"./../../../")));
    m_reader.SetData(HNx::AsBytes(bytes));

    const std::wstring unpacked = BitmapOf(m_reader.LoadAssetFromBlob(id, true));
    EXPECT_EQ(HNx::FileNameOf(unpacked), L"out");
    EXPECT_EQ(unpacked.find(L".."), unpacked.npos);
}

TEST_F(BlobTest, FailuresAreAnsweredAndNotThrown)
{
    // Stands in for a target that runs out of memory, to show that WriteTo turns the exception
    // into false.
    struct FullBlob : KQxVeltrinBlobData
    {
        size_t Write(const void*, size_t) override { throw std::bad_alloc(); }
    } full;
    KQxVeltrinBlobData blob;
    KQxVeltrinBlobWriter writer(true);
    EXPECT_EQ(writer.SaveAssetToBlob(nullptr), L"");
    // No asset has been saved yet, and a writer with nothing in it refuses to write.
    EXPECT_FALSE(writer.WriteTo(blob));

    const std::wstring huge = m_folder.Write(L"huge.png", "");
    // Extends the empty file to one byte over the limit for a resource.
    std::filesystem::resize_file(HNx::NativePath(huge), IAssetSerializer::kMaxResourceSize + 1);
    EXPECT_EQ(writer.SaveAssetToBlob(OakWithBitmap(huge)), L"");
    // The writer must stay usable after a refused asset. This save also gives it content, so that
    // the next failure comes from the target and not from an empty writer.
    EXPECT_NE(writer.SaveAssetToBlob(NewAppearance(L"Generic")), L"");
    EXPECT_FALSE(writer.WriteTo(full));
}

} // namespace
