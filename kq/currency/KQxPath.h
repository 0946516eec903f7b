#pragma once

#include "kq/currency/CountedObj.h"
#include "platform/database/DMeRef.h"

#include <memory>
#include <vector>

class DMeDatabase;

/// The way from an assembly down to the database of an object, in up to three equivalent forms. A missing form is built
/// by the host's path services when it is first needed, and then kept; without a service it counts as held all the
/// same.
///
/// Constant operations, comparisons among them, may therefore change a path, and two paths can swap their order once
/// one of them has gained a form. No index is checked.
class KQ_API KQxPath : public CountedObj
{
public:
    enum EPathType : uint32_t
    {
        kAssemblyPath = 1,   ///< References to the nodes of the host's assembly structure.
        kOccurrencePath = 2, ///< References to the occurrences, one a level.
        kPassivePath = 4     ///< The ids of those occurrences.
    };

    using References = std::vector<DMeRef<DMeIDed>>;
    using PassiveIds = std::vector<uint32_t>;
    using Databases = std::vector<DMeDatabase*>;

    /// The null path.
    KQxPath() = default;

    /// The path without levels.
    explicit KQxPath(DMeDatabase* start);

    /// @param chain the database of each level below the start.
    KQxPath(DMeDatabase* start, const PassiveIds& ids, const Databases& chain);

    KQxPath(const KQxPath& other);
    KQxPath(KQxPath&& other);
    KQxPath& operator=(const KQxPath& other);
    KQxPath& operator=(KQxPath&& other);
    ~KQxPath() override;

    DMeDatabase* Start() const { return m_start; }
    DMeDatabase* End() const { return IsEmpty() ? m_start : m_levels->chain.back(); }
    DMeDatabase* Database(uint32_t level) const { return m_levels->chain[level]; }
    uint32_t Length() const { return m_levels ? static_cast<uint32_t>(m_levels->chain.size()) : 0; }
    bool IsEmpty() const { return Length() == 0; }
    bool IsNull() const { return m_start == nullptr; }
    bool IsNotNull() const { return !IsNull(); }

    /// Whether any of the forms is held.
    bool Test(uint32_t forms) const { return (m_forms & forms) != 0; }

    const PassiveIds& PassiveOccurrencePath() const { return GetPassiveReferences(kPassivePath); }

    bool operator==(const KQxPath& other) const;
    bool operator<(const KQxPath& other) const;

private:
    friend class KQxPathService;
    friend class KQxPathedObject;
    friend class RDxPassiveOccPath;

    /// Works the chain out from the databases of the references. A null start means that of the first reference.
    KQxPath(EPathType form, References&& references, DMeDatabase* start, DMeDatabase* end);
    KQxPath(EPathType form, DMeDatabase* start, PassiveIds&& ids, Databases&& chain);

    void ConvertTo(EPathType form) const;
    const References& GetReferences(EPathType form) const;
    /// The references of a form without building it.
    const References& HeldReferences(EPathType form) const
    {
        return form == kOccurrencePath ? Held().occurrencePath : Held().assemblyPath;
    }
    const PassiveIds& GetPassiveReferences(EPathType form) const;
    DMeRef<DMeIDed> Reference(EPathType form, uint32_t index) const { return GetReferences(form)[index]; }
    uint32_t PassiveReference(EPathType form, uint32_t index) const;
    uint32_t ReferenceCount(EPathType form) const;
    void Set(EPathType form) const { m_forms |= form; }

    /// Copies one form of the other path, which then counts as held.
    void TransferReferences(EPathType form, const KQxPath& other);

    /// The host keeps the databases alive, so there is nothing to check.
    void CheckValidDatabases() const {}

    void BuildAssemblyPath();
    void BuildOccurrencePath();
    void BuildPassivePath();
    std::strong_ordering Compare(const KQxPath& other) const;

    /// Whether the paths are equal without a form to build or a reference to compare, as most paths are.
    bool IsPlainlyEqual(const KQxPath& other) const
    {
        return m_start == other.m_start && m_forms == other.m_forms && IsBare() && other.IsBare();
    }
    bool IsBare() const { return !m_levels || m_levels->IsBare(); }

    /// The forms and the chain, which most paths, having no levels, lack.
    struct Levels
    {
        bool IsBare() const
        {
            return chain.empty() && assemblyPath.empty() && occurrencePath.empty() && passiveIds.empty();
        }

        References assemblyPath;
        References occurrencePath;
        PassiveIds passiveIds;
        Databases chain;
    };

    /// For reading at once. What is handed out comes from `Forms`, which stays where it is for the path's life.
    const Levels& Held() const;
    Levels& Forms() const;

    /// Made on demand, and never replaced: a reference to a form stays valid while the path lives.
    mutable std::unique_ptr<Levels> m_levels;
    mutable uint32_t m_forms = kAssemblyPath | kOccurrencePath | kPassivePath;
    DMeDatabase* m_start = nullptr;
};
