/*
 * Records what is connected to a property of an asset, in classes that differ in what they keep: a
 * cloned asset, a nested snapshot, or a style reference together with such a snapshot.
 * CreateConAssetData makes a blank record from the stored sub type and lets its LoadFromXML fill
 * it. Nested snapshots hold connection records in turn, so reading calls itself, within a limit
 * counted for each thread. Saving and loading return false only when an asset cannot be converted;
 * a missing collection or manager counts as success.
 */
#include "kq/assets/KQxConnectAssetData.h"

#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/assets/KQxAssetPropDataSet.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/KQxStyleRef.h"
#include "kq/styles/KQxStylesManager.h"
#include "platform/xml/KQxXmlElement.h"

namespace
{

constexpr std::wstring_view kIdentifierAttribute = L"PropertyIdentifier";
constexpr std::wstring_view kAssetTypeAttribute = L"AssetType";
constexpr std::wstring_view kSubTypeAttribute = L"SubType";
constexpr std::wstring_view kAssetAttribute = L"PropertyData";
constexpr std::wstring_view kStyleAttribute = L"StyleRef";

// The stored sub type alone tells a record's class, so saving and MakeRecord must use the same
// text for it.
constexpr std::wstring_view kReplaceSubType = L"ConAssetReplaceData";
constexpr std::wstring_view kDataSetSubType = L"ConAssetPropDataSet";
constexpr std::wstring_view kPropDataSubType = L"ConAssetPropData";
constexpr std::wstring_view kIndependentSubType = L"IndependentAssetData";
constexpr std::wstring_view kPhysicalSubType = L"PhysicalReplaceData";

/// How many records are being read, one inside the other.
thread_local size_t g_nesting = 0;

// The record comes back blank and still has to be filled by LoadFromXML. An unknown sub type gives
// null, and the record is then skipped.
std::shared_ptr<KQxConnectAssetData> MakeRecord(std::wstring_view subType)
{
    if (subType == kReplaceSubType)
        return std::make_shared<KQxConAssetReplaceData>();
    if (subType == kDataSetSubType)
        return std::make_shared<KQxConAssetPropDataSet>();
    if (subType == kPropDataSubType)
        return std::make_shared<KQxConAssetPropData>();
    if (subType == kIndependentSubType)
        return std::make_shared<KQxIndependentAssetPropData>();
    if (subType == kPhysicalSubType)
        return std::make_shared<KQxPhysicalReplacePropData>();
    return nullptr;
}

void LoadNested(std::shared_ptr<KQxAssetPropDataSet>& dataSet, const KQxXmlElement& element,
                const DMeRef<KQxLocalStylesManager>& stylesManager)
{
    // A record can be made with a null set, in which case one is created here. The loop offers
    // each child to the set, which takes only those named as a snapshot; of two such children, the
    // later would replace the records of the earlier.
    if (!dataSet)
        dataSet = std::make_shared<KQxAssetPropDataSet>();
    for (const KQxXmlElement& child : element)
        dataSet->LoadFromXML(child, stylesManager);
}

DMeRef<FWxStyle> FindAppearanceStyle(const KQxVeltrinAssetPtr& asset,
                                     const DMeRef<KQxLocalStylesManager>& stylesManager)
{
    const std::string& appearances = KQxStylesManager::c_RenderingCollection;
    const DMeRef<FWxStyle> style =
        KQxVeltrinUtil::GetStyleByAssetInstance(asset, stylesManager, appearances, KQxStyleTypes::kDocumentOnly);
    // The search by ID is used only when the one by the instance itself found no style.
    return style.IsSet() ? style : KQxVeltrinUtil::GetStyleByAssetInstanceID(asset, stylesManager, appearances);
}

} // namespace

KQxConnectAssetData::KQxConnectAssetData(std::wstring identifier, std::wstring assetType)
    : m_identifier(std::move(identifier)), m_assetType(std::move(assetType))
{}

KQxConnectAssetData::~KQxConnectAssetData() = default;

