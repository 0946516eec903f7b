// The diagnostic dumps of properties, sets and managers.

#include "kq/DumpText.h"
#include "kq/properties/KQxPropertyManager.h"
#include "kq/properties/KQxPropertySet.h"
#include "kq/properties/KQxPropertyUtil.h"
#include "platform/util/Format.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

namespace
{

using DumpText::Quoted;
using HNx::FormatString16;

const wchar_t* NameOf(eKQxPropertyType valueType)
{
    constexpr std::pair<eKQxPropertyType, const wchar_t*> kNames[] = {
        {PT_Unknown, L"PT_Unknown"},   {PT_String, L"PT_String"},     {PT_Integer, L"PT_Integer"},
        {PT_Double, L"PT_Double"},     {PT_Boolean, L"PT_Boolean"},   {PT_Date, L"PT_Date"},
        {PT_ClipData, L"PT_ClipData"}, {PT_Currency, L"PT_Currency"}, {PT_Clsid, L"PT_Clsid"},
        {PT_Variant, L"PT_Variant"},   {PT_Blob, L"PT_Blob"},
    };
    for (const auto& [type, name] : kNames)
    {
        if (type == valueType)
            return name;
    }
    return L"???";
}

std::wstring DumpString(const wchar_t* kind, std::wstring_view text)
{
    return FormatString16(L"[{}]({})", kind, Quoted(text));
}

std::wstring DumpFloat(float value)
{
    // Both limits get a name, tested by exact equality: with three decimals the smallest normal
    // float, about 1.18e-38, would show as 0.000 and the largest as 39 digits.
    if (value == std::numeric_limits<float>::max())
        return L"[VT_R4](floatMax)";
    if (value == std::numeric_limits<float>::min())
        return L"[VT_R4](floatMin)";
    return FormatString16(L"[VT_R4]({:.3f})", value);
}

std::wstring DumpDouble(double value)
{
    if (value == std::numeric_limits<double>::max())
        return L"[VT_R8](dblMax)";
    if (value == std::numeric_limits<double>::min())
        return L"[VT_R8](dblMin)";
    wchar_t number[KQxPropertyUtil::kNumberTextSize] = {};
    KQxPropertyUtil::PropDouble2String(number, std::size(number), value);
    return L"[VT_R8]" + std::wstring(number);
}

std::wstring DumpCurrency(CY amount)
{
    wchar_t number[KQxPropertyUtil::kNumberTextSize] = {};
    KQxPropertyUtil::CurrencyToString(amount, number, std::size(number));
    return L"[VT_CY](" + std::wstring(number) + L")";
}

std::wstring DumpDate(double days)
{
    // A VT_DATE counts days from 30 December 1899, which is 109205 days after 1 January 1601,
    // where FILETIME starts.
    constexpr double kDaysFrom1601 = 109205;
    // 31 December 9999, the last day a VT_DATE can hold.
    constexpr double kLastDay = 2958465;
    // A FILETIME tick is 100 ns, so a day has 86,400 s times 10,000,000 ticks.
    constexpr uint64_t kTicksPerDay = 864'000'000'000;

    SYSTEMTIME date;
    // The fraction is the time of day and counts forward even in a negative date, hence trunc and
    // not floor: -1.25 is 06:00 on 29 December 1899 and gives day -1. Likewise 2.75 gives 2 +
    // 109205 = 109207 days from 1601, which is 1 January 1900. The lower bound keeps the sum from
    // going negative before the cast to unsigned.
    if (days >= -kDaysFrom1601 && days <= kLastDay)
        date = FileTimeToSystemTime(
            FILETIME::FromTicks(static_cast<uint64_t>(std::trunc(days) + kDaysFrom1601) * kTicksPerDay));
    return FormatString16(L"[VT_DATE]({}.{}.{})", date.wYear, date.wMonth, date.wDay);
}

// Prints the GUID as four 32-bit words in memory order, without leading zeros, and so not in the
// usual registry form. Data2 and Data3 share the second word: on a little-endian machine Data2 = 1
// and Data3 = 2 show as 20001. A null pointer prints like a default GUID.
std::wstring DumpGuid(const GUID* guid)
{
    const auto words = std::bit_cast<std::array<uint32_t, 4>>(guid ? *guid : GUID());
    return FormatString16(L"[VT_CLSID]({:X}-{:X}-{:X}-{:X})", words[0], words[1], words[2], words[3]);
}

// Adds a table of one-cell rows, or nothing if there are no values. std::invoke lets the format be
// a member function such as GUID::ToBracedString as well as a function object such as
// std::identity.
template <class Range, class Format>
void AddColumn(DMeDumpAttrs& attributes, const wchar_t* label, const Range& values, Format format)
{
    DMeDumpAttrs::Table rows;
    for (const auto& value : values)
        rows.push_back({std::invoke(format, value)});
    if (!rows.empty())
        attributes.AddTable(label, std::move(rows));
}

} // namespace

