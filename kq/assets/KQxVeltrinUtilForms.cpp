#include "kq/assets/Base64Text.h"
#include "kq/assets/KQxVeltrinBlobReader.h"
#include "kq/assets/KQxVeltrinBlobWriter.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "platform/assets/MaterialXConverter.h"
#include "platform/documents/UFRxDocument.h"
#include "platform/os/Files.h"

namespace
{

constexpr wchar_t kIdSeparator = L':';

KQxVeltrinAssetPtr LoadFromBlob(ByteView bytes, const std::wstring& id)
{
    KQxVeltrinBlobReader reader;
    reader.SetData(bytes);
    return reader.LoadAssetFromBlob(id, false);
}

} // namespace

bool KQxVeltrinUtil::ConvertAssetInstanceToBinary(const KQxVeltrinAssetPtr& asset, Bytes& bytes, std::wstring& id)
{
    if (asset.IsNull())
        return false;
    KQxVeltrinBlobWriter writer(false);
    id = writer.SaveAssetToBlob(asset);
    KQxVeltrinBlobData blob;
    if (id.empty() || !writer.WriteTo(blob))
        return false;
    blob.CopyDataTo(bytes);
    return true;
}

bool KQxVeltrinUtil::ConvertAssetInstanceToString(const KQxVeltrinAssetPtr& asset, std::wstring& text)
{
    if (asset.IsNull())
    {
        text.clear();
        return true;
    }
    Bytes bytes;
    std::wstring id;
    if (!ConvertAssetInstanceToBinary(asset, bytes, id))
        return false;
    text += id + kIdSeparator + ToBase64(bytes, 0);
    return true;
}

bool KQxVeltrinUtil::ConvertStringToAssetInstance(const std::wstring& text, KQxVeltrinAssetPtr& asset)
{
    if (text.empty())
    {
        asset = nullptr;
        return true;
    }
    const size_t separator = text.find(kIdSeparator);
    if (separator == std::wstring::npos)
        return false;
    asset = LoadFromBlob(FromBase64(std::wstring_view(text).substr(separator + 1)), text.substr(0, separator));
    return asset.IsNotNull();
}

bool KQxVeltrinUtil::ResolveAssetInstanceFromBlob(const Bytes& bytes, const std::wstring& id, KQxVeltrinAssetPtr& asset)
{
    if (bytes.empty() || id.empty())
        return false;
    asset = LoadFromBlob(bytes, id);
    return asset.IsNotNull();
}

std::wstring KQxVeltrinUtil::Base64Encode(const Bytes& bytes, uint64_t lineLength)
{
    return ToBase64(bytes, lineLength);
}

bool KQxVeltrinUtil::Base64Decode(const std::wstring& text, Bytes& bytes)
{
    bytes = FromBase64(text);
    return !bytes.empty();
}

bool KQxVeltrinUtil::GetVeltrinBlob(const std::wstring& documentPath, Bytes& bytes)
{
    if (!HNx::DoesFileExist(documentPath) || CannotReadVeltrinBlob(documentPath))
        return false;
    Bytes blob = UFRxDocument::LoadVeltrinBlob(documentPath);
    if (blob.empty())
        return false;
    bytes = std::move(blob);
    return true;
}

void KQxVeltrinUtil::SerializeMaterialX(const IAssetInstance* instance, UTF8String& document)
{
    if (!instance)
        return;
    hvk::MaterialTranslation::MaterialXConverter converter;
    converter.RegisterAssetForConversion(*instance);
    document = converter.SerializeRegisteredAssetsForConversion();
}
