#pragma once

#include "kq/properties/KQxPropertyType.h"
#include "platform/com/Variant.h"

/// Holds one value of a property, and owns what it points to. A holder keeps its kind when values are assigned and
/// cleared, and all its texts are `VT_LPWSTR`. Only the copy of a whole holder takes the kind along.
class KQ_API KQxPropVariant
{
public:
    KQxPropVariant() = default;
    explicit KQxPropVariant(eKQxPropertyType valueType) { Init(valueType); }
    KQxPropVariant(const KQxPropVariant& other) { *this = other; }
    KQxPropVariant& operator=(const KQxPropVariant& other);

    /// `PT_Unknown` for a kind that no value type has, and for every vector, array and reference.
    static eKQxPropertyType PropertyValueType(const PROPVARIANT& value);
    eKQxPropertyType PropertyValueType() const { return PropertyValueType(m_value); }

    /// The holder becomes empty, of the kind for a value type or of the given kind.
    /// @{
    void Init(eKQxPropertyType valueType);
    void InitKind(VARTYPE kind);
    /// @}

    void Clear() { InitKind(m_value.vt); }

    /// Copies the value, which may be the holder's own. A GUID becomes a text in a text holder, and a `VT_VARIANT`
    /// holder takes the source's kind. Between numbers of different kinds the bits are copied unconverted; any other
    /// mismatch leaves the holder empty.
    KQxPropVariant& operator=(const PROPVARIANT& source);

    /// Whether an assignment would keep the source's meaning.
    bool Compatible(const PROPVARIANT& source) const;

    /// An absent text differs from an empty one, and numbers are compared by their bits.
    bool IsEqual(const KQxPropVariant& other) const;

    /// Whether the value is the empty one of its kind: zero, false, no text. A holder of no kind is not null.
    bool IsNull() const;

    VARTYPE Kind() const { return m_value.vt; }
    bool HasKind() const { return m_value.vt != VT_EMPTY; }
    const PROPVARIANT& Get() const { return m_value; }

    /// Empty unless the holder has a text.
    std::wstring_view Text() const;

private:
    void Take(const PROPVARIANT& source);
    void TakeText(std::wstring_view text);
    void TakeScalar(const PROPVARIANT& source);

    ScopedVariant m_value;
    size_t m_textCapacity = 0; ///< The characters of the text with its terminator; 0 when there is no text.
};
