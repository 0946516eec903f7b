#include "host/assets/SampleAssetStyles.h"

#include "host/SampleLibrary.h"
#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinBlobWriter.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "kq/styles/KQxStylesFactory.h"
#include "platform/util/HNxStyleNameMappingHelper.h"
#include "platform/xml/KQxXmlElement.h"

namespace
{

constexpr int32_t kFileVersion = 1;
constexpr std::wstring_view kAssetAttribute = L"Asset";
constexpr std::wstring_view kAppearanceAttribute = L"Appearance";

KQxVeltrinAssetPtr Instantiate(KQxVeltrinLib* library, const std::wstring& assetId)
{
    return library ? library->InstantiateAsset(assetId) : nullptr;
}

/// Writes nothing for no asset.
void WriteAsset(KQxXmlElement& element, std::wstring_view attribute, const KQxVeltrinAssetPtr& asset)
{
    if (std::wstring text; KQxVeltrinUtil::ConvertAssetInstanceToString(asset, text) && !text.empty())
        element[attribute] = text;
}

template <class Style>
FWxStyle* CreateByName(const std::wstring& assetId, const std::wstring& libraryId)
{
    return new (KQxGlobalStylesManager::LibrarySegment()) Style(assetId, libraryId);
}

template <class Style>
FWxStyle* CreateFromXml(const KQxXmlElement& element, int32_t /*fileVersion*/)
{
    std::unique_ptr<Style> style(new (KQxGlobalStylesManager::LibrarySegment())
                                     Style(element[L"VeltrinMaterialId"].str(), element[L"VeltrinLibraryId"].str()));
    return style->LoadOwnAsset(element) ? style.release() : nullptr;
}

bool TakeIfChanged(std::wstring translation, const std::wstring& text, std::wstring& translated)
{
    if (translation == text)
        return false;
    translated = std::move(translation);
    return true;
}

template <class Style>
void RegisterKind(const std::string& collectionName)
{
    _GetMeta<Style>();
    KQxStylesFactory(collectionName, CreateFromXml<Style>, nullptr, nullptr, CreateByName<Style>);
}

} // namespace

const DMeMetaType& _InitMeta(const SampleAssetStyle*)
{
    constexpr HNxGUID kClassGuid("5A3E1C70-94B2-4D68-8F1E-C27B60D9A450");
    return kSampleLibrary.Abstract<SampleAssetStyle, FWxVeltrinStyleBase>(L"SampleAssetStyle", kClassGuid, 0);
}

SampleAssetStyle::SampleAssetStyle(const std::wstring& assetId, const std::wstring& libraryId)
    : FWxVeltrinStyleBase({}, ModDel, assetId, libraryId)
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetVeltrinLib(libraryId);
    if (!library)
        return;
    AssignInternalName(library->GetInternalNameByID(assetId), false);
    SetStyleName(library->GetUINameByID(assetId));
    SetupVeltrinInfo(library, assetId);
    SetVeltrinAssetGUID(library->GetGUIDByID(assetId));
}

void SampleAssetStyle::RegisterKinds()
{
    RegisterKind<SampleMaterialStyle>(KQxStylesManager::c_MaterialCollection);
    RegisterKind<SampleAppearanceStyle>(KQxStylesManager::c_RenderingCollection);
}

void SampleAssetStyle::SetStyleName(const std::wstring& name)
{
    if (name != GetStyleName() && IsVeltrinInstanceValid() && IsPersistedInBlob())
        SetFlag(SerializeRequired);
    FWxVeltrinStyleBase::SetStyleName(name);
}

void SampleAssetStyle::SetCategory(const std::wstring& category)
{
    m_category = category;
    FWxVeltrinStyleBase::SetCategory(category);
}

int32_t SampleAssetStyle::SaveAttributes(KQxXmlElement& element) const
{
    FWxVeltrinStyleBase::SaveAttributes(element);
    if (KQxVeltrinUtil::GetAssetInsByStyle(this).IsNull())
    {
        const KQxVeltrinAssetPtr asset = GetVeltrinAssetInstance(true);
        WriteAsset(element, kAssetAttribute, asset);
        WriteAsset(element, kAppearanceAttribute, AppearanceOf(asset));
    }
    return kFileVersion;
}

bool SampleAssetStyle::LoadOwnAsset(const KQxXmlElement& element)
{
    KQxVeltrinAssetPtr asset;
    KQxVeltrinAssetPtr appearance;
    if (!KQxVeltrinUtil::ConvertStringToAssetInstance(element[kAssetAttribute].str(), asset) ||
        !KQxVeltrinUtil::ConvertStringToAssetInstance(element[kAppearanceAttribute].str(), appearance))
    {
        return false;
    }
    KQxVeltrinUtil::SetConnectedAsset(asset, KQxVeltrinDefs::s_physical_aspects, appearance);
    SetVeltrinAssetInstance(asset, false);
    return true;
}

void SampleAssetStyle::GetMigratedNames(std::wstring& oldName, std::wstring& newName)
{
    const auto type = KQxStylesManager::c_MaterialCollection == GetInternalStylesCollectionName()
                          ? HNxStyleNameMappingHelper::kMaterial
                          : HNxStyleNameMappingHelper::kAppearance;
    oldName = GetStyleName();
    newName = HNxStyleNameMappingHelper::Get(type).GetNewStyleName(oldName, GetStyleLanguage());
    if (newName.empty())
        newName = oldName;
}

