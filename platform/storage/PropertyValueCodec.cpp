/*
 * Turns the stored bytes of property values into variants and back. The reader moves one position
 * through its input, checks lengths in Take and Count, and throws DamagedPropertySet when they do
 * not fit. The writer appends to one buffer and checks nothing itself, so a value has to pass
 * IsStorable before it gets there. In both classes TypedValue handles a kind with its value and
 * Value handles the bare value, which is why the elements of a vector carry no kind unless they
 * are variants. Padding is counted from the start of the input or output, except after a single
 * scalar in the reader.
 */
#include "platform/storage/PropertyValueCodec.h"

#include "platform/com/SafeArray.h"
#include "platform/com/TaskMemory.h"
#include "platform/os/CodePage.h"
#include "platform/util/HNxString.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "Scalars are stored as they lie in memory.");

namespace
{

constexpr size_t kAlignment = 4;
constexpr size_t kDecimalSize = 16;
constexpr size_t kMaxDimensions = 31;
// Limits recursion through variants inside sequences. The reader and IsStorable count alike, so
// what may be written can be read: eight nested vectors of variants pass, a ninth does not.
constexpr int kMaxDepth = 8;

// A value of these kinds only names the stream or storage that has the data. It is held as a blob: the version's GUID,
// if the kind has one, and then the name in UTF-16.
enum IndirectKind : VARTYPE
{
    VT_STREAM = 66,
    VT_STORAGE = 67,
    VT_STREAMED_OBJECT = 68,
    VT_STORED_OBJECT = 69,
    VT_VERSIONED_STREAM = 73
};

bool IsIndirect(VARTYPE kind)
{
    return kind == VT_STREAM || kind == VT_STORAGE || kind == VT_STREAMED_OBJECT || kind == VT_STORED_OBJECT ||
           kind == VT_VERSIONED_STREAM;
}

size_t VersionSize(VARTYPE indirectKind)
{
    return indirectKind == VT_VERSIONED_STREAM ? sizeof(HNxGUID::StoredBytes) : 0;
}

size_t PaddingAfter(size_t size)
{
    // The outer remainder turns a full 4 into 0: size 5 needs 3 bytes, size 8 none.
    return (kAlignment - size % kAlignment) % kAlignment;
}

bool IsSequence(VARTYPE kind)
{
    const VARTYPE flags = kind & ~VT_TYPEMASK;
    return flags == VT_VECTOR || flags == VT_ARRAY;
}

std::wstring BeforeTerminator(std::wstring text)
{
    // Without a terminator find gives npos, the largest size, and the text keeps its length.
    text.resize(std::min(text.size(), text.find(L'\0')));
    return text;
}

uint8_t* CopyOf(ByteView bytes)
{
    return bytes.empty() ? nullptr : static_cast<uint8_t*>(CoTaskMemCopy(bytes.data(), bytes.size()));
}

ScopedVariant BlobOf(VARTYPE kind, ByteView bytes)
{
    ScopedVariant value;
    value.blob = {static_cast<uint32_t>(bytes.size()), CopyOf(bytes)};
    value.vt = kind;
    return value;
}

ByteView BytesOf(const BLOB& blob)
{
    return {blob.pBlobData, blob.pBlobData ? blob.cbSize : 0};
}

bool IsStorableSequence(const PROPVARIANT& value, int depth)
{
    const VARTYPE elementKind = value.vt & VT_TYPEMASK;
    // Elements of a kind that takes no bytes are refused, as they are in the reader, where a count
    // of them would have no data behind it to be checked against.
    if (!value.parray || ScalarSize(elementKind) == 0 || depth >= kMaxDepth)
        return false;
    const auto& [kind, bounds, elements] = *value.parray;
    if (bounds.empty() || bounds.size() > ((value.vt & VT_ARRAY) != 0 ? kMaxDimensions : 1))
        return false;
    return std::ranges::all_of(elements, [&](const PROPVARIANT& element) {
        return (elementKind == VT_VARIANT || element.vt == elementKind) && IsStorable(element, depth + 1);
    });
}

} // namespace

