#include "kq/StartUp.h"

#include "kq/Thread/KQxIFxFastenerDatabase.h"
#include "kq/Thread/KQxIFxThreadDatabase.h"
#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/attributes/ATxAttribMgr.h"
#include "kq/attributes/KQxIFxAttribHost.h"
#include "kq/currency/KQxInternalNameUtil.h"
#include "kq/currency/KQxLocaleStringDB.h"
#include "kq/currency/KQxRevisionGuids.h"
#include "kq/properties/KQxPropertyManager.h"
#include "kq/properties/KQxPropertyTypeManager.h"
#include "kq/selection/FWxSSHWMCommand.h"
#include "kq/selection/SelectionHeap.h"
#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "kq/stylekinds/KQxLineType.h"
#include "kq/stylekinds/KQxObjectDefaultsMigrators.h"
#include "kq/stylekinds/KQxObjectStyleRef.h"
#include "kq/stylekinds/KQxSceneOptions.h"
#include "kq/stylekinds/KQxSheetMetalThicknessItem.h"
#include "kq/stylekinds/KQxViewOrientation.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"
#include "kq/styles/KQxStyleMigrators.h"
#include "kq/styles/KQxStylesFactory.h"
#include "platform/database/DMeMeta.h"

namespace
{

template <class... Classes>
void RegisterMetaTypes()
{
    (DMeMeta<Classes>::Get(), ...);
}

/// Everything that the library builds at load, in order.
void BuildStatics()
{
    // The object-defaults migrators and style.
    static KQxChangeObjectDefaultStyleEntryMigrator changeEntryMigrator;
    static KQxRemoveObsoleteDefaultsEntryMigrator removeEntryMigrator;
    RegisterMetaTypes<KQxObjectDefaultsStyle>();

    // The meta types and migrators of the styles framework.
    RegisterMetaTypes<KQxStylesManager, KQxLocalStylesManager, KQxGlobalStylesManager, FWxStylesCollection, KQxNameDesc,
                      FWxStyle>();
    static KQxOrphanStylesMigrator orphanStylesMigrator;
    static KQxBadStylesInDCSegmentMigrator badStylesMigrator;

    // The meta types of the style kinds and of the foundation.
    RegisterMetaTypes<KQxHatchPatternLine, KQxHatchPattern, KQxHatchPatternManager>();
    RegisterMetaTypes<KQxLayerStyle, KQxLineType, KQxObjectDefaultsStyleEntry, KQxObjectStyleRef>();
    RegisterMetaTypes<KQxOutgoingStyleReferencesFromSeg, FWxVeltrinStyleBase, KQxRevisionGuids>();
    RegisterMetaTypes<KQxSceneOptions, KQxSheetMetalThicknessItem, KQxStylesStandard, KQxViewOrientation>();

    // The internal-name translators.
    KQxInternalNameUtil::CreateTranslators();

    // The style kinds, the style library and the locale test.
    static const KQxStylesFactory layers(KQxStylesManager::c_LayersCollection, KQxLayerStyle::CreateStyle);
    static const KQxStylesFactory objectDefaults(KQxStylesManager::c_ObjectDefaultsCollection,
                                                 KQxObjectDefaultsStyle::CreateStyle,
                                                 KQxObjectDefaultsStyle::GetVersion);
    KQxGlobalStylesManager::GetInstance();
    FWxStylesCollection::TestLocale();

    // Locale strings.
    RegisterMetaTypes<KQxLocaleStringDB>();

    // Selection sets.
    SelectionHeap();
    FWxSSHWMCommand::Register();

    // Attributes.
    RegisterMetaTypes<ATxAttribute, ATxAttributeSet, ATxProxy, ATxProxyMgr, ATxRefCtxt>();
    EmptyATxValue();
    UnreachableAttributeName();
    KQxIFxAttribHost::GetSegmentName();
    KQxIFxAttribHost::CreateAttribHostFactory();

    // The thread and fastener tables.
    static KQxIFxThreadDatabase threadDatabase;
    static KQxIFxFastenerDatabase fastenerDatabase;

    // Document properties.
    RegisterMetaTypes<KQxPropertyState, KQxProperty, KQxPropertySet, KQxPropertyManager>();
    RegisterPredefinedPropertyTypes();
}

} // namespace

void StartUp()
{
    [[maybe_unused]] static const bool isBuilt = (BuildStatics(), true);
}
