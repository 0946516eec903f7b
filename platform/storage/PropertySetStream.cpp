#include "platform/storage/PropertySetStream.h"

#include "platform/os/CodePage.h"
#include "platform/storage/PropertyValueCodec.h"
#include "platform/util/HNxString.h"

#include <algorithm>

namespace
{

constexpr uint16_t kByteOrder = 0xFFFE;
constexpr uint16_t kLatestVersion = 1;
constexpr uint32_t kSystemIdentifier = 0x00020006;
constexpr size_t kMaxSets = 2;
constexpr size_t kSetEntrySize = 20;
constexpr size_t kSetHeaderSize = 8;
constexpr size_t kPropertyEntrySize = 8;

constexpr uint32_t kCaseSensitiveBehavior = 1;

constexpr wchar_t kStreamPrefix = L'\5';
constexpr std::wstring_view kSummaryStream = L"\5SummaryInformation";
constexpr std::wstring_view kDocumentSummaryStream = L"\5DocumentSummaryInformation";
constexpr std::wstring_view kNameDigits = L"abcdefghijklmnopqrstuvwxyz012345";
constexpr size_t kBitsPerDigit = 5;
constexpr size_t kNameLength = 26;
constexpr size_t kGuidBits = 128;

/// The bytes of each property, up to the start of the next. No byte serves two, so the values cannot outgrow the set.
std::map<PROPID, ByteView> SplitProperties(ByteView rest)
{
    PropertyValueReader header(rest, 0);
    const ByteView section = PropertyValueReader(rest, 0).Take(header.UInt32());
    std::map<uint32_t, PROPID, std::greater<>> idsByOffset;
    for (uint32_t count = header.Count(kPropertyEntrySize); count > 0; --count)
    {
        const PROPID id = header.UInt32();
        if (!idsByOffset.emplace(header.UInt32(), id).second)
            throw DamagedPropertySet();
    }

    std::map<PROPID, ByteView> properties;
    size_t end = section.size();
    for (const auto& [offset, id] : idsByOffset)
    {
        if (offset >= end || !properties.emplace(id, section.subspan(offset, end - offset)).second)
            throw DamagedPropertySet();
        end = offset;
    }
    return properties;
}

uint16_t CodePageOf(const std::map<PROPID, ByteView>& properties)
{
    const auto found = properties.find(PID_CODEPAGE);
    if (found == properties.end())
        return HNx::kCodePageWestern;
    const ScopedVariant value = PropertyValueReader(found->second, 0).TypedValue();
    if (ScalarSize(value.vt) < 2)
        throw DamagedPropertySet();
    return value.uiVal;
}

void ReadDictionary(PropertyValueReader& reader, PropertySetData& set)
{
    for (uint32_t count = reader.Count(kPropertyEntrySize); count > 0; --count)
    {
        const PROPID id = reader.UInt32();
        set.names[id] = reader.Name();
    }
}

PropertySetData ReadSet(const HNxGUID& fmtid, ByteView rest)
{
    const std::map<PROPID, ByteView> properties = SplitProperties(rest);
    const uint16_t codePage = CodePageOf(properties);

    PropertySetData set;
    set.fmtid = fmtid;
    for (const auto& [id, bytes] : properties)
    {
        PropertyValueReader reader(bytes, codePage);
        if (id == PID_DICTIONARY)
            ReadDictionary(reader, set);
        else if (id == PID_BEHAVIOR)
        {
            const ScopedVariant behavior = reader.TypedValue();
            set.caseSensitive = behavior.vt == VT_UI4 && behavior.ulVal == kCaseSensitiveBehavior;
        }
        else if (id != PID_CODEPAGE)
            set.values[id] = reader.TypedValue();
    }
    return set;
}

PropertySetList ReadSets(ByteView stream)
{
    PropertyValueReader reader(stream, 0);
    if (reader.UInt16() != kByteOrder || reader.UInt16() > kLatestVersion)
        throw DamagedPropertySet();
    reader.Take(sizeof kSystemIdentifier);
    const HNxGUID clsid = reader.Guid();
    const uint32_t count = reader.UInt32();
    if (count > kMaxSets)
        throw DamagedPropertySet();

    PropertySetList sets;
    while (sets.size() < count)
    {
        const HNxGUID fmtid = reader.Guid();
        const uint32_t offset = reader.UInt32();
        if (offset > stream.size())
            throw DamagedPropertySet();
        sets.push_back(ReadSet(fmtid, stream.subspan(offset)));
        sets.back().clsid = clsid;
    }
    return sets;
}

Bytes FormatSet(const PropertySetData& set)
{
    std::vector<std::pair<PROPID, size_t>> offsets;
    PropertyValueWriter body;
    const auto begin = [&](PROPID id) -> PropertyValueWriter& {
        offsets.emplace_back(id, body.Output().size());
        return body;
    };

    begin(PID_CODEPAGE).TypedValue({.vt = VT_I2, .uiVal = HNx::kCodePageUtf16});
    if (set.caseSensitive)
        begin(PID_BEHAVIOR).TypedValue({.vt = VT_UI4, .ulVal = kCaseSensitiveBehavior});
    if (!set.names.empty())
        begin(PID_DICTIONARY).UInt32(set.names.size());
    for (const auto& [id, name] : set.names)
    {
        body.UInt32(id);
        body.Name(name);
    }
    for (const auto& [id, value] : set.values)
        begin(id).TypedValue(value);

    const size_t bodyStart = kSetHeaderSize + offsets.size() * kPropertyEntrySize;
    PropertyValueWriter section;
    section.UInt32(bodyStart + body.Output().size());
    section.UInt32(offsets.size());
    for (const auto& [id, offset] : offsets)
    {
        section.UInt32(id);
        section.UInt32(bodyStart + offset);
    }
    section.Append(body.Output());
    return section.Output();
}

/// Older readers know only version 0, so the later one is claimed only by a set that needs it.
bool NeedsLatestVersion(const PropertySetData& set)
{
    constexpr size_t kLongestOldName = 255;
    const auto isNewKind = [](const auto& entry) {
        const VARTYPE kind = entry.second.vt & ~VT_VECTOR;
        return (kind & VT_ARRAY) != 0 || kind == VT_I1 || kind == VT_INT || kind == VT_UINT || kind == VT_DECIMAL;
    };
    const auto isLong = [](const auto& entry) { return entry.second.size() > kLongestOldName; };
    return set.caseSensitive || std::ranges::any_of(set.values, isNewKind) || std::ranges::any_of(set.names, isLong);
}

} // namespace

