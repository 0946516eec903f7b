#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"
#include "platform/database/DMeRef.h"

class FWxStylesCollection;
class FWxVeltrinStyleBase;
class KQxAssetPropDataSet;
class KQxLocalStylesManager;
template <class T>
class KQxStyleRef;
class KQxXmlElement;

/// What a snapshot knows of the asset of one type that a property connects. A copy of a record shares its asset or its
/// nested snapshot with the original.
class KQ_API KQxConnectAssetData
{
public:
    /// Records that the XML nests deeper than this are not read.
    static constexpr size_t kMaxNesting = assets::kMaxConnectionDepth;

    KQxConnectAssetData() = default;
    KQxConnectAssetData(std::wstring identifier, std::wstring assetType);
    KQxConnectAssetData(const KQxConnectAssetData&) = default;
    KQxConnectAssetData& operator=(const KQxConnectAssetData&) = default;
    virtual ~KQxConnectAssetData() = 0;

    /// Reads what SaveToXML wrote.
    /// @return null for an unknown kind of record, and for one whose asset is damaged.
    static std::shared_ptr<KQxConnectAssetData> CreateConAssetData(const KQxXmlElement& element,
                                                                   const DMeRef<KQxLocalStylesManager>& stylesManager);

    /// The property's name.
    std::wstring GetIdentifier() const { return m_identifier; }
    std::wstring GetAssetType() const { return m_assetType; }
    /// What the asset connects in the place that this record is about.
    KQxVeltrinAssetPtr GetConAssetInstance(const KQxVeltrinAssetPtr& asset) const;

    /// Only the kinds that hold an asset change anything.
    virtual void RestoreData(const KQxVeltrinAssetPtr& /*asset*/) const {}
    void RestoreData(const KQxStyleRef<FWxVeltrinStyleBase>& style) const;

    /// Writes nothing without a collection.
    /// @return false, with nothing written, when the asset held cannot be made into text.
    virtual bool SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const;
    /// Reads nothing without a manager.
    /// @return false, with nothing read, when the element's asset is damaged.
    virtual bool LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager);

    virtual bool empty() const = 0;

private:
    std::wstring m_identifier;
    std::wstring m_assetType;
};

/// The base of the records that hold a copy of the connected asset, or null for "nothing is connected". They differ
/// only in what they tell the host.
class KQ_API KQxHeldAssetData : public KQxConnectAssetData
{
public:
    KQxHeldAssetData() = default;
    /// Clones the asset.
    KQxHeldAssetData(std::wstring identifier, std::wstring assetType, const KQxVeltrinAssetPtr& asset);

    KQxVeltrinAssetPtr Instance() const { return m_asset; }
    /// Shares the asset.
    void Instance(const KQxVeltrinAssetPtr& asset) { m_asset = asset; }

    using KQxConnectAssetData::RestoreData;
    /// Connects the very asset held or, holding none, disconnects the one of its type.
    void RestoreData(const KQxVeltrinAssetPtr& asset) const override;
    bool SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const override;
    bool LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager) override;
    bool empty() const override { return m_asset.IsNull(); }

private:
    virtual std::wstring_view SubType() const = 0;

    KQxVeltrinAssetPtr m_asset;
};

class KQ_API KQxConAssetPropData : public KQxHeldAssetData
{
public:
    using KQxHeldAssetData::KQxHeldAssetData;

private:
    std::wstring_view SubType() const override;
};

/// The asset is to be taken independently of the one that it stands in for.
class KQ_API KQxIndependentAssetPropData : public KQxHeldAssetData
{
public:
    using KQxHeldAssetData::KQxHeldAssetData;

private:
    std::wstring_view SubType() const override;
};

/// The asset is to replace the physical asset that is connected.
class KQ_API KQxPhysicalReplacePropData : public KQxHeldAssetData
{
public:
    using KQxHeldAssetData::KQxHeldAssetData;

private:
    std::wstring_view SubType() const override;
};

/// A snapshot of the connected asset, for the host to apply. A null one counts as empty.
class KQ_API KQxConAssetPropDataSet : public KQxConnectAssetData
{
public:
    KQxConAssetPropDataSet();
    KQxConAssetPropDataSet(std::wstring identifier, std::wstring assetType,
                           std::shared_ptr<KQxAssetPropDataSet> dataSet);

    std::shared_ptr<KQxAssetPropDataSet> DataSet() const { return m_dataSet; }
    void DataSet(std::shared_ptr<KQxAssetPropDataSet> dataSet) { m_dataSet = std::move(dataSet); }

    bool SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const override;
    bool LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager) override;
    bool empty() const override;

private:
    std::shared_ptr<KQxAssetPropDataSet> m_dataSet;
};

/// Names the appearance style whose asset the host is to connect, and may hold a snapshot of that asset.
class KQ_API KQxConAssetReplaceData : public KQxConnectAssetData
{
public:
    KQxConAssetReplaceData();
    /// Refers to the document's style that is named like the asset, else to the library's style that it came from.
    /// Without an asset, the manager is not kept.
    KQxConAssetReplaceData(std::wstring identifier, std::wstring assetType, const KQxVeltrinAssetPtr& asset,
                           const DMeRef<KQxLocalStylesManager>& stylesManager,
                           std::shared_ptr<KQxAssetPropDataSet> dataSet);

    /// In the form of FWxStyle::GetStyleReference.
    std::wstring GetStyleRef() const { return m_styleReference; }
    void SetStyleRef(const std::wstring& reference) { m_styleReference = reference; }
    DMeRef<KQxLocalStylesManager> StylesManager() const { return m_stylesManager; }
    void StylesManager(const DMeRef<KQxLocalStylesManager>& stylesManager) { m_stylesManager = stylesManager; }
    std::shared_ptr<KQxAssetPropDataSet> DataSet() const { return m_dataSet; }
    void DataSet(std::shared_ptr<KQxAssetPropDataSet> dataSet) { m_dataSet = std::move(dataSet); }

    bool SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const override;
    bool LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager) override;
    bool empty() const override { return m_styleReference.empty(); }

private:
    std::wstring m_styleReference;
    DMeRef<KQxLocalStylesManager> m_stylesManager;
    std::shared_ptr<KQxAssetPropDataSet> m_dataSet;
};
