#pragma once

#include "kq/properties/KQxPropertyDisplay.h"
#include "platform/storage/PropertyIds.h"

class KQxPropertyTypeSet;

enum eKQxPropertyType : int32_t
{
    PT_Unknown = 0,
    PT_String = 1,
    PT_Integer = 2,
    PT_Double = 4,
    PT_Boolean = 8,
    PT_Date = 16,
    PT_ClipData = 32,
    PT_Currency = 64,
    PT_Clsid = 128,
    PT_Variant = 256, ///< Becomes the type of the first value.
    PT_Blob = 512
};

/// The definition of a property. A predefined type is shared by all documents; an owned one belongs to the one custom
/// or foreign property that was made with it.
class KQ_API KQxPropertyType : public KQxPropertyDisplay
{
public:
    /// A predefined type, which adds itself to its set.
    KQxPropertyType(PROPID id, eKQxPropertyType valueType, HNxStringResource name, HNxStringResource explanation,
                    std::wstring internalName, KQxPropertyTypeSet* typeSet, bool cached, bool revisable,
                    bool isVolatile);

    /// An owned type, which its set does not list.
    /// @{
    KQxPropertyType(const KQxPropertyTypeSet* typeSet, eKQxPropertyType valueType, std::wstring internalName,
                    std::wstring name, PROPID id);
    KQxPropertyType(const KQxPropertyTypeSet* typeSet, eKQxPropertyType valueType, const std::wstring& name, PROPID id);
    /// @}

    PROPID PropID() const { return m_id; }
    eKQxPropertyType PropertyValueType() const { return m_valueType; }
    /// Ignores `PT_Unknown`, `PT_Variant` and whatever is no value type.
    void PropertyValueType(eKQxPropertyType valueType);

    /// Whether the value is read together with its set, rather than when it is first asked for.
    bool Cached() const { return m_cached; }
    /// Whether a change of the value renews the set's revision GUID.
    bool Revisable() const { return m_revisable; }
    /// Whether the value is never written, and read again each time that it is asked for.
    bool Volatile() const { return m_volatile; }
    bool OwnedPropertyType() const { return m_owned; }

    const KQxPropertyTypeSet* PropertyTypeSet() const { return m_typeSet; }
    /// That of the set; null when it has none.
    const KQxPropertyType* RevisionPropertyType() const;

    /// Whether the value can be read as text, and set from text.
    /// @{
    bool TextualGet() const { return TextualSet() || m_valueType == PT_Date; }
    bool TextualSet() const { return TextualSet(m_valueType); }
    static bool TextualSet(eKQxPropertyType valueType);
    /// @}

private:
    PROPID m_id;
    eKQxPropertyType m_valueType;
    bool m_cached = true;
    bool m_revisable = true;
    bool m_volatile = false;
    bool m_owned = true;
    const KQxPropertyTypeSet* m_typeSet;
};
