#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/assets/KQxAssetPropData.h"
#include "kq/assets/KQxAssetPropDataSet.h"
#include "kq/assets/KQxConnectAssetData.h"
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetSchema.h"

namespace
{

using assets::IProperty;
using Util = KQxVeltrinUtil;

/// The kinds of record that the caller wants for connected assets.
struct Options
{
    bool independentAppearance;
    bool independentOthers;
    bool replaceAppearance;
    bool replaceOthers;
};

struct DescriptiveText
{
    std::wstring (*read)(const KQxVeltrinAssetPtr&);
    void (KQxAssetPropDataSet::*record)(const std::wstring&);
};

constexpr DescriptiveText kDescriptiveTexts[] = {
    {Util::GetAssetInstanceUIName, &KQxAssetPropDataSet::SetAssetName},
    {Util::GetAssetInstanceThumbnail, &KQxAssetPropDataSet::SetThumbnail},
    {Util::GetAssetInstanceThumbnailType, &KQxAssetPropDataSet::SetThumbnailType},
    {Util::GetAssetInstanceCategories, &KQxAssetPropDataSet::SetCategories},
    {Util::GetAssetInstanceKeywords, &KQxAssetPropDataSet::SetKeywords},
    {Util::GetAssetInstanceDescrip, &KQxAssetPropDataSet::SetDescrip},
};

void RecordValue(const IProperty& property, KQxAssetPropDataSet& snapshot)
{
    for (size_t index = 0; index < property.GetValue().GetCount(); ++index)
        snapshot.AddPropertyData(KQxAssetPropData::CreatePropertyData(&property, index));
}

/// What the property has in use, but for a material's appearance.
std::vector<KQxVeltrinAssetPtr> RegularAssetsOf(const IProperty& property)
{
    std::vector<KQxVeltrinAssetPtr> regular;
    if (!property.AreConnectionsEnabled())
        return regular;
    for (assets::InstanceRef& asset : property.GetConnectedAssets())
    {
        if (property.GetName() != assets::kAspectsProperty || asset->GetSchema().GetType() != assets::kAppearanceType)
            regular.emplace_back(std::move(asset));
    }
    return regular;
}

/// Fills two snapshots with the two sides of what differs between two versions of an asset.
class Comparison
{
public:
    Comparison(KQxAssetPropDataSet& firstSet, KQxAssetPropDataSet& secondSet,
               const DMeRef<KQxLocalStylesManager>& stylesManager, const Options& options)
        : m_firstSet(firstSet), m_secondSet(secondSet), m_stylesManager(stylesManager), m_options(options)
    {}

    void Run(const KQxVeltrinAssetPtr& first, const KQxVeltrinAssetPtr& second)
    {
        HandleFirstLevelAttribs(first, second);
        for (const IProperty* property : first->GetProperties())
        {
            if (const IProperty* counterpart = second->FindProperty(property->GetName()))
                HandleProperty(*property, *counterpart);
        }
        if (!m_firstSet.empty() || !m_secondSet.empty())
            HandleVersionGUIDs(*first, *second);
    }

private:
    void HandleFirstLevelAttribs(const KQxVeltrinAssetPtr& first, const KQxVeltrinAssetPtr& second)
    {
        for (const auto& [read, record] : kDescriptiveTexts)
        {
            if (read(first) != read(second))
            {
                (m_firstSet.*record)(read(first));
                (m_secondSet.*record)(read(second));
            }
        }
        if (m_firstSet.GetAssetName() != m_secondSet.GetAssetName())
        {
            m_firstSet.SetAssetLibID(Util::GetAssetInstanceLibId(first));
            m_secondSet.SetAssetLibID(Util::GetAssetInstanceLibId(second));
        }
    }

    void HandleVersionGUIDs(const IAssetInstance& first, IAssetInstance& second)
    {
        m_firstSet.SetAssetGUID(first.GetGuid());
        if (second.GetGuid() == first.GetGuid())
            second.RenewGuid();
        m_secondSet.SetAssetGUID(second.GetGuid());
    }

    void HandleProperty(const IProperty& first, const IProperty& second)
    {
        if (!first.GetValue().Equals(second.GetValue()))
        {
            RecordValue(first, m_firstSet);
            RecordValue(second, m_secondSet);
        }
        if (first.GetName() == assets::kAspectsProperty)
        {
            HandleConRenderAsset(first.FindConnectedAsset(assets::kAppearanceType),
                                 second.FindConnectedAsset(assets::kAppearanceType));
        }
        HandleRegularConAsset(first, second);
    }

    void HandleConRenderAsset(const KQxVeltrinAssetPtr& first, const KQxVeltrinAssetPtr& second)
    {
        if (m_options.replaceAppearance)
        {
            if (const std::optional<KQxVeltrinAssetPtr> replacement = FindReplacement(second))
                RecordAppearances<KQxConAssetReplaceData>(first, *replacement, m_stylesManager, nullptr);
        }
        else if (m_options.independentAppearance)
        {
            RecordAppearances<KQxIndependentAssetPropData>(first, second);
        }
        else
        {
            std::shared_ptr<KQxAssetPropDataSet> firstSet;
            std::shared_ptr<KQxAssetPropDataSet> secondSet;
            Util::GetAssetPropDataSet(first, second, firstSet, secondSet, m_stylesManager, false, false, false, false);
            if (!firstSet->empty() || !secondSet->empty())
                RecordAppearances<KQxConAssetPropDataSet>(firstSet, secondSet);
        }
    }

