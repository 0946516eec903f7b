#include "kq/assets/FWxVeltrinStyleBase.h"

#include "kq/assets/KQxAssetPropDataSet.h"
#include "kq/assets/KQxVeltrinBlobWriter.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "kq/styles/StyleXml.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/database/DMeMetaType.h"
#include "platform/os/HostModes.h"

namespace
{

constexpr std::pair<uint32_t, std::wstring_view> kFlagNames[] = {
    {FWxVeltrinStyleBase::AtrributeDirty, L"AtrributeDirty"},
    {FWxVeltrinStyleBase::CustomizedBeforeR17, L"CustomizedBeforeR17"},
    {FWxVeltrinStyleBase::SerializeRequired, L"SerializeRequired"},
    {FWxVeltrinStyleBase::UpdatedBeforeR18, L"UpdatedBeforeR18"},
    {FWxVeltrinStyleBase::EmbedExternalResource, L"EmbedExternalResource"}};

const std::wstring& DefinitionIdOf(const KQxVeltrinAssetPtr& instance)
{
    return instance->GetDefinition().GetId();
}

bool NeedsRenaming(const KQxVeltrinAssetPtr& instance, const std::wstring& name)
{
    return instance.IsNotNull() && KQxVeltrinUtil::GetAssetInstanceUIName(instance) != name;
}

} // namespace

FWxVeltrinStyleBase::FWxVeltrinStyleBase(const std::wstring& name, FWxStyleEditFlag editFlag,
                                         const std::wstring& materialId, const std::wstring& libraryId)
    : FWxStyle(name, editFlag)
{
    m_binding.materialId = materialId;
    m_binding.libraryId = libraryId;
}

FWxVeltrinStyleBase::FWxVeltrinStyleBase(const std::wstring& name, FWxStyleEditFlag editFlag) : FWxStyle(name, editFlag)
{}

FWxVeltrinStyleBase::FWxVeltrinStyleBase(const DMeStream* stream) : FWxStyle(stream) {}

FWxVeltrinStyleBase::~FWxVeltrinStyleBase() = default;

void FWxVeltrinStyleBase::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    FWxStyle::Dump_Attributes(attributes);
    attributes.Add(L"ReferenceLabel", m_binding.referenceLabel);
    attributes.Add(L"VeltrinMatId", m_binding.materialId);
    attributes.Add(L"VeltrinLibId", m_binding.libraryId);
    attributes.Add(L"VeltrinAssetGUID", m_binding.guid);

    constexpr std::wstring_view kFlagsLabel = L"Styleflags";
    if (GetFlags() == Blank)
        attributes.Add(kFlagsLabel, L"Blank");
    for (const auto& [flag, name] : kFlagNames)
    {
        if (IsFlagOn(flag))
            attributes.Add(kFlagsLabel, name);
    }
}

FWxStyle& FWxVeltrinStyleBase::operator=(const FWxStyle& other)
{
    const auto* assetStyle = dynamic_cast<const FWxVeltrinStyleBase*>(&other);
    return assetStyle ? *this = *assetStyle : *this;
}

FWxVeltrinStyleBase& FWxVeltrinStyleBase::operator=(const FWxVeltrinStyleBase& other)
{
    FWxStyle::operator=(other);
    if (this == &other)
        return *this;

    RecordUndo(m_instance);
    m_binding = other.m_binding;
    const KQxVeltrinAssetPtr instance = IsLibraryAsset() ? AssignLibraryAsset() : AssignCloneOf(other);
    if (NeedsRenaming(instance, GetStyleName()))
    {
        instance->SetUIName(GetStyleName());
        RegenerateVeltrinAssetGUID();
    }

    // The label may be that of another document's blob.
    if (IsPersistedInBlob())
        SetFlag(SerializeRequired);
    return *this;
}

KQxVeltrinAssetPtr FWxVeltrinStyleBase::AssignLibraryAsset()
{
    SetVeltrinAssetInstance(nullptr, true);
    const KQxVeltrinAssetPtr shared = GetVeltrinAssetInstance(true);
    return NeedsRenaming(shared, GetStyleName()) ? GetEditVeltrinAssetInstance(true) : shared;
}