bool IsStorable(const PROPVARIANT& value, int depth)
{
    if (IsIndirect(value.vt))
        return BytesOf(value.blob).size() >= VersionSize(value.vt);
    switch (value.vt)
    {
    case VT_VARIANT:
    case VT_BSTR:
    case VT_LPSTR:
    case VT_LPWSTR:
    case VT_BLOB:
    case VT_BLOB_OBJECT:
    case VT_CF:
    case VT_CLSID:
        return true;
    case VT_DECIMAL:
        // A decimal is written without a length, and the reader takes exactly this many bytes for
        // it.
        return BytesOf(value.blob).size() == kDecimalSize;
    default:
        return IsSequence(value.vt) ? IsStorableSequence(value, depth) : ScalarSize(value.vt) >= 0;
    }
}

ByteView PropertyValueReader::Take(uint64_t size)
{
    // Comparing with what is left, instead of adding to the position, cannot overflow for a huge
    // size. With 10 bytes of input and the position at 8, Take(3) throws and the position stays.
    if (size > m_input.size() - m_position)
        throw DamagedPropertySet();
    const ByteView bytes = m_input.subspan(m_position, size);
    m_position += size;
    return bytes;
}

uint64_t PropertyValueReader::Number(size_t size)
{
    uint64_t value = 0;
    // The bytes fill the low end of a zeroed number, so 34 12 in hexadecimal reads as 0x1234. The
    // size may be 8 at most.
    std::ranges::copy(Take(size), reinterpret_cast<uint8_t*>(&value));
    return value;
}

HNxGUID PropertyValueReader::Guid()
{
    HNxGUID::StoredBytes bytes;
    std::ranges::copy(Take(bytes.size()), bytes.begin());
    return HNxGUID::FromBytes(bytes);
}

uint32_t PropertyValueReader::Count(size_t leastItemSize)
{
    const uint32_t count = UInt32();
    // Dividing avoids an overflow that multiplying could have. With 12 bytes left and items of at
    // least 8, a count of 2 is already refused.
    if (count > (m_input.size() - m_position) / leastItemSize)
        throw DamagedPropertySet();
    return count;
}

// Some writers leave the padding out between the elements of a vector. It is there only when it is all zero.
void PropertyValueReader::SkipPadding()
{
    // At position 6 two zero bytes are skipped, but if either is not zero the position stays at 6.
    // The minimum covers input that ends before its padding.
    const ByteView padding =
        m_input.subspan(m_position, std::min(PaddingAfter(m_position), m_input.size() - m_position));
    if (std::ranges::all_of(padding, [](uint8_t byte) { return byte == 0; }))
        m_position += padding.size();
}

std::wstring PropertyValueReader::Name()
{
    const bool isWide = m_codePage == HNx::kCodePageUtf16;
    const ByteView bytes = Take(uint64_t{UInt32()} * (isWide ? sizeof(char16_t) : 1));
    if (isWide)
        SkipPadding();
    return BeforeTerminator(HNx::FromCodePage(bytes, m_codePage));
}

ScopedVariant PropertyValueReader::TypedValue(int depth)
{
    const auto kind = static_cast<VARTYPE>(UInt32());
    const size_t start = m_position;
    ScopedVariant value = IsSequence(kind) ? Sequence(kind, depth) : Value(kind, depth);
    // After a single scalar the padding is skipped whatever its bytes are, and counted from the
    // value's own start: a 2-byte number is followed by 2 more bytes. Scalar elements go through
    // Value and so are read without gaps.
    if (ScalarSize(kind) > 0)
        m_position = std::min(m_input.size(), m_position + PaddingAfter(m_position - start));
    return value;
}

ScopedVariant PropertyValueReader::Value(VARTYPE kind, int depth)
{
    ScopedVariant value;
    if (const int size = ScalarSize(kind); size >= 0)
    {
        value.words[0] = Number(size);
        value.vt = kind;
        return value;
    }

    switch (kind)
    {
    case VT_VARIANT:
        if (depth >= kMaxDepth)
            throw DamagedPropertySet();
        return TypedValue(depth + 1);
    case VT_CLSID:
        return ScopedVariant::FromGuid(Guid());
    case VT_DECIMAL:
        return BlobOf(kind, Take(kDecimalSize));
    case VT_BSTR:
    case VT_LPSTR:
    case VT_LPWSTR:
        value = Text(kind);
        break;
    case VT_BLOB:
    case VT_BLOB_OBJECT:
        value = BlobOf(kind, Take(UInt32()));
        break;
    case VT_CF:
        value = Clip();
        break;
    default:
        if (!IsIndirect(kind))
            throw DamagedPropertySet();
        value = Indirect(kind);
    }
    SkipPadding();
    return value;
}

