/*
 * Builds the readers for the robustness tests, each made of intact samples, a function that
 * damages a sample, and a function that reads the result and tells whether it was accepted. An
 * Input carries the damaged bytes and the index of its sample. Readers that obtain an asset pass
 * it on to UseAsset, so that damage which survives loading also meets the code that works with
 * assets. Several readers keep a reference to their TempFolder, which must therefore outlive them.
 */
#include "host/styles/SampleStyles.h"
#include "kq/assets/ImageFileInfo.h"
#include "kq/assets/KQxAssetPropData.h"
#include "kq/assets/KQxAssetPropDataSet.h"
#include "kq/assets/KQxConnectAssetData.h"
#include "kq/assets/KQxDebugTools.h"
#include "kq/assets/KQxVeltrinBlobReader.h"
#include "kq/assets/KQxVeltrinBlobWriter.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/os/Files.h"
#include "platform/util/HNxString.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/robustness/Subjects.h"
#include "tests/support/Images.h"

#include <sstream>

namespace
{

using Util = KQxVeltrinUtil;

KQxVeltrinLibManager& Libraries()
{
    return KQxVeltrinLibManager::GetVeltrinLibManager(true);
}

KQxVeltrinAssetPtr NewMetal()
{
    return Libraries().GetSystemAppearanceLib()->InstantiateAsset(L"Metal-001");
}

KQxVeltrinAssetPtr NewTexture(const TempFolder& folder)
{
    return Util::CreateTexture(L"UnifiedBitmapSchema", folder.Path(L"AssetLibraries/Textures/1/Mats/Oak.ppm"));
}

// The first asset carries a connected texture, so its saved form has a second asset nested in the
// first.
std::vector<KQxVeltrinAssetPtr> SampleAssets(const TempFolder& folder)
{
    const KQxVeltrinAssetPtr textured = NewMetal();
    Util::SetConnectedAsset(textured, L"metal_bump_map", NewTexture(folder));
    return {textured, Libraries().GetSystemPhysicalLib()->InstantiateAsset(L"MaterialMrv_001")};
}

// Gathers properties and three kinds of connected data in one snapshot, so that damage to its XML
// can strike the loading of each kind. The set named nested is shared by the last two connections
// and is written within both.
KQxAssetPropDataSet SampleSnapshot(const TempFolder& folder, KQxLocalStylesManager& styles)
{
    KQxAssetPropDataSet snapshot;
    snapshot.SetAssetName(L"Tin");
    snapshot.SetKeywords(L",soft,grey");
    for (const wchar_t* name : {L"metal_glossiness", L"metal_color", L"metal_color_by_object", L"metal_finish",
                                L"localname", L"common_swatch", L"metal_bump_map"})
        snapshot.AddPropertyData(KQxAssetPropData::CreatePropertyData(NewMetal(), name, 0));

    const auto nested = std::make_shared<KQxAssetPropDataSet>();
    nested->AddPropertyData(KQxAssetPropData::CreatePropertyData(NewTexture(folder), L"unifiedbitmap_Bitmap", 0));
    snapshot.AddConnectAssetData(
        std::make_shared<KQxConAssetPropData>(L"metal_bump_map", L"texture", NewTexture(folder)));
    snapshot.AddConnectAssetData(std::make_shared<KQxConAssetPropDataSet>(L"metal_color", L"texture", nested));
    snapshot.AddConnectAssetData(std::make_shared<KQxConAssetReplaceData>(L"physmat_aspects", L"materialappearance",
                                                                          NewMetal(), &styles, nested));
    return snapshot;
}

// Turns the XML reader's own error into a refusal. Any other exception passes through to the
// caller and is not mistaken for one.
bool TryXml(const std::function<void()>& read)
{
    try
    {
        read();
        return true;
    }
    catch (const KQxXmlElement::exception&)
    {
        return false;
    }
}

/// A host does one thing or another with an asset; all of them for every input would take too long.
bool UseAsset(const KQxVeltrinAssetPtr& asset, Mutator& mutator)
{
    if (asset.IsNull())
        return false;
    std::wstring text;
    UTF8String document;
    KQxXmlElement element;
    std::wostringstream dump;
    // Cloned before the choice below, so cloning is tried for each asset even when the chosen use
    // does not need the clone.
    KQxVeltrinAssetPtr clone = Util::CloneAssetInstance(asset);
    const std::function<void()> uses[] = {
        [&] { Util::ConvertAssetInstanceToString(asset, text); },
        [&] { Util::SerializeMaterialX(asset.GetTarget(), document); },
        [&] { Util::SaveIAssetInstAttr(element, asset, {}), Util::HashCode(asset); },
        [&] { KQxDebugTools::DumpVeltrinAssetInstance(asset.GetTarget(), dump, {}); },
        [&] { Util::CompareVeltrinAssets(asset, clone), asset->CreateGenericInstance(); },
        [&] { Util::ValidateMaterialAsset(clone, nullptr, true, nullptr); },
    };
    // The choice is drawn from the mutator that the caller hands in, so the same state of it leads
    // to the same use.
    mutator.AnyOf(uses)();
    return true;
}

} // namespace

