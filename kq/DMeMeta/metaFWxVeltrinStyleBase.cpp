#include "kq/DMeMeta/KQxMeta.h"
#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/assets/KQxVeltrinUtil.h"

const DMeMetaType& _InitMeta(const FWxVeltrinStyleBase*)
{
    constexpr HNxGUID kClassGuid("1864A802-4AC8-8277-7A40-12B0FA67543F");
    return kKQxLibrary.Abstract<FWxVeltrinStyleBase, FWxStyle>(L"FWxVeltrinStyleBase", kClassGuid, 0);
}

const DMeMetaType* FWxVeltrinStyleBase::GetMeta() const
{
    return _GetMeta(this);
}

void FWxVeltrinStyleBase::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(m_binding.referenceLabel, m_binding.materialId, m_binding.libraryId, m_binding.flags, m_binding.guid);
}

void FWxVeltrinStyleBase::Load(DMeStream& stream)
{
    m_instance = nullptr;
    LoadBase(stream, *this);
    stream.Read(m_binding.referenceLabel, m_binding.materialId, m_binding.libraryId, m_binding.flags, m_binding.guid);
}

HNxResult FWxVeltrinStyleBase::Clone(FWxVeltrinStyleBase* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);

    // The label means nothing outside this document, so the clone must take the asset along and have it written.
    const bool leavesBlob = DMe::DatabaseOf(destination) != DMe::DatabaseOf(this) && BelongsInBlob();
    const KQxVeltrinAssetPtr instance = GetVeltrinAssetInstance(leavesBlob);

    // An undo does not take the clone away, and must not leave it without its ids.
    destination->m_binding = m_binding;
    if (instance.IsNotNull())
    {
        destination->SetVeltrinAssetInstance(IsLibraryAsset() ? instance : KQxVeltrinUtil::CloneAssetInstance(instance),
                                             true);
        destination->m_binding = m_binding;
    }
    if (leavesBlob)
        destination->SetFlag(SerializeRequired);
    return {};
}