ScopedVariant PropertyValueReader::Text(VARTYPE kind)
{
    const bool isWide = kind == VT_LPWSTR;
    const ByteView bytes = Take(uint64_t{UInt32()} * (isWide ? sizeof(char16_t) : 1));
    // A length of zero means that there is no text at all. An empty text is stored with its
    // terminator, so its length is not zero, and the two stay distinct.
    if (bytes.empty())
    {
        ScopedVariant absent;
        absent.vt = kind;
        return absent;
    }

    const std::wstring text = BeforeTerminator(HNx::FromCodePage(bytes, isWide ? HNx::kCodePageUtf16 : m_codePage));
    if (kind == VT_LPSTR)
        return ScopedVariant::FromText(HNx::MakeNarrowString(text));
    return isWide ? ScopedVariant::FromText(text) : ScopedVariant::FromBstr(text);
}

ScopedVariant PropertyValueReader::Clip()
{
    const ByteView bytes = Take(UInt32());
    ScopedVariant value;
    value.vt = VT_CF;
    if (bytes.size() >= CLIPDATA::kFormatSize)
    {
        // The size counts the format together with the data, and the writer subtracts it again.
        CLIPDATA clip{static_cast<uint32_t>(bytes.size()), 0, nullptr};
        std::memcpy(&clip.ulClipFmt, bytes.data(), CLIPDATA::kFormatSize);
        value.pclipdata = static_cast<CLIPDATA*>(CoTaskMemCopy(&clip, sizeof clip));
        value.pclipdata->pClipData = CopyOf(bytes.subspan(CLIPDATA::kFormatSize));
    }
    return value;
}

ScopedVariant PropertyValueReader::Indirect(VARTYPE kind)
{
    const ByteView version = Take(VersionSize(kind));
    Bytes held = HNx::ToUtf16Bytes(BeforeTerminator(HNx::FromCodePage(Take(UInt32()), m_codePage)));
    // The version goes before the name, as the writer expects it. A versioned stream named "ab" is
    // held as 16 + 4 = 20 bytes.
    held.insert(held.begin(), version.begin(), version.end());
    return BlobOf(kind, held);
}

ScopedVariant PropertyValueReader::Sequence(VARTYPE kind, int depth)
{
    const VARTYPE elementKind = kind & VT_TYPEMASK;
    if (ScalarSize(elementKind) == 0 || depth >= kMaxDepth)
        throw DamagedPropertySet();

    // An array repeats its element kind, then gives the number of dimensions and an extent and
    // lower bound for each. A vector has just a count, read as the extent of one dimension.
    const bool isArray = (kind & VT_ARRAY) != 0;
    if (isArray && UInt32() != elementKind)
        throw DamagedPropertySet();
    const uint32_t dimensions = isArray ? UInt32() : 1;
    if (dimensions == 0 || dimensions > kMaxDimensions)
        throw DamagedPropertySet();

    ScopedVariant value = ScopedVariant::FromArray(new SAFEARRAY{elementKind, {}, {}});
    value.vt = kind;
    uint64_t count = 1;
    for (uint32_t dimension = 0; dimension < dimensions; ++dimension)
    {
        const uint32_t extent = Count(1);
        value.parray->bounds.push_back({extent, isArray ? static_cast<int32_t>(UInt32()) : 0});
        // Checked after each factor, before the product can grow out of range. In an input of 100
        // bytes, extents of 20 and 10 pass Count singly, but 200 elements are refused.
        count *= extent;
        if (count > m_input.size())
            throw DamagedPropertySet();
    }
    while (count-- > 0)
        value.parray->elements.push_back(Value(elementKind, depth));
    SkipPadding();
    return value;
}

