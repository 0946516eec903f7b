#pragma once

#include "kq/styles/KQxStyleTypes.h"
#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeIDed.h"

/// How often the objects of one segment use each style of another, so that those uses can be given back all at once.
class KQ_API KQxOutgoingStyleReferencesFromSeg : public DMeIDed
{
public:
    using UseMap = DMeMap<DMeRef<FWxStyle>, int32_t>;

    KQxOutgoingStyleReferencesFromSeg() = default;
    explicit KQxOutgoingStyleReferencesFromSeg(const DMeStream* stream) : DMeIDed(stream) {}

    const DMeMetaType* GetMeta() const override;

    /// These change the record only.
    /// @return the recorded uses that are left; -1 when there was none to remove.
    /// @{
    int32_t AddUses(const DMeRef<FWxStyle>& style, int32_t count);
    int32_t RemoveUse(const DMeRef<FWxStyle>& style);
    /// @}
    void ForgetStyle(const DMeRef<FWxStyle>& style) { m_uses.erase(style); }

    /// These also take the recorded uses off the styles' counts.
    /// @{
    void ClearStyle(const DMeRef<FWxStyle>& style);
    void ClearAll();
    /// @}

    UseMap& GetMapRef() { return m_uses; }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream) { Load(stream); }
    void FixPtrs(DMeMetaContext& context);
    void FixPtrsMigrate(DMeMetaContext& context) { FixPtrs(context); }
    HNxResult PostRestoreMigrate(DMeMetaContext& context);
    HNxResult Clone(KQxOutgoingStyleReferencesFromSeg* destination, DMeCloneCommander* commander) const;

private:
    UseMap m_uses;
};

KQ_API const DMeMetaType& _InitMeta(const KQxOutgoingStyleReferencesFromSeg*);