std::shared_ptr<KQxConnectAssetData>
KQxConnectAssetData::CreateConAssetData(const KQxXmlElement& element,
                                        const DMeRef<KQxLocalStylesManager>& stylesManager)
{
    // Each level of nesting takes stack space, and this bounds it. If kMaxNesting were 2, the
    // outer record would be read at 0 and one inside it at 1, while a third level would find 2 and
    // give null. The set that asked for it skips that record and keeps the rest.
    if (g_nesting == kMaxNesting)
        return nullptr;
    // The count has to go back on every way out, or later records on the same level would meet the
    // limit too early.
    const ScopedValue nesting(g_nesting, g_nesting + 1);
    const std::shared_ptr<KQxConnectAssetData> record = MakeRecord(element[kSubTypeAttribute].str());
    // A record that fails to load is dropped, not handed out half filled.
    return record && record->LoadFromXML(element, stylesManager) ? record : nullptr;
}

KQxVeltrinAssetPtr KQxConnectAssetData::GetConAssetInstance(const KQxVeltrinAssetPtr& asset) const
{
    return KQxVeltrinUtil::GetConnectedAsset(asset, m_identifier, m_assetType);
}

void KQxConnectAssetData::RestoreData(const KQxStyleRef<FWxVeltrinStyleBase>& style) const
{
    if (const FWxVeltrinStyleBase* target = style.GetTarget())
        RestoreData(target->GetVeltrinAssetInstance(true));
}

// True without a collection means that nothing failed, not that anything was written.
bool KQxConnectAssetData::SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const
{
    if (collection)
    {
        element[kIdentifierAttribute] = m_identifier;
        element[kAssetTypeAttribute] = m_assetType;
    }
    return true;
}

bool KQxConnectAssetData::LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager)
{
    // Without a manager the record keeps the identifier and the asset type it had.
    if (stylesManager.HasTarget())
    {
        m_identifier = element[kIdentifierAttribute].str();
        m_assetType = element[kAssetTypeAttribute].str();
    }
    return true;
}

// Holds a clone, so later changes to the caller's asset do not reach the record.
KQxHeldAssetData::KQxHeldAssetData(std::wstring identifier, std::wstring assetType, const KQxVeltrinAssetPtr& asset)
    : KQxConnectAssetData(std::move(identifier), std::move(assetType)), m_asset(asset.Clone())
{}

void KQxHeldAssetData::RestoreData(const KQxVeltrinAssetPtr& asset) const
{
    // A record without an asset still has an effect: restoring it takes away what is connected to
    // the property under this asset type.
    if (m_asset.IsNull())
        KQxVeltrinUtil::RemoveConnectedAsset(asset, GetIdentifier(), GetAssetType());
    else
        KQxVeltrinUtil::SetConnectedAsset(asset, GetIdentifier(), m_asset);
}

// An empty text and a null asset both mean "disconnect", so a failed conversion must give neither.

bool KQxHeldAssetData::SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const
{
    if (!collection)
        return true;
    // The conversion comes before any writing, so a failure leaves the element untouched.
    std::wstring text;
    if (!KQxVeltrinUtil::ConvertAssetInstanceToString(m_asset, text))
        return false;
    KQxConnectAssetData::SaveToXML(element, collection);
    // Asked of the record's actual class, so that classes sharing this method can be told apart on
    // loading.
    element[kSubTypeAttribute] = SubType();
    element[kAssetAttribute] = text;
    return true;
}

bool KQxHeldAssetData::LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager)
{
    // Counts as success though nothing is read. A data set does not get here without a manager,
    // since its own LoadFromXML returns first.
    if (!stylesManager.HasTarget())
        return true;
    // The conversion goes into a local, so a text that cannot be converted leaves the held asset
    // as it was.
    KQxVeltrinAssetPtr asset;
    if (!KQxVeltrinUtil::ConvertStringToAssetInstance(element[kAssetAttribute].str(), asset))
        return false;
    m_asset = std::move(asset);
    return KQxConnectAssetData::LoadFromXML(element, stylesManager);
}