bool SampleAssetStyle::IsLibraryDefinition()
{
    return KQxVeltrinUtil::IsGlobalAssetInstance(GetVeltrinMaterialId(), GetVeltrinLibraryId(), GetVeltrinAssetGUID());
}

bool SampleAssetStyle::LegacyValueEqual(const DMeRef<FWxVeltrinStyleBase>& other)
{
    return KQxVeltrinUtil::CompareVeltrinAssets(GetVeltrinAssetInstance(true), other->GetVeltrinAssetInstance(true));
}

void SampleAssetStyle::OnEditFinished()
{
    RegenerateVeltrinAssetGUID();
    MarkEdited(kUpdate);
}

FWxStylesCollection& SampleAssetStyle::LibraryStylesIn(LANGID language) const
{
    FWxStylesCollection& styles = *KQxGlobalStylesManager::GetInstance().GetStylesCollection(
        GetInternalStylesCollectionName(), GetVeltrinLibraryId());
    styles.LoadStylesLanguageMap(language);
    return styles;
}

bool SampleAssetStyle::GetTranslatedName(const std::wstring& text, LANGID from, std::wstring& translated)
{
    translated = LibraryStylesIn(from).TranslateStyleName(text, from, GetStyleLanguage(), false);
    return translated != text;
}

bool SampleAssetStyle::GetTranslatedDescription(const std::wstring& text, LANGID from, std::wstring& translated)
{
    return TakeIfChanged(LibraryStylesIn(from).TranslateStyleDesc(text, from, GetStyleLanguage()), text, translated);
}

bool SampleAssetStyle::GetTranslatedCategory(const std::wstring& text, LANGID from, std::wstring& translated)
{
    return TakeIfChanged(LibraryStylesIn(from).TranslateStyleCategory(text, from, GetStyleLanguage()), text,
                         translated);
}

void SampleAssetStyle::CreateDefaultAssetInstance(KQxVeltrinAssetPtr& instance, bool& serializeRequired) const
{
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetVeltrinLib(GetVeltrinLibraryId());
    instance = library ? library->GetAssetInstance(GetVeltrinMaterialId(), HNxGUID()) : nullptr;
    if (instance.IsNotNull())
        return;

    instance = NewGenericAsset();
    serializeRequired = instance.IsNotNull();
    if (serializeRequired)
    {
        instance->SetUIName(GetStyleName());
        instance->RenewGuid();
    }
}

void SampleAssetStyle::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(m_category);
}

void SampleAssetStyle::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    stream.Read(m_category);
}

HNxResult SampleAssetStyle::Clone(SampleAssetStyle* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    destination->m_category = m_category;
    return {};
}

const DMeMetaType& _InitMeta(const SampleAppearanceStyle*)
{
    constexpr HNxGUID kClassGuid("5A3E1C70-94B2-4D68-8F1E-C27B60D9A451");
    return kSampleLibrary.Persistent<SampleAppearanceStyle, SampleAssetStyle>(L"SampleAppearanceStyle", kClassGuid, 0);
}

const DMeMetaType* SampleAppearanceStyle::GetMeta() const
{
    return _GetMeta(this);
}

const std::string& SampleAppearanceStyle::GetInternalStylesCollectionName() const
{
    return KQxStylesManager::c_RenderingCollection;
}

KQxVeltrinAssetPtr SampleAppearanceStyle::NewGenericAsset() const
{
    return Instantiate(KQxVeltrinLibManager::Get().GetSystemAppearanceLib(), L"Generic");
}

const DMeMetaType& _InitMeta(const SampleMaterialStyle*)
{
    constexpr HNxGUID kClassGuid("5A3E1C70-94B2-4D68-8F1E-C27B60D9A452");
    return kSampleLibrary.Persistent<SampleMaterialStyle, SampleAssetStyle>(L"SampleMaterialStyle", kClassGuid, 0);
}

const DMeMetaType* SampleMaterialStyle::GetMeta() const
{
    return _GetMeta(this);
}

const std::string& SampleMaterialStyle::GetInternalStylesCollectionName() const
{
    return KQxStylesManager::c_MaterialCollection;
}

KQxVeltrinAssetPtr SampleMaterialStyle::NewGenericAsset() const
{
    return Instantiate(KQxVeltrinLibManager::Get().GetSystemPhysicalLib(), L"MaterialMrv_072");
}

bool SampleMaterialStyle::SaveVeltrinAssetInstance(KQxVeltrinBlobWriter& writer)
{
    if (!SampleAssetStyle::SaveVeltrinAssetInstance(writer))
        return false;
    const KQxVeltrinAssetPtr appearance = AppearanceOf(GetVeltrinAssetInstance(false));
    std::wstring label = writer.SaveAssetToBlob(appearance);
    if (appearance.IsNotNull() && label.empty())
        return false;
    m_appearanceLabel = std::move(label);
    return true;
}

bool SampleMaterialStyle::PostResolve(KQxVeltrinAssetPtr& instance) const
{
    KQxLocalStylesManager* document = KQxLocalStylesManager::Of(DMe::DatabaseOf(this));
    KQxVeltrinUtil::SetConnectedAsset(
        instance, KQxVeltrinDefs::s_physical_aspects,
        document->ResolveAssetInstance(m_appearanceLabel, IsFlagOn(EmbedExternalResource)));
    return true;
}

void SampleMaterialStyle::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(m_appearanceLabel);
}

void SampleMaterialStyle::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    stream.Read(m_appearanceLabel);
}

HNxResult SampleMaterialStyle::Clone(SampleMaterialStyle* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    destination->m_appearanceLabel = m_appearanceLabel;
    return {};
}
