/*
 * Stores a map from styles to use counts and carries it through pointer correction, migration and
 * cloning. On migration the object also registers itself with the layer fix, if there is a context
 * for it.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/stylekinds/KQxFixLayerInObjectStyleAttributeMigratorContext.h"
#include "kq/styles/FWxStyle.h"
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"

const DMeMetaType& _InitMeta(const KQxOutgoingStyleReferencesFromSeg*)
{
    constexpr HNxGUID kClassGuid("388F6C64-4F43-B44B-A380-DF9919A6ECEC");
    return kKQxLibrary.Persistent<KQxOutgoingStyleReferencesFromSeg, DMeIDed>(L"KQxOutgoingStyleReferencesFromSeg",
                                                                              kClassGuid, 1);
}

const DMeMetaType* KQxOutgoingStyleReferencesFromSeg::GetMeta() const
{
    return _GetMeta(this);
}

void KQxOutgoingStyleReferencesFromSeg::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    WriteMap(stream, m_uses);
}

void KQxOutgoingStyleReferencesFromSeg::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    // Reading goes through a local map, and insert keeps what m_uses already has. If a style is
    // there with count 3 and the stream says 5, the 3 stays.
    UseMap stored;
    ReadMap(stream, stored);
    m_uses.insert(stored.begin(), stored.end());
}

void KQxOutgoingStyleReferencesFromSeg::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUp(context, m_uses);
}

HNxResult KQxOutgoingStyleReferencesFromSeg::PostRestoreMigrate(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    if (auto* layerFix = KQxFixLayerInObjectStyleAttributeMigratorContext::Of(this))
        layerFix->Add_KQxOutgoingStyleReferencesFromSeg(this);
    return {};
}

HNxResult KQxOutgoingStyleReferencesFromSeg::Clone(KQxOutgoingStyleReferencesFromSeg* destination,
                                                   DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    UseMap clones;
    for (const auto& [style, count] : m_uses)
    {
        // A style without a clone is left out together with its count. Should two styles lead to
        // the same clone, the first count stays and the two are not added up.
        if (const DMeRef<FWxStyle> clone = commander->CloneRef(style); clone.IsSet())
            clones.try_emplace(clone, count);
    }
    destination->m_uses = std::move(clones);
    return {};
}
