/*
 * Stores the hatch patterns of a document as two lists, the patterns and those offered, and reads
 * them back in that order. Cloning always ends in an exception.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/DMeMeta/RefusedClone.h"
#include "kq/stylekinds/KQxHatchPatternManager.h"

const DMeMetaType& _InitMeta(const KQxHatchPatternManager*)
{
    constexpr HNxGUID kClassGuid("DCF55898-4242-07FC-A55E-6D83AB83DBDA");
    return kKQxLibrary.Persistent<KQxHatchPatternManager, DMeIDed, KQxHatchPattern>(L"KQxHatchPatternManager",
                                                                                    kClassGuid, 0);
}

const DMeMetaType* KQxHatchPatternManager::GetMeta() const
{
    return _GetMeta(this);
}

void KQxHatchPatternManager::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    WriteVector(stream, m_patterns);
    WriteVector(stream, m_offered);
}

void KQxHatchPatternManager::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    ReadVector(stream, m_patterns);
    ReadVector(stream, m_offered);
    // Needs both lists, so it comes after the last of them is read.
    AdoptLists();
}

// Reads nothing beyond the base, so the lists keep the state they had, but they are still adopted
// as after a normal load.
void KQxHatchPatternManager::LoadMigrate(DMeStream& stream)
{
    LoadBase(stream, *this);
    AdoptLists();
}

HNxResult KQxHatchPatternManager::Clone(KQxHatchPatternManager* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    RefuseClone("DMeMeta\\metaKQxHatchPatternManager", /*line=*/70);
}
