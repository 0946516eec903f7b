#include "kq/attributes/ATxValue.h"

#include "platform/util/Numbers.h"

#include <bit>
#include <memory>
#include <type_traits>

using enum ATxValueType;

namespace
{

/// A payload of the source, moved when the source is.
template <class Source, class Payload>
decltype(auto) Passed(Payload& payload)
{
    if constexpr (std::is_lvalue_reference_v<Source>)
        return static_cast<const Payload&>(payload);
    else
        return std::move(payload);
}

} // namespace

template <class Source>
void ATxValue::TakePayload(Source&& source)
{
    m_type = source.m_type;
    if (m_type == IntegerType)
        SetInteger(source.GetInteger());
    else if (m_type == DoubleType)
        m_number = source.m_number;
    else if (m_type == StringType)
        Text() = Passed<Source>(source.Text());
    else if (m_type == ByteArrayType)
        Bytes() = Passed<Source>(source.Bytes());
}

ATxValue::ATxValue(const ATxValue& other)
{
    TakePayload(other);
}

ATxValue::ATxValue(ATxValue&& other)
{
    TakePayload(std::move(other));
}

ATxValue& ATxValue::operator=(const ATxValue& other)
{
    TakePayload(other);
    return *this;
}

ATxValue::~ATxValue()
{
    delete m_text.load(std::memory_order_relaxed);
    if (DMeVector<uint8_t>* bytes = m_bytes.load(std::memory_order_relaxed))
    {
        std::destroy_at(bytes);
        DMe::Free(bytes);
    }
}

std::wstring& ATxValue::MakeText() const
{
    auto made = std::make_unique<std::wstring>();
    std::wstring* text = nullptr;
    if (m_text.compare_exchange_strong(text, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *made.release();
    return *text;
}

DMeVector<uint8_t>& ATxValue::MakeBytes() const
{
    void* storage = DMe::Allocate(sizeof(DMeVector<uint8_t>), DMe::SegmentAt(reinterpret_cast<uintptr_t>(this)));
    auto* made = new (storage) DMeVector<uint8_t>;
    DMeVector<uint8_t>* bytes = nullptr;
    if (m_bytes.compare_exchange_strong(bytes, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return *made;
    std::destroy_at(made);
    DMe::Free(storage);
    return *bytes;
}

bool ATxValue::operator==(const ATxValue& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type)
    {
    case IntegerType:
        return GetInteger() == other.GetInteger();
    case DoubleType:
        return GetDouble() == other.GetDouble();
    case StringType:
        return GetString() == other.GetString();
    case ByteArrayType:
        return GetBytes() == other.GetBytes();
    default:
        return false;
    }
}

int32_t ATxValue::GetInteger() const
{
    return static_cast<int32_t>(m_number);
}

double ATxValue::GetDouble() const
{
    return std::bit_cast<double>(m_number);
}

void ATxValue::SetInteger(int32_t value)
{
    constexpr uint64_t kHighHalf = 0xFFFFFFFF00000000;
    m_type = IntegerType;
    m_number = (m_number & kHighHalf) | static_cast<uint32_t>(value);
}

void ATxValue::SetDouble(double value)
{
    m_type = DoubleType;
    m_number = std::bit_cast<uint64_t>(value);
}

void ATxValue::SetString(std::wstring_view text)
{
    m_type = StringType;
    Text() = text;
}

void ATxValue::SetBytes(const uint8_t* data, int32_t count)
{
    m_type = ByteArrayType;
    // The data may be this value's own bytes, hence the copy.
    if (data && count > 0)
        Bytes() = DMeVector<uint8_t>(data, data + count);
    else
        Bytes().clear();
}

const ATxValue& EmptyATxValue()
{
    static const ATxValue value;
    return value;
}

std::wstring_view NameOf(ATxValueType type)
{
    switch (type)
    {
    case UnknownType:
        return L"UnknownType";
    case IntegerType:
        return L"IntegerType";
    case DoubleType:
        return L"DoubleType";
    case StringType:
        return L"StringType";
    case ByteArrayType:
        return L"ByteArrayType";
    case IntegerArrayType:
        return L"IntegerArrayType";
    case DoubleArrayType:
        return L"DoubleArrayType";
    case XMLStringType:
        return L"XMLStringType";
    case ObjectKeyType:
        return L"ObjectKeyType";
    }
    return {};
}

std::wstring DoubleText(double value)
{
    return HNx::FormatGeneral(value);
}

std::optional<std::wstring> PlainTextOf(const ATxValue& value)
{
    switch (value.Type())
    {
    case IntegerType:
        return std::to_wstring(value.GetInteger());
    case DoubleType:
        return DoubleText(value.GetDouble());
    case StringType:
        return value.GetString();
    default:
        return std::nullopt;
    }
}
