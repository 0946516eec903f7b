#pragma once

#include "kq/styles/KQxStyleTypes.h"

#include <string>

class DMeCloneCommander;
class DMeSegment;
class PLxLineStyle;

namespace KQxStyleUtil
{

/// While one lives, copying or cloning a style that it lists overwrites the style of that name at the destination,
/// which is otherwise kept as it is. Contexts do not nest: after the end of any, none is current.
class KQ_API KQxDeepStyleAssignmentContext
{
public:
    KQxDeepStyleAssignmentContext();
    KQxDeepStyleAssignmentContext(const KQxDeepStyleAssignmentContext&) = delete;
    KQxDeepStyleAssignmentContext& operator=(const KQxDeepStyleAssignmentContext&) = delete;
    ~KQxDeepStyleAssignmentContext();

    /// Replaces the list of display names, in which case counts. Null changes nothing.
    void DeepStyles(const std::vector<std::wstring>* names);
    const std::vector<std::wstring>& GetDeepStyles() const { return m_names; }
    bool Lists(const std::wstring& name) const;

private:
    std::vector<std::wstring> m_names;
    std::vector<std::wstring> m_sortedNames;
};

/// Null when none is current.
KQ_API KQxDeepStyleAssignmentContext* GetDeepStyleAssignmentContext();

/// Whether a context is current and lists exactly this name.
bool IsDeepStyle(const std::wstring& name);

/// Assigns one style to another, unless that one is being assigned already: styles may refer to each other in a cycle.
void OverwriteStyle(FWxStyle& target, const FWxStyle& source);

/// Whether uses are counted in and from the segment: only a document's are.
bool CountsUses(const DMeSegment* segment);

/// Moves the owner's use from one style to another; either may be null.
KQ_API void ReferenceCount(const void* owner, const DMeRef<FWxStyle>& oldStyle, const DMeRef<FWxStyle>& newStyle);

/// For a Clone member: looks for a style of the same name where the clone lives.
/// @return true when the commander's CloneRef has to give the clone's reference, false when destinationStyle is it.
KQ_API bool CloneStyleReference(const void* sourceOwner, const void* destinationOwner,
                                const DMeRef<FWxStyle>& sourceStyle, DMeRef<FWxStyle>& destinationStyle,
                                DMeCloneCommander* commander);

/// Only the dashed native line types get dashes.
KQ_API void CreatePLxLineStyle(PLxLineStyle& lineStyle, float width, uint32_t lineTypeId, float scale,
                               bool scaleByLineWeight, float unit);

/// The segment that the layers outside documents share; null until it is asked for with true.
KQ_API DMeSegment* LayersTransientSegment(bool create);

} // namespace KQxStyleUtil
