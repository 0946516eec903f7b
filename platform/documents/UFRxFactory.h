#pragma once

#include "platform/documents/UFRxRep.h"

#include <unordered_set>

/// One level of detail of a document.
class KQ_API UFRxFactoryRow
{
public:
    UFRxFactoryRow(UFRxDocument& document, const DMeSegmentType* primaryType) : m_rep(document, primaryType, this) {}

    UFRxRep* GetLODRep() { return &m_rep; }

    /// Whether the member has been computed since the primary representation last changed.
    bool IsUpToDate() const { return m_isUpToDate; }
    void SetUpToDate(bool isUpToDate) { m_isUpToDate = isUpToDate; }

    /// The GUIDs of the two representations that were last brought into step; all zero for one that took no part.
    struct Relation
    {
        HNxGUID factory;
        HNxGUID member;
    };

    /// Records the relation. Either representation may be null.
    void RevGUID(const UFRxRep* factory, const UFRxRep* member);
    const Relation& RevGUID() const { return m_relation; }

private:
    bool m_isUpToDate = true;
    Relation m_relation;
    UFRxRep m_rep;
};

/// The table from which the levels of detail take their properties.
class KQ_API UFRxTable
{
public:
    /// Notes the custom properties whose type has changed, and whose columns the host must therefore convert.
    void CacheChangedTypeProps(const std::unordered_set<std::wstring>& names)
    {
        m_changedTypeProps.insert(names.begin(), names.end());
    }
    const std::unordered_set<std::wstring>& ChangedTypeProps() const { return m_changedTypeProps; }

private:
    std::unordered_set<std::wstring> m_changedTypeProps;
};

/// The levels of detail of a document. They are computed from the primary representation and are not saved.
class KQ_API UFRxFactory
{
public:
    explicit UFRxFactory(UFRxDocument& document) : m_document(document) {}
    ~UFRxFactory();

    /// Adds a member with an empty database.
    UFRxFactoryRow* AddRow(const DMeSegmentType* primaryType = nullptr);
    std::vector<UFRxFactoryRow*> GetAllFactoryRows() const;

    /// Null while the primary representation is the active one.
    UFRxFactoryRow* GetActiveFactoryRow() const { return m_activeRow; }
    void SetActiveFactoryRow(UFRxFactoryRow* row) { m_activeRow = row; }

    UFRxTable& Table() { return m_table; }

private:
    UFRxDocument& m_document;
    UFRxTable m_table;
    std::vector<std::unique_ptr<UFRxFactoryRow>> m_rows;
    UFRxFactoryRow* m_activeRow = nullptr;
};
