#pragma once

#include "platform/Export.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DMeDumpAttrs;
class DMeDumpChildren;
struct HNxGUID;

/// The words that name an object in a diagnostic dump.
using DMeDumpNames = std::vector<std::wstring>;

enum class DMeChildrenType
{
    kDefault = 0,
    kOther = 1
};

/// A node of the diagnostic object tree. An override calls its base first and then adds its own.
class KQ_API IDumpObj
{
public:
    virtual ~IDumpObj() = default;

    virtual void Dump_Name(DMeDumpNames&) const {}
    virtual void Dump_Children(DMeChildrenType, DMeDumpChildren&) const {}
    virtual void Dump_Attributes(DMeDumpAttrs&) const {}

    /// Whether the node exists only for the dump.
    virtual bool Dump_IsTemporary() const { return false; }
};

/// A labelled group of children.
class KQ_API DMeTempDumpObj : public IDumpObj
{
public:
    DMeTempDumpObj(std::wstring label, std::vector<const IDumpObj*> children);

    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    bool Dump_IsTemporary() const override { return true; }

private:
    std::wstring m_label;
    std::vector<const IDumpObj*> m_children;
};

/// The children of one node, in order. It owns the groups among them.
class KQ_API DMeDumpChildren
{
public:
    /// Null is skipped.
    void Add(const IDumpObj* child);
    void AddGroup(std::wstring label, std::vector<const IDumpObj*> children);

    const std::vector<const IDumpObj*>& Nodes() const { return m_nodes; }

private:
    std::vector<const IDumpObj*> m_nodes;
    std::vector<std::unique_ptr<DMeTempDumpObj>> m_groups;
};

/// The labelled values of one node, in order, as text. A label may repeat.
class KQ_API DMeDumpAttrs
{
public:
    using Table = std::vector<std::vector<std::wstring>>;

    struct Attribute
    {
        std::wstring label;
        std::wstring value;
        Table rows; ///< Only a table has any.
    };

    void Add(std::wstring_view label, std::wstring_view value);
    void Add(std::wstring_view label, const HNxGUID& value);
    void Add(std::wstring_view label, double value);
    template <std::integral T>
    void Add(std::wstring_view label, T value)
    {
        if constexpr (std::same_as<T, bool>)
            Add(label, value ? L"true" : L"false");
        else
            Add(label, std::to_wstring(value));
    }
    void AddTable(std::wstring_view label, Table rows);

    const std::vector<Attribute>& Attributes() const { return m_attributes; }
    std::vector<std::wstring> ValuesOf(std::wstring_view label) const;

private:
    std::vector<Attribute> m_attributes;
};
