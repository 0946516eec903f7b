/*
 * Resolves the layer and object style of one host object from its own overrides and its standard.
 * Construction ensures that a standard is looked up where none was given; Layer() and
 * ObjectStyle() then return the override if it is set, or go through the standard's object
 * defaults to the entry for the object type name. The dump methods list the stored references, not
 * the resolved styles.
 */
#include "kq/stylekinds/KQxObjectStyleRef.h"

#include "kq/DumpText.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxStandardUtil.h"
#include "platform/util/HNxString.h"

KQxObjectStyleRef::KQxObjectStyleRef()
{
    EnsureValidStandard();
}

KQxObjectStyleRef::KQxObjectStyleRef(const DMeRef<KQxStylesStandard>& standard, const std::string& objectTypeName,
                                     const DMeRef<KQxLayerStyle>& layer, const DMeRef<FWxStyle>& objectStyle)
    : m_standard(standard), m_layer(layer), m_objectStyle(objectStyle), m_objectTypeName(objectTypeName)
{
    EnsureValidStandard();
}

void KQxObjectStyleRef::EnsureValidStandard()
{
    // Tests whether a reference is set, not whether its target still exists, so a standard that
    // has gone is not swapped for the default.
    if (m_standard.IsSet())
        return;
    if (const auto* standards = DMe::InterfaceOf<IFxStandardUtil>(this))
        m_standard = standards->GetDefaultStandard(*this);
}

DMeRef<KQxLayerStyle> KQxObjectStyleRef::Layer() const
{
    if (IsLayerOverriden())
        return m_layer.Get();
    // Looked up on each call and not cached, so a change to the standard's defaults shows at once.
    const KQxObjectDefaultsStyleEntry* entry = GetObjectDefaultsEntry();
    return entry ? entry->Layer() : nullptr;
}

DMeRef<FWxStyle> KQxObjectStyleRef::ObjectStyle() const
{
    if (IsObjectStyleOverriden())
        return m_objectStyle.Get();
    const KQxObjectDefaultsStyleEntry* entry = GetObjectDefaultsEntry();
    return entry ? entry->ObjectStyle() : nullptr;
}

const KQxObjectDefaultsStyleEntry* KQxObjectStyleRef::GetObjectDefaultsEntry() const
{
    // A missing standard, missing object defaults or an unknown type name all end in null here.
    const auto* defaults = m_standard.HasTarget() ? m_standard->ObjectDefaults().GetTarget() : nullptr;
    return defaults ? defaults->ObjectDefaultsEntry(m_objectTypeName) : nullptr;
}

void KQxObjectStyleRef::Dump_Name(DMeDumpNames& names) const
{
    DMeVMeta::Dump_Name(names);
    names.push_back(DumpText::Quoted(HNx::MakeWideString(m_objectTypeName)));
}

void KQxObjectStyleRef::Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const
{
    DMeVMeta::Dump_Children(type, children);
    if (type != DMeChildrenType::kDefault)
        return;
    children.Add(m_objectStyle.GetTarget());
    children.Add(m_layer.GetTarget());
    children.Add(m_standard.GetTarget());
}

void KQxObjectStyleRef::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    DMeVMeta::Dump_Attributes(attributes);
    attributes.Add(L"ObjectTypeName", HNx::MakeWideString(m_objectTypeName));
}
