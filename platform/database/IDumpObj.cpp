/*
 * Collects what an object tells a diagnostic dump: its name, its child nodes and its labelled
 * attributes, with GUIDs and numbers turned into text first. Plain children are borrowed pointers
 * and must outlive the collection, while groups are made and owned here.
 */
#include "platform/database/IDumpObj.h"

#include "platform/util/HNxGUID.h"
#include "platform/util/Numbers.h"

DMeTempDumpObj::DMeTempDumpObj(std::wstring label, std::vector<const IDumpObj*> children)
    : m_label(std::move(label)), m_children(std::move(children))
{}

void DMeTempDumpObj::Dump_Name(DMeDumpNames& names) const
{
    names.push_back(m_label);
}

void DMeTempDumpObj::Dump_Children(DMeChildrenType, DMeDumpChildren& children) const
{
    for (const IDumpObj* child : m_children)
        children.Add(child);
}

void DMeDumpChildren::Add(const IDumpObj* child)
{
    if (child)
        m_nodes.push_back(child);
}

void DMeDumpChildren::AddGroup(std::wstring label, std::vector<const IDumpObj*> children)
{
    // The group lives on the heap, so the pointer in m_nodes stays good when m_groups grows. It
    // lasts only as long as this collection.
    Add(m_groups.emplace_back(std::make_unique<DMeTempDumpObj>(std::move(label), std::move(children))).get());
}

void DMeDumpAttrs::Add(std::wstring_view label, std::wstring_view value)
{
    m_attributes.push_back({std::wstring(label), std::wstring(value), {}});
}

void DMeDumpAttrs::Add(std::wstring_view label, const HNxGUID& value)
{
    Add(label, value.ToString());
}

void DMeDumpAttrs::Add(std::wstring_view label, double value)
{
    Add(label, HNx::FormatShortest(value));
}

void DMeDumpAttrs::AddTable(std::wstring_view label, Table rows)
{
    // The value stays empty, so ValuesOf gives an empty string for a table.
    m_attributes.push_back({std::wstring(label), {}, std::move(rows)});
}

std::vector<std::wstring> DMeDumpAttrs::ValuesOf(std::wstring_view label) const
{
    std::vector<std::wstring> values;
    for (const Attribute& attribute : m_attributes)
    {
        if (attribute.label == label)
            values.push_back(attribute.value);
    }
    return values;
}