KQxVeltrinAssetPtr FWxVeltrinStyleBase::AssignCloneOf(const FWxVeltrinStyleBase& other)
{
    const KQxVeltrinAssetPtr clone = KQxVeltrinUtil::CloneAssetInstance(other.GetVeltrinAssetInstance(true));
    SetVeltrinAssetInstance(clone, true);
    if (clone.IsNotNull() && !other.IsFlagOn(AtrributeDirty))
        UnsetFlag(AtrributeDirty);
    return m_instance;
}

bool FWxVeltrinStyleBase::operator==(const FWxStyle& other) const
{
    const auto* assetStyle = dynamic_cast<const FWxVeltrinStyleBase*>(&other);
    if (!assetStyle)
        return false;

    // Finding its asset may give a style another GUID, and the kind the chance to describe it.
    for (const FWxVeltrinStyleBase* style : {this, assetStyle})
    {
        if (style->m_binding.materialId.empty() || style->m_binding.guid.IsNull())
            style->GetVeltrinAssetInstance(true);
    }
    return FWxStyle::operator==(other) && GetVeltrinAssetGUID() == assetStyle->GetVeltrinAssetGUID();
}

void FWxVeltrinStyleBase::SetStyleName(const std::wstring& name)
{
    if (name == GetStyleName())
        return;
    if (NeedsRenaming(m_instance, name))
        m_instance->SetUIName(name);
    FWxStyle::SetStyleName(name);
}

bool FWxVeltrinStyleBase::Delete()
{
    const bool wasCached = IsCached();
    if (!IsDeleteable() || !LeaveOwningCollection())
        return false;
    if (wasCached)
        SetVeltrinAssetInstance(nullptr, true);
    DMe::Delete(this);
    return true;
}

int32_t FWxVeltrinStyleBase::SaveAttributes(KQxXmlElement& element) const
{
    element[L"VeltrinMaterialId"] = m_binding.materialId;
    element[StyleXml::kVeltrinLibraryId] = m_binding.libraryId;
    KQxVeltrinUtil::SaveIAssetInstAttr(element, m_instance, {});
    return _InitMeta(this).Version();
}

bool FWxVeltrinStyleBase::IsLibraryAsset() const
{
    return !m_binding.guid.IsNull() &&
           KQxVeltrinUtil::IsGlobalAssetInstance(m_binding.materialId, m_binding.libraryId, m_binding.guid);
}

bool FWxVeltrinStyleBase::BelongsInBlob() const
{
    return (IsPersistedInBlob() || IsFlagOn(SerializeRequired)) && !IsLibraryAsset();
}

bool FWxVeltrinStyleBase::HoldsUnsavedAsset() const
{
    return IsVeltrinInstanceValid() && IsFlagOn(SerializeRequired) && !IsLibraryAsset();
}

bool FWxVeltrinStyleBase::SaveVeltrinAssetInstance(KQxVeltrinBlobWriter& writer)
{
    if (!BelongsInBlob())
        return false;
    std::wstring label = writer.SaveAssetToBlob(GetVeltrinAssetInstance(true));
    if (label.empty())
        return false;
    m_binding.referenceLabel = std::move(label);
    UnsetFlag(SerializeRequired);
    return true;
}

void FWxVeltrinStyleBase::SetVeltrinAssetInstance(const KQxVeltrinAssetPtr& instance, bool recordUndo) const
{
    const bool isSameVersion = m_instance == instance;
    if (isSameVersion && (instance.IsNull() || DefinitionIdOf(m_instance) == DefinitionIdOf(instance)))
        return;

    if (recordUndo)
        RecordUndo(instance);
    m_instance = instance;
    if (m_instance.IsNotNull())
    {
        const HNxGUID guid = KQxVeltrinUtil::GetAssetInstanceGUID(m_instance);
        if (std::exchange(m_binding.guid, guid) != guid)
            SetFlag(SerializeRequired);
    }
    if (!isSameVersion)
        SetFlag(AtrributeDirty);
}

void FWxVeltrinStyleBase::Adopt(const KQxVeltrinAssetPtr& instance, bool recordUndo) const
{
    const bool wasDirty = IsFlagOn(AtrributeDirty);
    SetVeltrinAssetInstance(instance, recordUndo);
    if (!wasDirty)
        UnsetFlag(AtrributeDirty);
}

