#include "kq/assets/KQxVeltrinAssetPtr.h"

#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetSchema.h"
#include "platform/assets/MaterialXConverter.h"
#include "platform/util/HNxString.h"

KQxVeltrinAssetPtr::KQxVeltrinAssetPtr(IAssetInstance* instance) : m_instance(ShareObject(instance)) {}

KQxVeltrinAssetPtr::KQxVeltrinAssetPtr(assets::InstanceRef instance) : m_instance(instance.release()) {}

KQxVeltrinAssetPtr::KQxVeltrinAssetPtr(const KQxVeltrinAssetPtr& other) : KQxVeltrinAssetPtr(other.m_instance) {}

KQxVeltrinAssetPtr::KQxVeltrinAssetPtr(KQxVeltrinAssetPtr&& other) noexcept
{
    swap(other);
}

KQxVeltrinAssetPtr::~KQxVeltrinAssetPtr()
{
    DestroyObject(m_instance);
}

KQxVeltrinAssetPtr& KQxVeltrinAssetPtr::operator=(KQxVeltrinAssetPtr other) noexcept
{
    swap(other);
    return *this;
}

void KQxVeltrinAssetPtr::attach(IAssetInstance* instance)
{
    DestroyObject(std::exchange(m_instance, instance));
}

void KQxVeltrinAssetPtr::swap(KQxVeltrinAssetPtr& other) noexcept
{
    std::swap(m_instance, other.m_instance);
}

KQxVeltrinAssetPtr KQxVeltrinAssetPtr::Clone() const
{
    return assets::InstanceRef(CloneObject(m_instance));
}

bool KQxVeltrinAssetPtr::GetMaterialString(EMStringType kind, std::wstring& wideText, std::string& narrowText) const
{
    if (IsNull())
        return false;

    if (kind == EMStringType::kSchemaLabel)
    {
        const IAssetSchema& schema = m_instance->GetSchema();
        const std::wstring& label = schema.GetLabel(assets::kEnglishLocale);
        wideText = label.empty() ? schema.GetId() : label;
        narrowText = m_instance->GetUtf8Name();
    }
    else if (kind == EMStringType::kMaterialX)
    {
        hvk::MaterialTranslation::MaterialXConverter converter;
        narrowText = converter.RegisterAssetForConversion(*m_instance);
        wideText = HNx::MakeWideString(converter.SerializeRegisteredAssetsForConversion());
    }
    return !wideText.empty();
}

IAssetInstance* KQxVeltrinAssetPtr::ShareObject(IAssetInstance* instance)
{
    return instance ? instance->Share() : nullptr;
}

void KQxVeltrinAssetPtr::DestroyObject(IAssetInstance* instance)
{
    if (instance)
        instance->Destroy();
}

IAssetInstance* KQxVeltrinAssetPtr::CloneObject(const IAssetInstance* instance)
{
    return instance ? instance->Clone().release() : nullptr;
}

bool KQxVeltrinAssetPtr::Equal(const IAssetInstance* first, const IAssetInstance* second)
{
    return first == second || (first && second && first->GetGuid() == second->GetGuid());
}
