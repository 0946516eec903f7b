#pragma once

#include "kq/attributes/ATxAttribute.h"
#include "kq/attributes/ATxMatch.h"
#include "kq/attributes/StableName.h"
#include "platform/com/HResult.h"

struct ATxPattern;

/// A named, ordered list of attributes, among which a name may repeat. Deleting the set leaves its attributes to the
/// segment.
class KQ_API ATxAttributeSet : public DMeIDed, public KQxListEntry
{
public:
    /// Only the first two can be set and cleared; the others are kept as they were loaded.
    enum StateFlagsEnum : uint32_t
    {
        kCopyWithOwner = 1, ///< The set takes part in the copies of marked sets.
        kIsCopy = 2,        ///< The set was made by `ATxAttribMgr::AddAttributeSets`.
        kHostFlag4 = 4,
        kHostFlag8 = 8,
        kHostFlag16 = 16,
        kHostFlag32 = 32,
        kHostFlag64 = 64,
        kHostFlag128 = 128,
        kHostFlag512 = 512
    };

    ATxAttributeSet() = default;
    explicit ATxAttributeSet(const DMeStream* stream) : DMeIDed(stream) {}
    ATxAttributeSet(const ATxAttributeSet&) = delete;
    ATxAttributeSet& operator=(const ATxAttributeSet&) = delete;

    const DMeVector<ATxAttribute*>& GetAttributes() const { return m_attributes; }

    /// Appends an attribute with the integer 0. The name is not checked.
    ATxAttribute* AddAttribute(std::wstring_view name);

    /// Appends a copy; null for null.
    ATxAttribute* AddAttribute(const ATxAttribute* source);

    /// The first of exactly that name; null when there is none.
    ATxAttribute* FindAttribute(std::wstring_view name) const;

    /// Takes the attribute off the list without deleting it. Answers `S_OK` even when it was not there.
    HRESULT RemoveItem(const ATxAttribute* attribute);

    /// Deletes the attributes.
    HRESULT EraseAllAttributes();

    /// Takes the source's name, flags and auxiliary data, and appends copies of its attributes to those already here.
    /// @return this set.
    ATxAttributeSet* DeepCopy(const ATxAttributeSet* source);

    /// Appends the matching attributes, each with this set and without a proxy.
    HRESULT QueryAttributes(const ATxPattern& pattern, ATxMatches& matches);

    /// Valid while the set lives, and reads its current name. The first call gives the set a text of its own, which
    /// it keeps; DisplayNameView does not.
    const std::wstring& GetDisplayName() const { return m_displayName.Text(); }
    /// The name, as GetDisplayName gives it, without handing one out. Valid until the name is set again or the set
    /// goes.
    std::wstring_view DisplayNameView() const { return m_displayName.Current(); }
    void SetDisplayName(const std::wstring& name) { m_displayName.Set(SharedName(name)); }

    /// Whether any of the bits is set.
    bool GetStateFlag(StateFlagsEnum flag) const { return (m_stateFlags & flag) != 0; }

    /// @return whether any of the bits is set afterwards.
    bool SetStateFlag(StateFlagsEnum flag);

    /// @return false for a single host flag that is set. A mask of several flags is not cleared, yet answers true.
    bool ResetStateFlag(StateFlagsEnum flag);

    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    void FixPtrsMigrate(DMeMetaContext& context) { FixPtrs(context); }
    HNxResult Clone(ATxAttributeSet* destination, DMeCloneCommander* commander) const;

private:
    friend class ATxProxy;

    explicit ATxAttributeSet(SharedName displayName) : m_displayName(std::move(displayName)) {}

    StableName m_displayName;
    uint32_t m_stateFlags = 0;
    DMeVector<ATxAttribute*> m_attributes;
};

KQ_API const DMeMetaType& _InitMeta(const ATxAttributeSet*);
