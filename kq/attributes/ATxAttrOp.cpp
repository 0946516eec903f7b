/*
 * Carries out one add, delete or update between attribute trees, with one class for each kind of
 * change. Execute picks the step for the active level, which is proxy, attribute set or attribute,
 * and does nothing for another level. The steps take names and source objects from the operation's
 * data and ask the synchronizer for the counterpart to change; where a checked lookup finds none,
 * the step ends quietly.
 */
#include "kq/attributes/ATxAttrOp.h"

#include "kq/attributes/ATxAttributeSynchronizer.h"
#include "kq/attributes/ATxProxyMgr.h"

using enum ATxAttrOpData::Level;

ATxAttrOp::ATxAttrOp(ATxAttributeSynchronizer* synchronizer, const ATxAttrOpData& data)
    : m_synchronizer(synchronizer), m_data(data)
{}

void ATxAttrAddOp::Execute()
{
    if (ActiveLevel() == kProxy)
        AddProxy();
    else if (ActiveLevel() == kAttributeSet)
        AddAttributeSet();
    else if (ActiveLevel() == kAttribute)
        AddAttribute();
}

void ATxAttrAddOp::AddProxy()
{
    // A single added proxy takes precedence and is wrapped in a list of one; otherwise the whole
    // list of proxies is copied.
    Synchronizer().CopyProxies(Data().added.proxy ? ATxMatches{Data().added} : Data().proxies);
}

void ATxAttrAddOp::AddAttributeSet()
{
    if (ATxProxy* proxy = Synchronizer().FindProxy(Data().source.proxy))
        proxy->AddAttributeSet(Data().added.set);
}

void ATxAttrAddOp::AddAttribute()
{
    ATxAttributeSet* set = Synchronizer().FindAttributeSet(Data().setName, Data().source.set);
    if (!set)
        return;
    // The same choice between one match and a list is made here. The conditional yields a
    // temporary list, which lives until the loop ends.
    for (const ATxMatch& added : Data().added.attribute ? ATxMatches{Data().added} : Data().attributes)
        set->AddAttribute(added.attribute);
}

void ATxAttrDeleteOp::Execute()
{
    if (ActiveLevel() == kProxy)
        DeleteProxy();
    else if (ActiveLevel() == kAttributeSet)
        DeleteAttributeSet();
    else if (ActiveLevel() == kAttribute)
        DeleteAttribute();
}

void ATxAttrDeleteOp::DeleteProxy()
{
    if (ATxProxy* proxy = Synchronizer().GetProxy(Synchronizer().m_target, Data().proxyIndex))
        Synchronizer().TargetRoot()->DeleteProxy(proxy);
}

void ATxAttrDeleteOp::DeleteAttributeSet()
{
    // An empty set name skips the proxy lookup, and the null proxy then leads to the early return.
    ATxProxy* proxy = Data().setName.empty() ? nullptr : Synchronizer().FindProxy(Data().source.proxy);
    ATxAttributeSet* set = proxy ? proxy->FindAttributeSet(Data().setName) : nullptr;
    if (!set)
        return;
    // The set is detached from its proxy before it is emptied and deleted, so that the proxy does
    // not hold on to a deleted set.
    proxy->RemoveAttributeSet(set);
    set->EraseAllAttributes();
    DMe::Delete(set);
}

void ATxAttrDeleteOp::DeleteAttribute()
{
    const ATxAttributeSet* source = Data().source.set;
    if (!source || Data().attributeName.empty())
        return;
    // The source set only serves to find its counterpart by display name; the attribute is removed
    // from the set that is found.
    ATxAttributeSet* set = Synchronizer().FindAttributeSet(source->DisplayNameView(), source);
    if (const ATxAttribute* attribute = set ? set->FindAttribute(Data().attributeName) : nullptr)
    {
        set->RemoveItem(attribute);
        DMe::Delete(attribute);
    }
}

void ATxAttrUpdateOp::Execute()
{
    if (ActiveLevel() == kProxy)
        UpdateProxy();
    else if (ActiveLevel() == kAttributeSet)
        UpdateAttributeSet();
    else if (ActiveLevel() == kAttribute)
        UpdateAttribute();
}

void ATxAttrUpdateOp::UpdateAttributeSet()
{
    ATxAttributeSet* set = Synchronizer().FindAttributeSet(Data().setName, Data().source.set);
    // If the lookup returns the source itself, erasing its attributes would leave nothing to copy.
    if (!set || set == Data().source.set)
        return;
    set->EraseAllAttributes();
    set->DeepCopy(Data().source.set);
}

void ATxAttrUpdateOp::UpdateAttribute()
{
    if (ATxAttribute* attribute = Synchronizer().FindAttribute(Data().attributeName, Data().source.attribute))
        attribute->CopyFrom(*Data().source.attribute);
}
