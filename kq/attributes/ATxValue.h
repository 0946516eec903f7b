#pragma once

#include "kq/attributes/SharedName.h"
#include "platform/database/DMeAllocator.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Only integers, doubles, strings and byte arrays carry data. The other types come from stored documents alone.
enum class ATxValueType : uint32_t
{
    UnknownType = 0,
    IntegerType = 0x3901,
    DoubleType = 0x3902,
    StringType = 0x3903,
    ByteArrayType = 0x3904,
    IntegerArrayType = 0x3905,
    DoubleArrayType = 0x3906,
    XMLStringType = 0x3907,
    ObjectKeyType = 0x3908
};

/// The typed value of an attribute. The getters ignore the type, and a value that changes its type keeps its old text
/// and bytes. A copy takes only the payload of the source's type.
class KQ_API ATxValue
{
public:
    /// The integer 0.
    ATxValue() = default;
    explicit ATxValue(int32_t value) { SetInteger(value); }
    explicit ATxValue(double value) { SetDouble(value); }
    explicit ATxValue(std::wstring_view text) { SetString(text); }
    ATxValue(const ATxValue& other);
    ATxValue(ATxValue&& other);
    ATxValue& operator=(const ATxValue& other);
    ~ATxValue();

    /// Values of a type without payload are never equal.
    bool operator==(const ATxValue& other) const;

    ATxValueType Type() const { return m_type; }

    int32_t GetInteger() const;
    double GetDouble() const;
    const std::wstring& GetString() const { return GetPayload().text; }
    /// The text, as GetString gives it, without handing one out, which would cost a string of its own. Valid until
    /// the text is set again or the value goes.
    std::wstring_view TextView() const
    {
        const Payload* payload = m_payload.load(std::memory_order_acquire);
        return payload ? std::wstring_view(payload->text) : std::wstring_view(m_sharedText.Text());
    }
    const DMeVector<uint8_t>& GetBytes() const { return Bytes(); }

    void SetInteger(int32_t value);
    void SetDouble(double value);
    void SetString(std::wstring_view text);

    /// A negative count is taken as 0.
    void SetBytes(const uint8_t* data, int32_t count);

private:
    friend class ATxAttribute;

    /// The text once it has been handed out, and the bytes. Each is made on the heap when first asked for, with the
    /// bytes' storage where the value lies, and then kept while the value lives, so that what is handed out stays valid
    /// and follows what is set later. Several threads may read one value at once, as long as nothing else changes the
    /// object database meanwhile.
    struct Payload
    {
        explicit Payload(std::wstring_view initialText) : text(initialText) {}
        Payload(const Payload&) = delete;
        Payload& operator=(const Payload&) = delete;
        ~Payload();

        std::wstring text;
        std::atomic<DMeVector<uint8_t>*> bytes = nullptr;
    };

    template <class Source>
    void TakePayload(Source&& source);

    void AssignText(std::wstring_view text);
    /// The text to share. A text that has been handed out is shared anew; a move takes it.
    /// @{
    SharedName SharedText() const&;
    SharedName SharedText() &&;
    /// @}

    Payload& GetPayload() const
    {
        Payload* payload = m_payload.load(std::memory_order_acquire);
        return payload ? *payload : MakePayload();
    }
    Payload& MakePayload() const;

    DMeVector<uint8_t>& Bytes() const
    {
        Payload& payload = GetPayload();
        DMeVector<uint8_t>* bytes = payload.bytes.load(std::memory_order_acquire);
        return bytes ? *bytes : MakeBytes(payload);
    }
    DMeVector<uint8_t>& MakeBytes(Payload& payload) const;

    ATxValueType m_type = ATxValueType::IntegerType;
    uint64_t m_number = 0; ///< A double, or an integer in the low half.
    /// The text until a payload is made: most values of a model share a few texts.
    SharedName m_sharedText;
    mutable std::atomic<Payload*> m_payload = nullptr;
};

/// The integer 0 that stands for a value that cannot be reached.
const ATxValue& EmptyATxValue();

/// Empty for a code without a name.
std::wstring_view NameOf(ATxValueType type);

/// Six significant digits, with a point as the decimal mark.
std::wstring DoubleText(double value);

/// The text of an integer, a double or a string; nothing for the other types.
std::optional<std::wstring> PlainTextOf(const ATxValue& value);
