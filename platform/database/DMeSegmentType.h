#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>
#include <vector>

class DMeMetaType;
class DMeSegment;
class DMeVMeta;

/// A kind of segment: its name, its stored version, and the migrators that serve it. It is known by its name for as
/// long as it lives.
class KQ_API DMeSegmentType
{
public:
    struct MigrationStep
    {
        uint32_t number = 0;
        std::wstring description;
        std::wstring migratorName;

        /// With a class, the step runs when a restored object has asked for its context under that class and number.
        /// Without one, it runs for a segment stored with a type version no higher than the number.
        const DMeMetaType* meta = nullptr;
        std::wstring author = {};
    };

    /// Lists the objects of a segment that are still in use.
    using Collector = std::vector<DMeVMeta*> (*)(const DMeSegment&);

    /// With a collector a save writes only what that lists; the other objects last until their segment closes.
    DMeSegmentType(std::wstring name, uint16_t version, Collector collector = nullptr);
    DMeSegmentType(const DMeSegmentType&) = delete;
    DMeSegmentType& operator=(const DMeSegmentType&) = delete;
    ~DMeSegmentType();

    /// Null when there is none of that name.
    static const DMeSegmentType* Find(const std::wstring& name);

    const std::wstring& Name() const { return m_name; }
    uint16_t Version() const { return m_version; }
    Collector GetCollector() const { return m_collector; }

    /// Steps run in the order in which they were added; one whose migrator nobody supplies is skipped.
    /// @return false, adding nothing, once the type is completed.
    bool AddMigrationStep(MigrationStep step);
    const std::vector<MigrationStep>& MigrationSteps() const { return m_steps; }

    void MarkCompleted() { m_isCompleted = true; }
    bool IsCompleted() const { return m_isCompleted; }

private:
    std::wstring m_name;
    uint16_t m_version;
    Collector m_collector;
    std::vector<MigrationStep> m_steps;
    bool m_isCompleted = false;
};
