#pragma once

#include "kq/currency/SmartPtr.h"
#include "platform/database/DMeCountedObj.h"
#include "platform/database/DMeSegmentMigrator.h"

/// Collects the objects of an early drawing whose layers the host has to look at when all of them are restored. The
/// library adds its object defaults and its records of style uses; the other lists, and the migrator, are the host's.
///
/// An index must be below the list's size.
class KQ_API KQxFixLayerInObjectStyleAttributeMigratorContext : public DMeSegmentMigrationContextDMeRef
{
public:
    using Ref = DMeRef<DMeIDed>;

    /// Under this step, and the meta type of KQxObjectDefaultsStyle, the last segment's type binds the host's migrator.
    static constexpr uint32_t kStep = 2;

    /// It is made with `new (segment)`, in the segment that is passed.
    explicit KQxFixLayerInObjectStyleAttributeMigratorContext(DMeSegment*) {}

    /// Whether the host calls the object's document a drawing.
    static bool IsInDrawing(const void* object);

    /// The segment that is migrated last in the object's document; null unless that is a drawing.
    static DMeSegment* GetLastSegment(const void* object);

    /// The context for an object that is being restored; null when its document has none.
    static KQxFixLayerInObjectStyleAttributeMigratorContext* Of(const void* object);

    void Add_SMxLayerPrimAttr(const SmartPtr<DMeCountedObj>& attribute) { m_layerAttributes.push_back(attribute); }
    SmartPtr<DMeCountedObj> Get_SMxLayerPrimAttr(uint32_t index) const { return m_layerAttributes.at(index); }
    size_t Sizeof_SMxLayerPrimAttr() const { return m_layerAttributes.size(); }

    void Add_RDxObjectStyleAttribute(const Ref& attribute) { m_styleAttributes.push_back(attribute); }
    Ref Get_RDxObjectStyleAttribute(uint32_t index) const { return m_styleAttributes.at(index); }
    size_t Sizeof_RDxObjectStyleAttribute() const { return m_styleAttributes.size(); }

    void Add_DUxStandardStyle(const Ref& standard) { m_standards.push_back(standard); }
    Ref Get_DUxStandardStyle(uint32_t index) const { return m_standards.at(index); }
    size_t Sizeof_DUxStandardStyle() const { return m_standards.size(); }

    void Add_KQxObjectDefaultsStyle(const Ref& style) { m_objectDefaults.push_back(style); }
    Ref Get_KQxObjectDefaultsStyle(uint32_t index) const { return m_objectDefaults.at(index); }
    size_t Sizeof_KQxObjectDefaultsStyle() const { return m_objectDefaults.size(); }

    void Add_KQxOutgoingStyleReferencesFromSeg(const Ref& record) { m_useRecords.push_back(record); }
    Ref Get_KQxOutgoingStyleReferencesFromSeg(uint32_t index) const { return m_useRecords.at(index); }
    size_t Sizeof_KQxOutgoingStyleReferencesFromSeg() const { return m_useRecords.size(); }

private:
    DMeVector<SmartPtr<DMeCountedObj>> m_layerAttributes;
    DMeVector<Ref> m_styleAttributes;
    DMeVector<Ref> m_standards;
    DMeVector<Ref> m_objectDefaults;
    DMeVector<Ref> m_useRecords;
};
