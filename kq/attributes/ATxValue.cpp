#include "kq/attributes/ATxValue.h"

#include "platform/util/Numbers.h"

#include <bit>
#include <memory>
#include <type_traits>
#include <utility>

using enum ATxValueType;

namespace
{

/// What the source holds, moved when the source is.
template <class Source, class Payload>
decltype(auto) Passed(Payload& payload)
{
    if constexpr (std::is_lvalue_reference_v<Source>)
        return static_cast<const Payload&>(payload);
    else
        return std::move(payload);
}

/// What the slot holds, or else a T made on the heap and put there. Of two threads that make one at once, the first to
/// put it there wins.
template <class T, class... Arguments>
T& HeldOrMade(std::atomic<T*>& slot, Arguments&&... arguments)
{
    if (T* held = slot.load(std::memory_order_acquire))
        return *held;
    auto made = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    T* held = nullptr;
    if (slot.compare_exchange_strong(held, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *made.release();
    return *held;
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
    {
        // A text that has been handed out takes the new one where it lies. Only an assignment finds one: a move makes
        // a new value.
        if (Payload* payload = m_payload.load(std::memory_order_relaxed))
            payload->text = source.TextView();
        else
            m_sharedText = std::forward<Source>(source).SharedText();
    }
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
    if (this != &other)
        TakePayload(other);
    return *this;
}

ATxValue::~ATxValue()
{
    delete m_payload.load(std::memory_order_relaxed);
}

ATxValue::Payload::~Payload()
{
    delete bytes.load(std::memory_order_relaxed);
}

SharedName ATxValue::SharedText() const&
{
    const Payload* payload = m_payload.load(std::memory_order_acquire);
    return payload ? SharedName(payload->text) : m_sharedText;
}

SharedName ATxValue::SharedText() &&
{
    Payload* payload = m_payload.load(std::memory_order_acquire);
    if (!payload)
        return std::move(m_sharedText);
    SharedName text(payload->text);
    payload->text.clear();
    return text;
}

ATxValue::Payload& ATxValue::MakePayload() const
{
    return HeldOrMade(m_payload, m_sharedText.Text());
}

DMeVector<uint8_t>& ATxValue::MakeBytes(Payload& payload) const
{
    // Empty, so that reading them takes nothing from the segment, whose memory is handed out to one thread at a time;
    // the bytes that are set later lie where the value does.
    return HeldOrMade(payload.bytes, static_cast<const void*>(this));
}

void ATxValue::AssignText(std::wstring_view text)
{
    if (Payload* payload = m_payload.load(std::memory_order_relaxed))
    {
        payload->text = text;
        m_sharedText = SharedName();
    }
    else
        m_sharedText = SharedName(text);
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
        return TextView() == other.TextView();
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
    AssignText(text);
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
        return std::wstring(value.TextView());
    default:
        return std::nullopt;
    }
}