    template <class Record, class Side, class... Rest>
    void RecordAppearances(const Side& first, const Side& second, const Rest&... rest)
    {
        const std::wstring& property = KQxVeltrinDefs::s_physical_aspects;
        const std::wstring& type = KQxVeltrinDefs::s_asset_type_appearance;
        m_firstSet.AddConnectAssetData(std::make_shared<Record>(property, type, first, rest...));
        m_secondSet.AddConnectAssetData(std::make_shared<Record>(property, type, second, rest...));
    }

    /// The asset of the style that stands for the appearance; null for no appearance, and nothing for one without a
    /// style.
    std::optional<KQxVeltrinAssetPtr> FindReplacement(const KQxVeltrinAssetPtr& appearance) const
    {
        if (appearance.IsNull())
            return appearance;
        const FWxStyle* style = FindStyle(appearance);
        if (!style)
            return std::nullopt;
        const auto* assetStyle = dynamic_cast<const FWxVeltrinStyleBase*>(style);
        const KQxVeltrinAssetPtr instance = assetStyle ? assetStyle->GetVeltrinAssetInstance(true) : appearance;
        return instance == appearance ? appearance : instance;
    }

    /// The document's style of the appearance's name, else of the name that it has in its library, else the library's.
    const FWxStyle* FindStyle(const KQxVeltrinAssetPtr& appearance) const
    {
        const std::string& kind = KQxStylesManager::c_RenderingCollection;
        const FWxStylesCollection& document = *m_stylesManager->GetStylesCollection(kind, {});
        if (const FWxStyle* style = document.FindOwnStyle(Util::GetAssetInstanceUIName(appearance)))
            return style;
        const FWxStyle* libraryStyle = Util::GetStyleByAssetInstanceID(appearance, m_stylesManager, kind).GetTarget();
        const FWxStyle* documentCopy = libraryStyle ? document.FindOwnStyle(libraryStyle->GetStyleName()) : nullptr;
        return documentCopy ? documentCopy : libraryStyle;
    }

    /// Records each of the first version's assets as removed, then corrects that for what the second one has.
    void HandleRegularConAsset(const IProperty& first, const IProperty& second)
    {
        const std::wstring& name = first.GetName();
        for (const KQxVeltrinAssetPtr& asset : RegularAssetsOf(first))
            RecordOnlyIn(m_firstSet, m_secondSet, name, asset);

        for (const KQxVeltrinAssetPtr& asset : RegularAssetsOf(second))
        {
            const auto counterpart = std::dynamic_pointer_cast<KQxConAssetPropData>(
                m_firstSet.GetConnectAssetData(name, asset->GetSchema().GetType()));
            if (!counterpart)
            {
                RecordOnlyIn(m_secondSet, m_firstSet, name, asset);
            }
            else if (Util::CompareVeltrinAssets(asset, counterpart->Instance()))
            {
                m_firstSet.RemoveConnectAssetData(counterpart);
                m_secondSet.RemoveConnectAssetData(counterpart);
            }
            else
            {
                m_secondSet.AddConnectAssetData(MakeChangedRecord(name, asset));
            }
        }
    }

    static void RecordOnlyIn(KQxAssetPropDataSet& holder, KQxAssetPropDataSet& other, const std::wstring& property,
                             const KQxVeltrinAssetPtr& asset)
    {
        const std::wstring& type = asset->GetSchema().GetType();
        holder.AddConnectAssetData(std::make_shared<KQxConAssetPropData>(property, type, asset));
        other.AddConnectAssetData(std::make_shared<KQxConAssetPropData>(property, type, nullptr));
    }

    std::shared_ptr<KQxConnectAssetData> MakeChangedRecord(const std::wstring& property,
                                                           const KQxVeltrinAssetPtr& asset) const
    {
        const std::wstring& type = asset->GetSchema().GetType();
        if (m_options.independentOthers)
            return std::make_shared<KQxIndependentAssetPropData>(property, type, asset);
        if (m_options.replaceOthers)
            return std::make_shared<KQxPhysicalReplacePropData>(property, type, asset);
        return std::make_shared<KQxConAssetPropData>(property, type, asset);
    }

    KQxAssetPropDataSet& m_firstSet;
    KQxAssetPropDataSet& m_secondSet;
    DMeRef<KQxLocalStylesManager> m_stylesManager;
    Options m_options;
};

} // namespace

bool KQxVeltrinUtil::GetAssetPropDataSet(KQxVeltrinAssetPtr first, KQxVeltrinAssetPtr second,
                                         std::shared_ptr<KQxAssetPropDataSet>& firstSet,
                                         std::shared_ptr<KQxAssetPropDataSet>& secondSet,
                                         const DMeRef<KQxLocalStylesManager>& stylesManager, bool independentAppearance,
                                         bool independentOthers, bool replaceAppearance, bool replaceOthers)
{
    firstSet = std::make_shared<KQxAssetPropDataSet>();
    secondSet = std::make_shared<KQxAssetPropDataSet>();
    if (first.IsNull() || second.IsNull() || !stylesManager.HasTarget() ||
        GetAssetInstanceId(first) != GetAssetInstanceId(second) ||
        GetAssetInstanceLibId(first) != GetAssetInstanceLibId(second))
    {
        return false;
    }

    const Options options{independentAppearance, independentOthers, replaceAppearance, replaceOthers};
    Comparison(*firstSet, *secondSet, stylesManager, options).Run(first, second);
    return true;
}