std::wstring KQxProperty::DumpVariant(const PROPVARIANT& value)
{
    switch (value.vt)
    {
    case VT_EMPTY:
        return L"[VT_EMPTY]";
    case VT_I2:
        return FormatString16(L"[VT_I2]({})", value.iVal);
    case VT_I4:
        return FormatString16(L"[VT_I4]({})", value.lVal);
    case VT_R4:
        return DumpFloat(value.fltVal);
    case VT_R8:
        return DumpDouble(value.dblVal);
    case VT_CY:
        return DumpCurrency(value.cyVal);
    case VT_DATE:
        return DumpDate(value.date);
    case VT_BSTR:
        return DumpString(L"VT_BSTR", BstrView(value.bstrVal));
    case VT_BOOL:
        // VARIANT_TRUE is -1, but whatever differs from VARIANT_FALSE counts as true here, so a
        // stored 1 does too.
        return value.boolVal != VARIANT_FALSE ? L"[VT_BOOL](true)" : L"[VT_BOOL](false)";
    case VT_UI2:
        return FormatString16(L"[VT_UI2]({})", value.uiVal);
    case VT_UI4:
        return FormatString16(L"[VT_UI4]({})", value.ulVal);
    case VT_LPSTR:
        return DumpString(L"VT_LPSTR", HNx::MakeWideString(value.pszVal ? value.pszVal : ""));
    case VT_LPWSTR:
        return DumpString(L"VT_LPWSTR", value.pwszVal ? value.pwszVal : L"");
    case VT_FILETIME:
        return L"[VT_FILETIME](" + DumpText::DateAndTime(value.filetime) + L")";
    case VT_BLOB:
        return L"[VT_BLOB](...)";
    case VT_CF:
        return L"[VT_CF](...)";
    case VT_CLSID:
        return DumpGuid(value.puuid);
    default:
        return L"[???]";
    }
}

void KQxProperty::Dump_Name(DMeDumpNames& names) const
{
    KQxPropertyState::Dump_Name(names);
    names.push_back(Quoted(InternalName()));
}

void KQxProperty::Dump_Children(DMeChildrenType, DMeDumpChildren& children) const
{
    // The child of a property is the set it belongs to, while the set lists its properties as
    // children, so a walk over the dump can return to where it began.
    children.Add(m_set);
}

void KQxProperty::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    KQxPropertyState::Dump_Attributes(attributes);
    attributes.Add(L"InternalName", InternalName());
    attributes.Add(L"Name", Name());
    attributes.Add(L"Explanation", m_type->Explanation());
    attributes.Add(L"PropID", PropID());
    attributes.Add(L"Type", NameOf(PropertyValueType()));
    attributes.Add(L"Owned", OwnedPropertyType());
    attributes.Add(L"Cached", Cached());
    attributes.Add(L"Revisable", m_type->Revisable());
    attributes.Add(L"Volatile", Volatile());
    attributes.Add(L"PropVariant", DumpVariant(m_original));
    attributes.Add(L"PropVariantOverride", DumpVariant(m_override));
    attributes.Add(L"PropEvaluated", DumpVariant(m_evaluated));
    attributes.Add(L"GuidRevEnabled", m_guidRevEnabled);
    attributes.Add(L"Read", m_read);
    attributes.Add(L"ReallyRead", m_reallyRead);
    attributes.Add(L"MarkedForDelete", m_markedForDelete);
}

