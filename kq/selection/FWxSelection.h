#pragma once

#include "kq/selection/HNxSelection.h"
#include "platform/geometry/KrGePoint3d.h"
#include "platform/util/HNxResult.h"
#include "platform/util/Messages.h"

class DMeVMeta;
class DUxLayerStyleAbstract;
class DUxStyleWrapper;
class FWxChangeRequest;
class FWxStyle;
class KQxLayerStyle;
struct KrGeMatrix3d;

/// One selected thing, as selection sets hold it. The host derives its faces, edges, features and so on from it.
/// Changing a flag tells no set.
class KQ_API FWxSelection : public HNxSelection
{
public:
    /// On the selection heap, which belongs to the user-interface thread.
    /// @throws std::bad_alloc
    static void* operator new(size_t size);
    static void operator delete(void* memory);

    static constexpr int32_t SelectionTypeID() { return -1; }

    template <class Selection>
    static constexpr int32_t getSelectionID()
    {
        return Selection::SelectionTypeID();
    }

    bool CanDelete() const override { return false; }
    bool CanRename() const override { return false; }

    /// Whether the other denotes the same thing. A set takes two selections for equal when both say so.
    virtual bool IsSameSelection(const SmartPtr<FWxSelection>& other) const = 0;

    /// Whether a set's sorter may place this selection although an equal one is there, which it then displaces.
    virtual bool AllowSorterToDistinguishEqualSelections() const { return false; }

    /// Whether a filter for that entity covers this selection although the two are not the same.
    virtual bool MatchesEntity(const SmartPtr<FWxSelection>& entity) const = 0;

    /// The base succeeds without doing anything.
    /// @{
    virtual HNxResult Delete(SmartPtr<FWxChangeRequest>&) { return {}; }
    virtual HNxResult Rename(const std::wstring&, SmartPtr<FWxChangeRequest>&) { return {}; }
    virtual HNxResult GetLayer(SmartPtr<DUxLayerStyleAbstract>&) { return {}; }
    virtual HNxResult SetLayer(KQxLayerStyle*, SmartPtr<FWxChangeRequest>&) { return {}; }
    virtual HNxResult GetStyle(SmartPtr<DUxStyleWrapper>&) { return {}; }
    virtual HNxResult SetStyle(FWxStyle*, SmartPtr<FWxChangeRequest>&) { return {}; }
    /// @}

    virtual bool CanActivateViaBrowser() const { return true; }

    /// The selected database object, if there is one.
    virtual DMeVMeta* GetPatient() const { return nullptr; }

    /// Equal selections must have equal keys. With the key 0 a set has to look at all its selections to find this one.
    virtual uint32_t HashKey() const { return 0; }

    virtual const KrGePoint3d& ClosestPoint() const { return KrGePoint3d::kOrigin; }
    virtual void SetClosestPoint(const KrGePoint3d&) {}
    virtual KrGePoint3d PositionForSelectionTag(const KrGePoint3d& point, const KrGeMatrix3d&) const { return point; }

    virtual std::wstring GetTypeName() const = 0;

    /// Both have a body, which answers for this class.
    /// @{
    virtual int32_t GetSelectionType() const = 0;
    virtual bool IsKindOf(int32_t selectionType) const = 0;
    /// @}

    virtual bool IsHealthy() const { return true; }

    bool GetIsSelected() const { return m_isSelected; }
    void SetIsSelected(bool isSelected) { m_isSelected = isSelected; }
    bool IsValid() const { return m_isValid; }
    void Invalidate() { m_isValid = false; }
    bool GetDisplayAsBoundingBox() const { return m_displayAsBoundingBox; }
    void SetDisplayAsBoundingBox(bool asBoundingBox) { m_displayAsBoundingBox = asBoundingBox; }
    bool IsModifier() const { return m_isModifier; }
    void IsModifier(bool isModifier) { m_isModifier = isModifier; }

    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;

protected:
    /// For a class whose type name is a text of the language pack.
    static std::wstring GetTypeNameString(HNxResTypeBase resource);

private:
    bool m_isSelected = false;
    bool m_isValid = true;
    bool m_displayAsBoundingBox = false;
    bool m_isModifier = false;
};
