#include "kq/properties/KQxPropertyTemporaryChange.h"

#include "kq/properties/KQxPropertyManager.h"
#include "platform/documents/UFRxRep.h"

std::map<const KQxProperty*, KQxPropertyTemporaryChange::Saved> KQxPropertyTemporaryChange::m_cachePropertyMap;

KQxPropertyTemporaryChange::KQxPropertyTemporaryChange(KQxProperty* property, bool restoreWithReport)
    : m_property(property), m_restoreWithReport(restoreWithReport)
{
    if (property)
        m_cachePropertyMap[property] = {property->Current(KQxProperty::kOriginal), property->m_foreignValue,
                                        property->m_state};
}

KQxPropertyTemporaryChange::~KQxPropertyTemporaryChange()
{
    RestorePropertyValue(m_property, m_restoreWithReport);
}

bool KQxPropertyTemporaryChange::RestorePropertyValue(KQxProperty* property, bool withReport)
{
    auto entry = m_cachePropertyMap.extract(property);
    if (!entry)
        return false;

    Saved& saved = entry.mapped();
    KQxPropVariant& original = property->ForWriting(KQxProperty::kOriginal);
    property->ChangeType(original, saved.value.PropertyValueType());
    original = saved.value;
    property->m_foreignValue = std::move(saved.foreignValue);
    if (withReport)
        property->ValueChanged();
    property->m_state = saved.state;
    property->UpdateListing();
    return true;
}

void KQxPropertyTemporaryChange::Follow(KQxProperty* successor)
{
    auto entry = m_cachePropertyMap.extract(std::exchange(m_property, successor));
    if (entry && successor)
        m_cachePropertyMap[successor] = std::move(entry.mapped());
}

KQxPropertyIdentifiedTemporaryChange::KQxPropertyIdentifiedTemporaryChange(KQxProperty* property,
                                                                           bool restoreWithReport)
    : KQxPropertyTemporaryChange(property, restoreWithReport), m_original(property)
{
    if (UFRxRep* rep = UFRx::RepOf(property); rep && rep->IsLODMemberRep())
        m_identifier = {property->PropertySet()->FmTid(), property->PropID(), rep};
}

KQxPropertyIdentifiedTemporaryChange::~KQxPropertyIdentifiedTemporaryChange()
{
    if (m_original.HasTarget())
        return;
    const KQxPropertyManager* manager = m_identifier ? m_identifier->rep->GetKQxPropertyManager() : nullptr;
    Follow(manager ? manager->Property(m_identifier->fmtid, m_identifier->id) : nullptr);
}

KQxPropertyTemporaryChangeSet::~KQxPropertyTemporaryChangeSet()
{
    for (auto& change : m_changes)
        change.reset();
}