void KQxPropertySet::Dump_Name(DMeDumpNames& names) const
{
    if (!m_read)
        names.emplace_back(kAbsentMark);
    KQxPropertyState::Dump_Name(names);
    names.push_back(InternalName().empty() ? FormatString16(L"[PropID={}]", m_nextId) : Quoted(InternalName()));
    names.push_back(FormatString16(L"[num={}]", m_properties.All().size()));
}

void KQxPropertySet::Dump_Children(DMeChildrenType, DMeDumpChildren& children) const
{
    for (const auto& property : m_properties.All())
        children.Add(property.get());
}

void KQxPropertySet::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    KQxPropertyState::Dump_Attributes(attributes);
    attributes.Add(L"PersistedRevision", m_persistedRevision);
    attributes.Add(L"%FN7Read", m_read);
    attributes.Add(L"NeedsRead", m_needsRead);
    attributes.Add(L"PropertiesCreated", m_propertiesCreated);
    attributes.Add(L"MakingPropertiesAvailable", m_makingPropertiesAvailable);
}

void KQxPropertyManager::Dump_Children(DMeChildrenType, DMeDumpChildren& children) const
{
    // The parent and the nested managers go into labelled groups, which are left out when there is
    // nothing to show; the manager's own sets follow without a label.
    if (m_parent)
        children.AddGroup(L"[Parent]", {m_parent});
    if (const std::vector<KQxPropertyManager*> nested = NestedManagers(); !nested.empty())
        children.AddGroup(L"[PropertyManagers]", {nested.begin(), nested.end()});
    for (const auto& set : m_sets)
        children.Add(set.get());
}

void KQxPropertyManager::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    // Indexed by the value of m_type, so the names must keep the order of that enumeration, and a
    // new type needs a name here or the index runs past the end.
    constexpr const wchar_t* kTypeNames[] = {L"DefaultPropertyManager", L"VirtualComponent", L"WrapperManager"};

    KQxPropertyState::Dump_Attributes(attributes);
    attributes.Add(L"ID", m_id);
    attributes.Add(L"PropertyManagerType", kTypeNames[static_cast<size_t>(m_type)]);
    attributes.Add(L"DirtyTheDatabase", m_dirtyTheDatabase);
    attributes.Add(L"DeferPropertyCreation", m_deferPropertyCreation);
    attributes.Add(L"DoStateChanges", m_doStateChanges);
    if (m_diskState == kDiskStateUnknown)
        attributes.Add(L"OnDisk", L"Unknown");
    // The state is tested bit by bit, so several OnDisk rows appear when several bits are set.
    for (const auto& [bit, name] :
         {std::pair(kOnDisk, L"OnDisk"), {kNotOnDisk, L"NotOnDisk"}, {kDeletedFromDisk, L"Deleted"}})
    {
        if ((m_diskState & bit) != 0)
            attributes.Add(L"OnDisk", name);
    }
    attributes.Add(L"WasMigratedToR6", m_wasMigratedToR6);
    attributes.Add(L"SupportPropertyOverride", m_supportPropertyOverride);
    attributes.Add(L"PropertyReadOnly", m_propertyReadOnly);
    AddColumn(attributes, L"VecFmtIdsToRemove", m_fmtidsToRemove, &GUID::ToBracedString);
    if (m_components)
        AddColumn(attributes, L"VirtualComponentsList", m_components->Ids(), std::identity());
}
