/*
 * Packs assets, with the files they refer to, into one blob and reads them back. Add captures an
 * instance, swaps its file references for embedded ones and stores the result in the archive,
 * which WriteTo encodes as a whole. On the other side, Attach decodes a blob, after which Load
 * makes instances and ResolveEmbeddedResource unpacks a file to disk.
 */
#include "platform/assets/AssetSerializer.h"

#include "platform/assets/AssetInstance.h"
#include "platform/assets/IDataStream.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"
#include "platform/util/Folders.h"
#include "platform/util/HNxString.h"

namespace quorvane::platform::assets
{

namespace
{

/// Followed by either separator and the name of the resource.
constexpr std::wstring_view kEmbeddedScheme = L"zfl:?asset=";
constexpr std::wstring_view kUnpackFolder = L"EmbeddedAssetFiles";

Bytes ReadAll(IDataStream& stream)
{
    constexpr size_t kChunkSize = 16384;
    Bytes bytes;
    std::array<uint8_t, kChunkSize> buffer;
    // Reads from the start wherever the stream stands, until a read returns nothing.
    stream.SeekClamping(0, core::SeekOrigin::kStart);
    while (const size_t count = stream.Read(buffer.data(), buffer.size()))
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
    return bytes;
}

/// Nothing of the blob decides the folder, and only the last component of the resource's name is used.
std::wstring UnpackPathOf(std::wstring_view resourceName, ByteView content)
{
    const std::wstring root = HNxUtil::AddPaths(HNxUtil::GetAppDataPathRoaming(), kUnpackFolder);
    // The hash keeps files of the same name but different content apart, and leads equal content
    // to the same path.
    const std::wstring folder = std::to_wstring(HNx::HashOf(content));
    return HNxUtil::AddPaths(HNxUtil::AddPaths(root, folder), HNx::FileNameOf(resourceName));
}

} // namespace

std::optional<std::wstring> AssetSerializer::Add(const IAssetInstance& instance)
{
    DefinitionPtr asset = AssetInstance::Of(instance).Capture();
    if (m_resolver)
        asset = WithEmbeddedFiles(*asset);
    if (!asset)
        return std::nullopt;

    // Built on the GUID, so that an id kept from an earlier blob never finds an unrelated asset in this one.
    std::wstring id = instance.GetGuid();
    // Clones share a GUID, so repeats are expected: after G come G-1 and G-2.
    for (size_t repeat = 1; m_archive.assets.contains(id); ++repeat)
        id = instance.GetGuid() + L'-' + std::to_wstring(repeat);
    m_archive.assets.emplace(id, std::move(asset));
    return id;
}

bool AssetSerializer::WriteTo(IDataStream& stream) const
{
    const Bytes bytes = m_archive.Encode(AssetArchive::Kind::kBlob);
    return stream.IsWritable() && stream.Write(bytes.data(), bytes.size()) == bytes.size();
}

DefinitionPtr AssetSerializer::WithEmbeddedFiles(const AssetDefinition& asset)
{
    DefinitionData data = asset.Data();
    for (const PropertyDefinition& definition : data.schema->Data().properties)
    {
        StoredProperty& property = *data.FindProperty(definition.name);
        for (AnyItem& item : property.value.items)
        {
            // Only URI items name files, and their items are always texts, so the get cannot fail
            // on an accepted value.
            if (definition.type == PropertyType::kUri && !Embed(std::get<std::wstring>(item)))
                return nullptr;
        }
        for (DefinitionPtr& connected : property.connected)
        {
            // The recursion needs no guard, because the depth of connections is limited.
            if (connected = WithEmbeddedFiles(*connected); !connected)
                return nullptr;
        }
    }
    return AssetDefinition::Create(std::move(data));
}

bool AssetSerializer::Embed(std::wstring& uri)
{
    const std::wstring path = m_resolver->Resolve(uri);
    // A reference that resolves to no file stays as it is and does not make Add fail.
    if (path.empty())
        return true;

    if (!m_resourceOfPath.contains(path))
    {
        // The size is checked first, so that an oversized file is never read into memory.
        std::optional<Bytes> content = HNx::GetFileSize(path) <= kMaxResourceSize ? HNx::ReadFile(path) : std::nullopt;
        if (!content)
            return false;
        // The count makes the name unique even for equal file names. A first file wood.png becomes
        // 0/wood.png, and its reference zfl:?asset=/0/wood.png.
        const std::wstring name = std::to_wstring(m_archive.resources.size()) + L'/' + HNx::FileNameOf(path);
        m_archive.resources.emplace(name, std::move(*content));
        m_resourceOfPath.emplace(path, name);
    }
    uri = std::wstring(kEmbeddedScheme) + L'/' + m_resourceOfPath.at(path);
    return true;
}

bool AssetDeSerializer::Attach(IDataStream& stream)
{
    std::optional<AssetArchive> archive;
    if (stream.IsReadable())
        archive = AssetArchive::Decode(ReadAll(stream), AssetArchive::Kind::kBlob);
    // A failed attach also drops the assets of the blob before it.
    m_archive = archive ? std::move(*archive) : AssetArchive();
    return archive.has_value();
}

InstanceRef AssetDeSerializer::Load(std::wstring_view id) const
{
    const auto found = m_archive.assets.find(id);
    return found != m_archive.assets.end() ? found->second->Instantiate() : nullptr;
}

bool AssetDeSerializer::ResolveEmbeddedResource(std::wstring& reference) const
{
    const std::wstring normalized = HNx::NormalizeSeparators(reference);
    const std::wstring prefix = std::wstring(kEmbeddedScheme) + L'/';
    // Normalised first, so that references with either separator match; the rest, such as
    // 0/wood.png, is the key of the resource.
    if (!normalized.starts_with(prefix))
        return false;
    const auto found = m_archive.resources.find(normalized.substr(prefix.size()));
    if (found == m_archive.resources.end())
        return false;

    const auto& [name, content] = *found;
    const std::wstring path = UnpackPathOf(name, content);
    // A file that already has this content is reused. A missing or different one is written anew,
    // and the reference changes only once the file is in place.
    if (HNx::ReadFile(path) != content && !(HNx::CreateFolders(HNx::FolderOf(path)) && HNx::SaveFile(path, content)))
        return false;
    reference = path;
    return true;
}

} // namespace quorvane::platform::assets