std::optional<PropertySetList> ParsePropertySetStream(ByteView stream)
{
    try
    {
        return ReadSets(stream);
    }
    catch (const DamagedPropertySet&)
    {
        return std::nullopt;
    }
}

Bytes FormatPropertySetStream(const PropertySetList& sets)
{
    PropertyValueWriter stream;
    stream.UInt16(kByteOrder);
    stream.UInt16(std::ranges::any_of(sets, NeedsLatestVersion) ? kLatestVersion : 0);
    stream.UInt32(kSystemIdentifier);
    const auto owned = std::ranges::find_if(sets, [](const PropertySetData& set) { return !set.clsid.IsNull(); });
    stream.Guid(owned == sets.end() ? HNxGUID() : owned->clsid);
    stream.UInt32(sets.size());

    const size_t bodyStart = stream.Output().size() + sets.size() * kSetEntrySize;
    PropertyValueWriter body;
    for (const PropertySetData& set : sets)
    {
        stream.Guid(set.fmtid);
        stream.UInt32(bodyStart + body.Output().size());
        body.Append(FormatSet(set));
    }
    stream.Append(body.Output());
    return stream.Output();
}

std::wstring PropertySetStreamName(const HNxGUID& fmtid)
{
    if (fmtid == FMTID_SummaryInformation)
        return std::wstring(kSummaryStream);
    if (fmtid == FMTID_DocSummaryInformation || fmtid == FMTID_UserDefinedProperties)
        return std::wstring(kDocumentSummaryStream);

    // Five bits to a digit, the lowest first; a digit that starts a byte is a capital.
    const HNxGUID::StoredBytes bytes = fmtid.ToBytes();
    std::wstring name(1, kStreamPrefix);
    for (size_t bit = 0; bit < kGuidBits; bit += kBitsPerDigit)
    {
        const size_t byte = bit / 8;
        const unsigned pair = bytes[byte] | (byte + 1 < bytes.size() ? bytes[byte + 1] << 8 : 0);
        const std::wstring_view digit = kNameDigits.substr((pair >> bit % 8) % kNameDigits.size(), 1);
        name += bit % 8 == 0 ? HNx::MakeUpperString(digit) : digit;
    }
    return name;
}

std::vector<HNxGUID> PropertySetsOfStreamName(std::wstring_view name)
{
    if (HNx::EqualsNoCase(name, kSummaryStream))
        return {FMTID_SummaryInformation};
    if (HNx::EqualsNoCase(name, kDocumentSummaryStream))
        return {FMTID_DocSummaryInformation, FMTID_UserDefinedProperties};
    if (name.size() != 1 + kNameLength)
        return {};

    const std::wstring digits = HNx::MakeLowerString(name.substr(1));
    HNxGUID::StoredBytes bytes{};
    for (size_t bit = 0; bit < kGuidBits; ++bit)
    {
        const size_t digit = kNameDigits.find(digits[bit / kBitsPerDigit]);
        bytes[bit / 8] |= (digit >> bit % kBitsPerDigit & 1) << bit % 8;
    }
    const HNxGUID fmtid = HNxGUID::FromBytes(bytes);
    const bool isSet = !fmtid.IsNull() && HNx::EqualsNoCase(name, PropertySetStreamName(fmtid));
    return isSet ? std::vector{fmtid} : std::vector<HNxGUID>();
}