void PropertyValueWriter::Number(uint64_t value, size_t size)
{
    Append({reinterpret_cast<const uint8_t*>(&value), size});
}

void PropertyValueWriter::Pad()
{
    // The reader skips padding only if it is zero. On an aligned output this adds nothing, so
    // padding twice does no harm.
    Number(0, PaddingAfter(m_output.size()));
}

void PropertyValueWriter::TypedValue(const PROPVARIANT& value)
{
    // A variant that has not yet been given a kind holds nothing.
    if (value.vt == VT_VARIANT)
        return UInt32(VT_EMPTY);

    UInt32(value.vt);
    if (IsSequence(value.vt))
        Sequence(value);
    else
        Value(value);
    // Elements that are scalars lie packed, and the padding follows the last. Three 2-byte numbers
    // in a vector take 4 + 4 + 6 bytes, then 2 zeros.
    Pad();
}

void PropertyValueWriter::Value(const PROPVARIANT& value)
{
    switch (value.vt)
    {
    case VT_BSTR:
        return value.bstrVal ? Text(BstrView(value.bstrVal), 1) : UInt32(0);
    case VT_LPSTR:
        return value.pszVal ? Text(HNx::MakeWideString(value.pszVal), 1) : UInt32(0);
    case VT_LPWSTR:
        return value.pwszVal ? Text(value.pwszVal, sizeof(char16_t)) : UInt32(0);
    case VT_CLSID:
        return Guid(value.puuid ? *value.puuid : HNxGUID());
    case VT_CF:
        return Clip(value.pclipdata);
    case VT_DECIMAL:
        return Append(BytesOf(value.blob));
    case VT_BLOB:
    case VT_BLOB_OBJECT:
        UInt32(BytesOf(value.blob).size());
        Append(BytesOf(value.blob));
        return Pad();
    default:
        // A kind that IsStorable refuses must not get here: a negative scalar size would turn into
        // a huge one.
        return IsIndirect(value.vt) ? Indirect(value) : Number(value.words[0], ScalarSize(value.vt));
    }
}

void PropertyValueWriter::Text(std::wstring_view text, size_t lengthUnit)
{
    const Bytes bytes = HNx::ToUtf16Bytes(text);
    // The length includes the terminator and counts bytes or characters, depending on the unit.
    // "abc" takes 8 bytes, which gives 8 for a unit of 1 and 4 for a unit of 2.
    UInt32((bytes.size() + sizeof(char16_t)) / lengthUnit);
    Append(bytes);
    UInt16(0);
    Pad();
}

void PropertyValueWriter::Clip(const CLIPDATA* clip)
{
    const bool hasData = clip && clip->pClipData && clip->cbSize >= CLIPDATA::kFormatSize;
    const ByteView data = hasData ? ByteView(clip->pClipData, clip->cbSize - CLIPDATA::kFormatSize) : ByteView();
    UInt32(data.size() + CLIPDATA::kFormatSize);
    UInt32(clip ? clip->ulClipFmt : 0);
    Append(data);
    Pad();
}

void PropertyValueWriter::Indirect(const PROPVARIANT& value)
{
    const ByteView held = BytesOf(value.blob);
    // The blob must be at least as long as the version, which IsStorable has checked.
    Append(held.first(VersionSize(value.vt)));
    Text(HNx::FromUtf16Bytes(held.subspan(VersionSize(value.vt))), 1);
}

void PropertyValueWriter::Sequence(const PROPVARIANT& value)
{
    const VARTYPE elementKind = value.vt & VT_TYPEMASK;
    if ((value.vt & VT_ARRAY) != 0)
    {
        UInt32(elementKind);
        UInt32(value.parray->bounds.size());
        for (const SAFEARRAYBOUND& bound : value.parray->bounds)
        {
            UInt32(bound.cElements);
            UInt32(bound.lLbound);
        }
    }
    else
        UInt32(value.parray->elements.size());

    for (const PROPVARIANT& element : value.parray->elements)
    {
        if (elementKind == VT_VARIANT)
            TypedValue(element);
        else
            Value(element);
    }
}