KQxVeltrinAssetPtr FWxVeltrinStyleBase::FindInLibrary() const
{
    if (m_binding.guid.IsNull())
        return {};
    KQxVeltrinLib* library = KQxVeltrinLibManager::Get().GetVeltrinLib(m_binding.libraryId);
    return library ? library->GetAssetInstance(m_binding.materialId, m_binding.guid) : nullptr;
}

KQxVeltrinAssetPtr FWxVeltrinStyleBase::FindInBlob() const
{
    const FWxStylesCollection* collection = GetOwningCollection().GetTarget();
    if (m_binding.guid.IsNull() || !IsPersistedInBlob() || !collection)
        return {};
    auto* document = dynamic_cast<KQxLocalStylesManager*>(collection->GetStylesManager());
    return document ? document->ResolveAssetInstance(m_binding.referenceLabel, IsFlagOn(EmbedExternalResource))
                    : nullptr;
}

KQxVeltrinAssetPtr FWxVeltrinStyleBase::GetVeltrinAssetInstance(bool load) const
{
    if (m_instance.IsNotNull() || !load || HNxUtil::IsTessaro())
        return m_instance;

    bool serialize = false;
    KQxVeltrinAssetPtr instance = FindInLibrary();
    if (instance.IsNull())
    {
        instance = FindInBlob();
        serialize = instance.IsNotNull() && PostResolve(instance);
    }
    if (instance.IsNull())
    {
        CreateDefaultAssetInstance(instance, serialize);
        if (serialize)
            SetFlag(SerializeRequired);
    }
    if (instance.IsNotNull())
        Adopt(instance, serialize && !KQxGlobalStylesManager::IsImporting());
    return instance;
}

KQxVeltrinAssetPtr FWxVeltrinStyleBase::GetEditVeltrinAssetInstance(bool load) const
{
    if (GetVeltrinAssetInstance(load).IsNull())
        return {};

    if (const KQxVeltrinAssetPtr copy = KQxVeltrinUtil::CloneAssetInstance(FindInLibrary()); copy.IsNotNull())
    {
        copy->RenewGuid();
        Adopt(copy, true);
        OnEditCopyCreated();
    }
    if (IsFlagOn(AtrributeDirty))
        OnEditDirtyAttributes();
    return m_instance;
}

bool FWxVeltrinStyleBase::SetVeltrinData(KQxAssetPropDataSet* data)
{
    const KQxVeltrinAssetPtr instance = data ? GetEditVeltrinAssetInstance(true) : nullptr;
    if (instance.IsNull())
        return false;
    data->RestoreData(instance);
    RegenerateVeltrinAssetGUID();
    SetAttributeDirty();
    return true;
}

IAssetInstance* FWxVeltrinStyleBase::GetStyleAssetInstance(HNxGUID& guid) const
{
    GetVeltrinAssetInstance(true);
    guid = GetVeltrinAssetGUID();
    return m_instance.GetTarget();
}

HNxGUID FWxVeltrinStyleBase::GetVeltrinAssetGUID() const
{
    if (m_binding.guid.IsNull())
        m_binding.guid = KQxVeltrinUtil::GetAssetInstanceGUID(GetVeltrinAssetInstance(true));
    return m_binding.guid;
}

void FWxVeltrinStyleBase::RegenerateVeltrinAssetGUID()
{
    const KQxVeltrinAssetPtr instance = GetVeltrinAssetInstance(true);
    if (instance.IsNull())
        return;
    RecordUndo(instance);
    instance->RenewGuid();
    m_binding.guid = KQxVeltrinUtil::GetAssetInstanceGUID(instance);
    SetFlag(SerializeRequired);
}

std::wstring FWxVeltrinStyleBase::SetupVeltrinId(const KQxVeltrinAssetPtr& instance)
{
    if (instance.IsNull())
        return {};
    m_binding.materialId = DefinitionIdOf(instance);
    m_binding.libraryId = KQxVeltrinUtil::GetAssetInstanceLibId(instance);
    return m_binding.materialId;
}

void FWxVeltrinStyleBase::SetupVeltrinInfo(KQxVeltrinLib* library, const std::wstring& assetId)
{
    if (!library)
        return;
    m_binding.materialId = assetId;
    m_binding.libraryId = library->GetLibraryId();
    SetStyleDescription(library->GetDescriptionByID(assetId));
    SetCategory(library->GetCategoryByID(assetId));
}