Reader PropertyMapFile(const TempFolder& folder)
{
    static constexpr wchar_t kFile[] = L"DesignData/PropertyMap.xml";
    const std::string sample = folder.Read(kFile);
    // The sample is captured by value because the reader lives on after this function has
    // returned. One input in four is damaged as XML, the others as plain bytes.
    const auto damage = [sample](Mutator& mutator) {
        return Input{0, mutator.OneIn(4) ? mutator.Xml(sample) : mutator.Binary(sample)};
    };
    return {{sample}, damage, [&folder, metal = NewMetal()](const Input& input, Mutator&) {
                // The order matters: the new file must be in place and the old map forgotten
                // before the lookup, which would otherwise be answered from the map of an earlier
                // input.
                const std::wstring path = folder.Write(kFile, input.bytes);
                Util::ForgetVeltrinPropertyNameMap();
                Util::FindVeltrinPropertyName(metal, L"shininess");

                // The library does not tell whether it has kept the map, but keeps every one that has an entry.
                KQxXmlElement root;
                // Acceptance is judged by parsing the file again: it counts if it is well formed
                // and its root has at least one child.
                return TryXml([&] { root.load(path); }) && !root.empty();
            }};
}

Reader AssetLibraryFile(const TempFolder& folder)
{
    const std::string sample = folder.Read(L"DesignData/Materials/Workshop.qorvlib");
    // The counter lives in the lambda, which is why it is mutable, and gives Bad/1.qorvlib,
    // Bad/2.qorvlib and so on.
    const auto read = [&folder, count = 0](const Input& input, Mutator& mutator) mutable {
        // A path that has failed once is not tried again.
        const std::wstring path = folder.Write(L"Bad/" + std::to_wstring(++count) + L".qorvlib", input.bytes);
        KQxVeltrinLib* library = Libraries().OpenLibraryForWriting(path);
        if (library)
        {
            const std::vector<assets::DefinitionRef> definitions = library->GetAssetLibrary()->GetDefinitions();
            // A library may open and yet define nothing. The id is then empty, and
            // InstantiateAsset is tried with that.
            const std::wstring id = definitions.empty() ? L"" : mutator.AnyOf(definitions)->GetId();
            library->LoadMaterialPresets(KQxStylesManager::c_MaterialCollection.Name());
            library->LoadMaterialPresets(KQxStylesManager::c_RenderingCollection.Name());
            const KQxVeltrinAssetPtr asset = library->InstantiateAsset(id);
            std::wstring appearanceId, structuralId;
            // A quarter of the libraries that gave a usable asset are also changed, by an override
            // or a deletion, so that the commit below has something to write.
            if (UseAsset(asset, mutator) && mutator.OneIn(4))
                mutator.OneIn(2) ? library->OverrideAssetInLibrary(asset, id)
                                 : library->DeleteAsset(id, appearanceId, structuralId);
            // A commit can fail on a damaged library, and the pending changes are then dropped
            // before it is unloaded.
            if (!Libraries().CommitLibrary(library))
                Libraries().AbortLibrary(library);
        }
        // Unloading comes before the removal of the folder, so that the manager is done with the
        // file. Removing it after each input keeps a long run from filling the disk.
        Libraries().UnloadLibrary(path);
        std::ignore = HNx::RemoveFolderTree(folder.Path(L"Bad"));
        // After the unloading the pointer may be compared with null but no longer followed.
        return library != nullptr;
    };
    return {{sample}, DamageOneOf({sample}, &Mutator::Binary), read};
}

