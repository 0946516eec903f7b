#include "kq/properties/KQxPropertyType.h"

#include "kq/properties/KQxPropertyTypeSet.h"

namespace
{

constexpr HNxStringResource kCustomPropertyExplanation = 0x602F02FC;

} // namespace

KQxPropertyType::KQxPropertyType(PROPID id, eKQxPropertyType valueType, HNxStringResource name,
                                 HNxStringResource explanation, std::wstring internalName, KQxPropertyTypeSet* typeSet,
                                 bool cached, bool revisable, bool isVolatile)
    : KQxPropertyDisplay(name, explanation, std::move(internalName)),
      m_id(id),
      m_valueType(valueType),
      m_cached(cached),
      m_revisable(revisable),
      m_volatile(isVolatile),
      m_owned(false),
      m_typeSet(typeSet)
{
    typeSet->Add(this);
}

KQxPropertyType::KQxPropertyType(const KQxPropertyTypeSet* typeSet, eKQxPropertyType valueType,
                                 std::wstring internalName, std::wstring name, PROPID id)
    : KQxPropertyDisplay(std::move(internalName), std::move(name), kCustomPropertyExplanation),
      m_id(id),
      m_valueType(valueType),
      m_typeSet(typeSet)
{}

KQxPropertyType::KQxPropertyType(const KQxPropertyTypeSet* typeSet, eKQxPropertyType valueType,
                                 const std::wstring& name, PROPID id)
    : KQxPropertyType(typeSet, valueType, name, name, id)
{}

void KQxPropertyType::PropertyValueType(eKQxPropertyType valueType)
{
    if (TextualSet(valueType) || valueType == PT_Date || valueType == PT_ClipData || valueType == PT_Blob)
        m_valueType = valueType;
}

const KQxPropertyType* KQxPropertyType::RevisionPropertyType() const
{
    return m_typeSet ? m_typeSet->RevisionPropertyType() : nullptr;
}

bool KQxPropertyType::TextualSet(eKQxPropertyType valueType)
{
    return valueType == PT_String || valueType == PT_Integer || valueType == PT_Double || valueType == PT_Boolean ||
           valueType == PT_Currency || valueType == PT_Clsid;
}
