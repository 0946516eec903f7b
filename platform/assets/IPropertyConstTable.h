#pragma once

#include "platform/assets/AssetTypes.h"
#include "platform/units/IDesignPropertyUnits.h"

#include <cstdint>

namespace quorvane::platform::assets
{

/// The type code of a property and of its value. Each comment names the interface that such a value has.
enum class PropertyType : uint32_t
{
    kBinary = 1,     ///< IBinaryValue
    kString = 2,     ///< IStringValue
    kIdentifier = 3, ///< IStringValue: a key that users do not see
    kUri = 4,        ///< IUriValue; ITextureURIValue in a texture asset
    kBoolean = 5,    ///< IBooleanValue
    kInteger = 6,    ///< IIntegerValue
    kScalar = 7,     ///< IScalarValue
    kColor = 8,      ///< IColorValue
    kTexture = 9,    ///< ITextureValue
    kChoice = 10,    ///< IChoiceListValue
    kLongText = 11,  ///< IStringValue: may hold several lines
    kReference = 12, ///< no items: the property only connects assets
};

enum PropertyFlags : uint32_t
{
    kReadOnlyProperty = 0x02,   ///< refuses every change
    kArrayProperty = 0x04,      ///< holds any number of items; other properties hold one, or none
    kMultipleConnections = 0x40 ///< connects assets of several types at a time
};

/// The properties of an asset, in the order of its schema. A property lives as long as its table.
class KQ_API IPropertyConstTable
{
public:
    class IProperty;

    virtual std::vector<const IProperty*> GetProperties() const = 0;
    virtual std::vector<IProperty*> GetProperties() = 0;

    /// @return null when there is no property of exactly that name.
    virtual const IProperty* FindProperty(std::wstring_view name) const = 0;
    virtual IProperty* FindProperty(std::wstring_view name) = 0;

protected:
    ~IPropertyConstTable() = default;
};

class KQ_API IPropertyConstTable::IProperty
{
public:
    class IValue;

    virtual const std::wstring& GetName() const = 0;
    virtual const std::wstring& GetLabel(std::wstring_view locale) const = 0;
    virtual PropertyType GetType() const = 0;
    /// @return PropertyFlags.
    virtual uint32_t GetFlags() const = 0;

    virtual const IValue& GetValue() const = 0;
    virtual IValue& GetValue() = 0;

    /// Whether the connected assets are in use. Connecting and disconnecting neither read nor change this switch.
    virtual bool AreConnectionsEnabled() const = 0;
    virtual void SetConnectionsEnabled(bool enabled) = 0;

    /// Connected assets are ordered by asset type, however they were connected. They are shared, not copied: changing
    /// one changes what this property connects.
    virtual std::vector<InstanceRef> GetConnectedAssets() const = 0;
    virtual size_t GetConnectedAssetCount() const = 0;
    /// @return null when there is none at the index, or of the type.
    virtual InstanceRef GetConnectedAsset(size_t index) const = 0;
    virtual InstanceRef FindConnectedAsset(std::wstring_view assetType) const = 0;

    /// Shares the asset, in place of the one of the same type (without kMultipleConnections, of any type).
    /// @return false, with nothing changed, unless this is a writable colour, texture or reference property, and when
    /// the connection would close a cycle or pass kMaxConnectionDepth or kMaxConnectedAssets.
    virtual bool Connect(IAssetInstance& asset) = 0;
    /// @return false when no asset of the type is connected, or the property is read-only.
    virtual bool Disconnect(std::wstring_view assetType) = 0;

protected:
    ~IProperty() = default;
};

/// The items of a property. They are read and written through the interfaces of AssetValues.h.
class KQ_API IPropertyConstTable::IProperty::IValue
{
public:
    virtual ~IValue() = default;

    /// @return null when the value is of another kind.
    template <class Kind>
    const Kind* As() const
    {
        return dynamic_cast<const Kind*>(this);
    }
    template <class Kind>
    Kind* As()
    {
        return dynamic_cast<Kind*>(this);
    }

    virtual PropertyType GetType() const = 0;
    virtual size_t GetCount() const = 0;
    /// Drops items from the end, or appends default ones. Only a writable array property changes its count.
    virtual bool Resize(size_t count) = 0;

    virtual zfl::IDesignPropertyUnits::teType GetUnits() const = 0;
    /// Relabels the items without converting them. @return false for an unknown unit or a read-only property.
    virtual bool SetUnits(zfl::IDesignPropertyUnits::teType units) = 0;

    /// Whether type, units and items are the same. Connected assets play no part.
    virtual bool Equals(const IValue& other) const = 0;
};

using IProperty = IPropertyConstTable::IProperty;
using IValue = IProperty::IValue;

} // namespace quorvane::platform::assets

using assets::IPropertyConstTable;
