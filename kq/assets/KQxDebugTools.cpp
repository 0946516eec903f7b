/*
 * Flattens an asset and the assets connected to it into lines of comma-separated text. Both public
 * dumps let AppendLines build the whole text in memory, then hand it over in one piece, to a
 * stream or to the end of a file. AppendLines walks the properties and calls itself for connected
 * assets, while DescribeValue picks the value interface by type and the Describe overloads do the
 * formatting.
 */
#include "kq/assets/KQxDebugTools.h"

#include "kq/assets/ImageFileInfo.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/AssetValues.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/os/Files.h"
#include "platform/util/Format.h"
#include "platform/util/HNxString.h"

#include <ostream>
#include <tuple>

namespace
{

constexpr wchar_t kSeparator[] = L", ";

std::wstring Describe(const IAssetDefinition& definition)
{
    return HNx::FormatString16(
        L"{}, {}, {}, {}, {}, {}, {}, {}", definition.GetUIName(assets::kEnglishLocale), definition.GetId(),
        definition.GetType(), definition.GetDescription(assets::kEnglishLocale), definition.GetRevision(),
        definition.GetPropertyCount(), definition.GetLibraryId(), definition.IsHidden() ? L"yes" : L"no");
}

std::wstring Describe(const assets::Color& color)
{
    return HNx::FormatString16(L"Color = {:g} {:g} {:g} {:g}", color.red, color.green, color.blue, color.alpha);
}

std::wstring Describe(int32_t number)
{
    return HNx::FormatString16(L"Integer = {}", number);
}

std::wstring Describe(bool flag)
{
    return HNx::FormatString16(L"Boolean = {:d}", flag);
}

std::wstring Describe(double number)
{
    return HNx::FormatString16(L"Scalar = {:g}", number);
}

std::wstring Describe(const std::wstring& text)
{
    // These zeros are printed as they are when the text resolves to no file: "Oak" would then
    // become "Oak, 0, 0 x 0". The result is thus never empty, not even for an empty text.
    int32_t size = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    if (std::wstring path; KQxVeltrinUtil::ResolveVeltrinFilePath(text, path))
        ReadImageFileInfo(path, size, width, height);
    return HNx::FormatString16(L"{}, {}, {} x {}", text, size, width, height);
}

template <class Kind>
std::wstring DescribeFirstItem(const assets::IValue& value)
{
    // Kind must match the value's type, because the cast is used without a check; the switch in
    // DescribeValue pairs them. The item's own type then selects the Describe overload.
    const auto item = value.As<Kind>()->Get(0);
    return item ? Describe(*item) : std::wstring();
}

/// Empty for an array without items.
std::wstring DescribeValue(const assets::IValue& value)
{
    using enum assets::PropertyType;
    switch (value.GetType())
    {
    case kColor:
        return DescribeFirstItem<assets::IColorValue>(value);
    case kInteger:
    // A choice is read through the integer interface, so its number is shown and not a label.
    case kChoice:
        return DescribeFirstItem<assets::IIntegerValue>(value);
    case kBoolean:
        return DescribeFirstItem<assets::IBooleanValue>(value);
    case kScalar:
        return DescribeFirstItem<assets::IScalarValue>(value);
    case kString:
    case kIdentifier:
    case kUri:
    case kLongText:
        return DescribeFirstItem<assets::IStringValue>(value);
    case kTexture:
        return L"Texture";
    case kReference:
        return L"Reference";
    default:
        return L"Other" + std::to_wstring(static_cast<uint32_t>(value.GetType()));
    }
}

void AppendLines(const IAssetInstance* instance, const std::wstring& indent, std::wstring& text)
{
    if (!instance)
        return;

    const IAssetDefinition& definition = instance->GetDefinition();
    // This asset's line is held in a local while the recursion writes straight to the shared text,
    // which is what puts connected assets first. If "Desk" connects "Oak", the text gets "Desk,
    // Oak, ..." and then "Desk, ...". Indents do not add up: an asset connected to "Oak" starts
    // with "Oak" alone.
    std::wstring line = indent.empty() ? Describe(definition) : indent + kSeparator + Describe(definition);
    for (const assets::IProperty* property : instance->GetProperties())
    {
        line += kSeparator + property->GetName();
        if (const std::wstring value = DescribeValue(property->GetValue()); !value.empty())
            line += kSeparator + value;
        for (const assets::InstanceRef& connected : property->GetConnectedAssets())
            AppendLines(connected.get(), definition.GetUIName(assets::kEnglishLocale), text);
    }
    text += line + L'\n';
}

} // namespace

void KQxDebugTools::DumpVeltrinAssetInstance(const IAssetInstance* instance, std::wostream& out,
                                             const std::wstring& indent)
{
    std::wstring text;
    AppendLines(instance, indent, text);
    out << text;
}

void KQxDebugTools::DumpVeltrinAssetInstance(const IAssetInstance* instance, const std::wstring& path)
{
    std::wstring text;
    AppendLines(instance, L"", text);
    // A null asset still gets here, with an empty text to append.
    std::ignore = HNx::AppendToFile(path, HNx::MakeNarrowString(text));
}
