#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"
#include "platform/assets/IPropertyConstTable.h"
#include "platform/database/DMeRef.h"

class FWxStylesCollection;
class KQxLocalStylesManager;
class KQxXmlElement;

/// One item of the value of an asset's property, with the value's units and the property's connections switch.
class KQ_API KQxAssetPropData
{
public:
    KQxAssetPropData(const KQxAssetPropData&) = delete;
    KQxAssetPropData& operator=(const KQxAssetPropData&) = delete;
    virtual ~KQxAssetPropData() = default;

    /// These give null for a null or missing property. An index past the end gives a record of zero or an empty text.
    static std::shared_ptr<KQxAssetPropData> CreatePropertyData(const assets::IProperty* property, uint64_t index);
    static std::shared_ptr<KQxAssetPropData> CreatePropertyData(const KQxVeltrinAssetPtr& asset,
                                                                const std::wstring& name, uint64_t index);
    /// Reads what SaveToXML wrote.
    /// @return null for an unknown kind of record.
    static std::shared_ptr<KQxAssetPropData> CreatePropertyData(const KQxXmlElement& element,
                                                                const DMeRef<KQxLocalStylesManager>& stylesManager);

    /// The property's name.
    std::wstring GetIdentifier() const { return m_identifier; }
    /// The index of the item.
    uint64_t GetDimension() const { return m_dimension; }

    /// Writes the record into the asset's property of that name, if there is one. An array grows by the item that
    /// follows its last; no other item past the end is written, and no array shrinks.
    void RestoreData(const KQxVeltrinAssetPtr& asset) const;

    /// A colour keeps six significant digits.
    virtual void SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const;

protected:
    explicit KQxAssetPropData(std::wstring identifier) : m_identifier(std::move(identifier)) {}

    void SetUnits(int32_t units) { m_units = units; }
    void SetConnectionEnabled(bool enabled) { m_connectionEnabled = enabled; }

    /// For a kind that needs the whole asset; none of the library's does.
    virtual void SetValue(const KQxVeltrinAssetPtr& /*asset*/) {}

    /// These two do nothing with a value of another kind.
    virtual void ReadValue(const assets::IValue& value, uint64_t index) = 0;
    virtual void WriteValue(assets::IValue& value, uint64_t index) const = 0;
    virtual void LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager);

private:
    std::wstring m_identifier;
    uint64_t m_dimension = 0;
    int32_t m_units = 0;
    bool m_connectionEnabled = false;
};
