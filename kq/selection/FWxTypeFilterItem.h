#pragma once

#include "kq/selection/FWxFilterItem.h"

/// Judges a selection by its class and by subtypes, each of which is a bit. A subtype's number is taken modulo 32.
class KQ_API FWxTypeFilterItem : public FWxFilterItem
{
public:
    FWxTypeFilterItem() : FWxTypeFilterItem(0, true) {}

    /// The subtypes are the candidates, and all start active. The classes are those that pre-qualify.
    /// @{
    FWxTypeFilterItem(uint32_t subtypes, bool isActive);
    FWxTypeFilterItem(const std::type_info& type, uint32_t subtypes, bool isActive);
    FWxTypeFilterItem(const std::type_info& first, const std::type_info& second, uint32_t subtypes, bool isActive);
    FWxTypeFilterItem(const std::type_info& first, const std::type_info& second, const std::type_info& third,
                      uint32_t subtypes, bool isActive);
    /// @}

    /// Whether the item is active and lists exactly that class.
    virtual bool PreQualify(const std::type_info& type) const;

    virtual std::wstring GetName() const = 0;
    virtual std::wstring GetSubtypeName(int subtype) const = 0;
    virtual int GetSubtypeCount() const = 0;

    bool IsCandidate(int subtype) const { return (m_candidateSubtypes & BitFlag(subtype)) != 0; }
    bool IsSubtypeActive(int subtype) const { return IsSelectable(BitFlag(subtype)); }
    void ActivateSubtype(int subtype, bool isActive) { ActivateSubtypes(BitFlag(subtype), isActive); }
    void ActivateSubtypes(uint32_t subtypes, bool isActive);

protected:
    static constexpr uint32_t BitFlag(int subtype) { return 1u << (static_cast<uint32_t>(subtype) % kMaskWidth); }

    /// Whether any of the subtypes is active.
    bool IsSelectable(uint32_t subtypes) const { return (m_activeSubtypes & subtypes) != 0; }

    /// Whether all the subtypes that GetSubtypeCount counts are active, and no other.
    bool CanSelectAll() const;

    void AddPreQualifyTypeInfo(const std::type_info& type) { m_preQualifyTypes.push_back(&type); }
    void ClearPreQualifyTypeInfo() { m_preQualifyTypes.clear(); }

private:
    static constexpr int kMaskWidth = 32;

    uint32_t m_candidateSubtypes;
    uint32_t m_activeSubtypes;
    std::vector<const std::type_info*> m_preQualifyTypes;
};
