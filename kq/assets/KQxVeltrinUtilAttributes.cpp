#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/currency/XmlUtil.h"
#include "platform/assets/AssetValues.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/Numbers.h"
#include "platform/xml/KQxXmlElement.h"

namespace
{

template <class Item>
std::optional<Item> FirstItem(const assets::IValue& value)
{
    const auto* items = value.As<assets::IItemValue<Item>>();
    return items ? items->Get(0) : std::nullopt;
}

/// Nothing for a value without items, or of bytes.
std::optional<std::wstring> TextOf(const assets::IValue& value, std::wstring (*formatScalar)(double))
{
    if (const auto color = FirstItem<assets::Color>(value))
        return XmlUtil::ToString(assets::ToPLxColor(*color));
    if (const auto integer = FirstItem<int32_t>(value))
        return std::to_wstring(*integer);
    if (const auto scalar = FirstItem<double>(value))
        return formatScalar(*scalar);
    if (const auto truth = FirstItem<bool>(value))
        return *truth ? L"1" : L"0";
    return FirstItem<std::wstring>(value);
}

std::wstring FormatRounded(double scalar)
{
    return HNx::FormatGeneral(scalar);
}

KQxXmlElement ElementOf(const assets::IProperty& property)
{
    KQxXmlElement element(property.GetName());
    if (const auto text = TextOf(property.GetValue(), HNx::FormatShortest))
        element[L"Value"] = *text;
    if (const std::wstring& label = property.GetLabel(KQxVeltrinUtil::GetVeltrinLocale()); !label.empty())
        element[L"Name"] = label;

    for (assets::InstanceRef& connected : property.GetConnectedAssets())
    {
        KQxXmlElement child(property.GetName());
        KQxVeltrinUtil::SaveIAssetInstAttr(child, std::move(connected), {});
        element.push_back(std::move(child));
    }
    return element;
}

} // namespace

void KQxVeltrinUtil::GetIAssetInstAttr(std::wstring& text, const KQxVeltrinAssetPtr& asset)
{
    if (asset.IsNull())
        return;
    if (!text.empty())
        text += L'.';
    text += GetAssetInstanceUIName(asset);
    for (const assets::IProperty* property : asset->GetProperties())
    {
        text += TextOf(property->GetValue(), FormatRounded).value_or(std::wstring());
        for (assets::InstanceRef& connected : property->GetConnectedAssets())
            GetIAssetInstAttr(text, std::move(connected));
    }
}

HNxGUID KQxVeltrinUtil::HashCode(const KQxVeltrinAssetPtr& asset)
{
    std::wstring text;
    GetIAssetInstAttr(text, asset);
    return HNxGUID().HashWith(text);
}

void KQxVeltrinUtil::SaveIAssetInstAttr(KQxXmlElement& element, const KQxVeltrinAssetPtr& asset,
                                        const std::wstring& prefix)
{
    if (asset.IsNull())
        return;
    const std::wstring lead = prefix.empty() ? prefix : prefix + L'.';
    element[lead + L"LocalUIName"] = GetAssetInstanceUIName(asset);
    element[lead + L"Identifier"] = GetAssetInstanceId(asset);
    for (const assets::IProperty* property : asset->GetProperties())
    {
        if (KQxXmlElement::IsValidName(property->GetName()))
            element.push_back(ElementOf(*property));
    }
}