Reader AssetBlob(const TempFolder& folder)
{
    // Runs parallel to blobs: the asset's id is handed out by the writer and needed again for
    // loading, so input.sample picks the id that belongs to the damaged blob.
    std::vector<std::wstring> ids;
    std::vector<std::string> blobs;
    for (const KQxVeltrinAssetPtr& asset : SampleAssets(folder))
    {
        // A writer for each asset keeps every blob to a single saved asset and what it refers to.
        KQxVeltrinBlobWriter writer(true);
        ids.push_back(writer.SaveAssetToBlob(asset));
        KQxVeltrinBlobData blob;
        writer.WriteTo(blob);
        blobs.emplace_back(HNx::AsText(blob.GetData()));
    }
    return {blobs, DamageOneOf(blobs, &Mutator::Binary), [ids](const Input& input, Mutator& mutator) {
                KQxVeltrinBlobReader reader;
                reader.SetData(HNx::AsBytes(input.bytes));
                return UseAsset(reader.LoadAssetFromBlob(ids[input.sample], true), mutator);
            }};
}

Reader AssetText(const TempFolder& folder)
{
    Bytes blob;
    std::wstring id;
    Util::ConvertAssetInstanceToBinary(NewTexture(folder), blob, id);
    // The text form is the id, a colon and the blob in Base64.
    const auto textOf = [id](std::string_view bytes) {
        return HNx::MakeNarrowString(id + L':' + Util::Base64Encode(Bytes(bytes.begin(), bytes.end()), 0));
    };
    // Half of the inputs have their blob damaged before it is encoded. The Base64 stays well
    // formed, so the damage gets past the decoder to the binary reader; the other half damage the
    // text itself.
    const auto damage = [textOf, blob = std::string(HNx::AsText(blob))](Mutator& mutator) {
        return Input{0, mutator.OneIn(2) ? textOf(mutator.Binary(blob)) : mutator.Text(textOf(blob))};
    };
    return {{textOf(HNx::AsText(blob))}, damage, [](const Input& input, Mutator& mutator) {
                KQxVeltrinAssetPtr asset;
                // The asset is used only if the conversion reports success.
                return Util::ConvertStringToAssetInstance(HNx::MakeWideString(input.bytes), asset) &&
                       UseAsset(asset, mutator);
            }};
}

Reader SnapshotXml(const TempFolder& folder)
{
    const std::shared_ptr document = SampleDocument::Create();
    KQxLocalStylesManager& styles = document->Get<SampleStyles>().Manager();
    FWxStylesCollection* collection = styles.GetStylesCollection(KQxStylesManager::c_RenderingCollection, {});
    const std::string sample = HNx::MakeNarrowString(SampleSnapshot(folder, styles).SaveToXML(collection).xml());

    // Capturing the shared pointer keeps the document alive for as long as the reader, since
    // styles and collection are borrowed from it.
    const auto read = [document, &styles, collection](const Input& input, Mutator& mutator) {
        KQxXmlElement element;
        if (!TryXml([&] { element.xml(HNx::MakeWideString(input.bytes)); }))
            return false;
        KQxAssetPropDataSet snapshot;
        snapshot.LoadFromXML(element, &styles);
        const KQxVeltrinAssetPtr metal = NewMetal();
        // The metal is new for each input, so nothing restored from one damaged snapshot carries
        // over to the next.
        snapshot.RestoreData(metal);
        if (mutator.OneIn(4))
            snapshot.SaveToXML(collection), UseAsset(metal, mutator);
        // Well-formed XML from which the snapshot took nothing counts as refused.
        return !snapshot.empty();
    };
    return {{sample}, DamageOneOf({sample}, &Mutator::Xml), read};
}

Reader ImageHeader(const TempFolder& folder)
{
    const std::string padding(14, '\0');
    // All the samples describe an image 40 wide and 30 high. In the first, the segment length 16
    // counts its own two bytes and the 14 of padding, so the next marker follows directly. GIF
    // stores its sizes with the low byte first, hence 0x28001E00: the bytes 28 00 are 40 and 1E 00
    // are 30.
    const std::vector<std::string> samples = {
        "\xFF\xD8\xFF\xE0" + BigEndian(16, 2) + padding + "\xFF\xC0" + BigEndian(17, 2) + "\x08" + BigEndian(30, 2) +
            BigEndian(40, 2) + padding,
        "GIF89a" + BigEndian(0x28001E00, 4) + padding,
        PngHeader(40, 30) + padding,
    };
    // The file name has no extension, so the format can be told from the bytes alone. Each input
    // overwrites the file of the last.
    return {samples, DamageOneOf(samples, &Mutator::Binary), [&folder](const Input& input, Mutator&) {
                int32_t size = 0;
                uint32_t width = 0, height = 0;
                return ReadImageFileInfo(folder.Write(L"Image", input.bytes), size, width, height);
            }};
}