// This name and the two below must match what MakeRecord ties to the same classes, or a stored
// record would come back as another class.
std::wstring_view KQxConAssetPropData::SubType() const
{
    return kPropDataSubType;
}

std::wstring_view KQxIndependentAssetPropData::SubType() const
{
    return kIndependentSubType;
}

std::wstring_view KQxPhysicalReplacePropData::SubType() const
{
    return kPhysicalSubType;
}

// MakeRecord uses this constructor, and LoadFromXML then fills the empty set.
KQxConAssetPropDataSet::KQxConAssetPropDataSet() : m_dataSet(std::make_shared<KQxAssetPropDataSet>()) {}

// The set is shared with the caller, not copied, so later changes to it show in the record. It may
// be null, which counts as empty.
KQxConAssetPropDataSet::KQxConAssetPropDataSet(std::wstring identifier, std::wstring assetType,
                                               std::shared_ptr<KQxAssetPropDataSet> dataSet)
    : KQxConnectAssetData(std::move(identifier), std::move(assetType)), m_dataSet(std::move(dataSet))
{}

bool KQxConAssetPropDataSet::SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const
{
    if (!collection)
        return true;
    KQxConnectAssetData::SaveToXML(element, collection);
    element[kSubTypeAttribute] = kDataSetSubType;
    // The nested snapshot becomes a child with its own root name, by which LoadNested finds it
    // again. Connections in it that cannot be stored are left out there and do not make this
    // record fail.
    if (m_dataSet)
        element.push_back(m_dataSet->SaveToXML(collection));
    return true;
}

bool KQxConAssetPropDataSet::LoadFromXML(const KQxXmlElement& element,
                                         const DMeRef<KQxLocalStylesManager>& stylesManager)
{
    if (stylesManager.HasTarget())
        LoadNested(m_dataSet, element, stylesManager);
    // The base returns true in any case, so the result does not tell of nested records that were
    // skipped.
    return KQxConnectAssetData::LoadFromXML(element, stylesManager);
}

bool KQxConAssetPropDataSet::empty() const
{
    return !m_dataSet || m_dataSet->empty();
}

KQxConAssetReplaceData::KQxConAssetReplaceData() : m_dataSet(std::make_shared<KQxAssetPropDataSet>()) {}

// Keeps a reference to the asset's appearance style, not the asset itself. The styles manager is
// kept beside it only when the asset is not null.
KQxConAssetReplaceData::KQxConAssetReplaceData(std::wstring identifier, std::wstring assetType,
                                               const KQxVeltrinAssetPtr& asset,
                                               const DMeRef<KQxLocalStylesManager>& stylesManager,
                                               std::shared_ptr<KQxAssetPropDataSet> dataSet)
    : KQxConnectAssetData(std::move(identifier), std::move(assetType)),
      m_styleReference(FWxStyle::GetStyleReference(FindAppearanceStyle(asset, stylesManager))),
      m_stylesManager(asset.IsNull() ? nullptr : stylesManager),
      m_dataSet(std::move(dataSet))
{}

bool KQxConAssetReplaceData::SaveToXML(KQxXmlElement& element, FWxStylesCollection* collection) const
{
    if (!collection)
        return true;
    KQxConnectAssetData::SaveToXML(element, collection);
    element[kSubTypeAttribute] = kReplaceSubType;
    // Only the reference goes into the element; the manager is not stored.
    element[kStyleAttribute] = m_styleReference;
    if (m_dataSet)
        element.push_back(m_dataSet->SaveToXML(collection));
    return true;
}

bool KQxConAssetReplaceData::LoadFromXML(const KQxXmlElement& element,
                                         const DMeRef<KQxLocalStylesManager>& stylesManager)
{
    if (stylesManager.HasTarget())
    {
        m_styleReference = element[kStyleAttribute].str();
        // The manager that reads the record is kept with the reference, in place of the one used
        // when the record was made.
        m_stylesManager = stylesManager;
        LoadNested(m_dataSet, element, stylesManager);
    }
    return KQxConnectAssetData::LoadFromXML(element, stylesManager);
}
