/*
 * Registers the style managers and stores the local one: named collections, outgoing references, a
 * view and a scene. Load expects the current layout, while LoadMigrate follows the older ones and
 * fills in defaults for what they lack. FixPtrs then corrects the pointers, and PostRestoreMigrate
 * settles an early collection name before the ordinary PostRestore. After Clone, PostClone
 * finishes the embedded view and scene.
 */
#include "kq/DMeMeta/EarlyStyleForms.h"
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"
#include "platform/database/DMeValueData.h"

namespace
{

constexpr uint16_t kFirstVersionWithDirection = 1;
constexpr uint16_t kFirstVersionWithUp = 2;
constexpr uint16_t kFirstVersionWithNames = 3;
constexpr uint16_t kFirstVersionWithOutgoingRefs = 5;
constexpr uint16_t kFirstVersionWithCube = 6;
constexpr uint16_t kFirstVersionWithView = 7;
constexpr uint16_t kFirstVersionWithViewOnly = 8;
constexpr uint16_t kFirstVersionWithScene = 9;
constexpr uint16_t kCurrentVersion = 11;

/// The view settings that a manager stored as fields of its own.
class LooseViewSettings
{
public:
    // Version 0 holds neither vector and version 1 only the direction. A vector that is not read
    // keeps the default given to its field.
    void LoadFloatingCamera(DMeStream& stream)
    {
        if (stream.StoredVersion() >= kFirstVersionWithDirection)
            DMeLoadData(stream, m_floatingDirection);
        if (stream.StoredVersion() >= kFirstVersionWithUp)
            DMeLoadData(stream, m_floatingUp);
    }

    void LoadCube(DMeStream& stream)
    {
        // Only versions 6 and 7 get to the reads below, because LoadMigrate uses loose settings
        // just for versions under 8.
        if (stream.StoredVersion() < kFirstVersionWithCube)
            return;
        stream.Read(m_isCompassOn, m_compassAngle);
        DMeLoadData(stream, m_cubeFront);
        DMeLoadData(stream, m_cubeUp);
    }

    void ApplyTo(KQxViewOrientation& view) const
    {
        view.SetFloatingCameraDirectionVector(m_floatingDirection);
        view.SetFloatingCameraUpVector(m_floatingUp);
        view.SetGlovikCompassOn(m_isCompassOn);
        view.SetGlovikCompassAngle(m_compassAngle);
        // A zero-length vector gives no direction, so it is not passed on and the view keeps the
        // one it has. The settings above are applied regardless.
        if (!m_cubeFront.isZeroLength())
            view.SetGlovikFrontVector(m_cubeFront);
        if (!m_cubeUp.isZeroLength())
            view.SetGlovikUpVector(m_cubeUp);
    }

private:
    KrGeVector3d m_floatingDirection{1.0, 1.0, 1.0};
    KrGeVector3d m_floatingUp{0.0, 1.0, 0.0};
    bool m_isCompassOn = false;
    float m_compassAngle = 0.0f;
    KrGeVector3d m_cubeFront;
    KrGeVector3d m_cubeUp;
};

template <class Map>
void CloneReferences(const Map& source, Map& destination, DMeCloneCommander& commander)
{
    // Keys are copied and only the references are cloned. The finished map replaces whatever the
    // destination held.
    Map clones;
    for (const auto& [key, reference] : source)
        clones.emplace(key, commander.CloneRef(reference));
    destination = std::move(clones);
}

} // namespace

const DMeMetaType& _InitMeta(const KQxStylesManager*)
{
    constexpr HNxGUID kClassGuid("9317E44D-4B00-B6CA-8652-6B80D0FDEC4A");
    return kKQxLibrary.Abstract<KQxStylesManager, DMeIDed>(L"KQxStylesManager", kClassGuid, 0);
}

const DMeMetaType* KQxStylesManager::GetMeta() const
{
    return _GetMeta(this);
}

void KQxStylesManager::FixPtrsMigrate(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUp(context, m_collections);
}

const DMeMetaType& _InitMeta(const KQxGlobalStylesManager*)
{
    return kKQxLibrary.Transient<KQxGlobalStylesManager, KQxStylesManager>(L"KQxGlobalStylesManager");
}

const DMeMetaType* KQxGlobalStylesManager::GetMeta() const
{
    return _GetMeta(this);
}

const DMeMetaType& _InitMeta(const KQxLocalStylesManager*)
{
    constexpr HNxGUID kClassGuid("6759D870-11D2-7838-6000-94B70B02ECB0");
    return kKQxLibrary.Persistent<KQxLocalStylesManager, KQxStylesManager, KQxViewOrientation, KQxSceneOptions>(
        L"KQxLocalStylesManager", kClassGuid, kCurrentVersion);
}

const DMeMetaType* KQxLocalStylesManager::GetMeta() const
{
    return _GetMeta(this);
}

void KQxLocalStylesManager::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    // The base class declares the collections, yet they are stored here, right after the base
    // part.
    WriteMap(stream, m_collections);
    WriteMap(stream, m_outgoingRefs);
    WriteEmbedded(stream, m_view);
    WriteEmbedded(stream, m_scene);
}

void KQxLocalStylesManager::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    LoadCollections(stream);
    ReadMap(stream, m_outgoingRefs);
    ReadEmbedded(stream, m_view);
    ReadEmbedded(stream, m_scene);
}

void KQxLocalStylesManager::LoadCollections(DMeStream& stream)
{
    std::map<std::string, DMeRef<FWxStylesCollection>> byName;
    if (stream.StoredVersion() >= kFirstVersionWithNames)
    {
        ReadMap(stream, byName);
    }
    else
    {
        std::map<uint32_t, DMeRef<FWxStylesCollection>> byNumber;
        ReadMap(stream, byNumber);
        // The numbers come in ascending order and try_emplace keeps the first entry. If 2 and 5
        // gave the same name, the collection of 2 would stay and that of 5 would be left out.
        for (const auto& [number, collection] : byNumber)
            byName.try_emplace(CollectionNameOfKindNumber(number), collection);
    }
    m_collections = {byName.begin(), byName.end()};
}

void KQxLocalStylesManager::LoadMigrate(DMeStream& stream)
{
    LoadBase(stream, *this);
    LoadCollections(stream);

    const uint16_t version = stream.StoredVersion();
    const bool hasLooseView = version < kFirstVersionWithViewOnly;
    LooseViewSettings looseView;
    // The loose view fields lie on both sides of the outgoing references, hence the two separate
    // reads. These steps follow the order of the stream and cannot be rearranged.
    if (hasLooseView)
        looseView.LoadFloatingCamera(stream);
    if (version >= kFirstVersionWithOutgoingRefs)
        ReadMap(stream, m_outgoingRefs);
    if (hasLooseView)
        looseView.LoadCube(stream);

    // Version 7 holds the view both ways, embedded and loose. The loose values are applied last
    // and win; below version 7 they go on top of the defaults.
    if (version >= kFirstVersionWithView)
        ReadEmbedded(stream, m_view);
    else
        m_view.SetToDefaults();
    if (hasLooseView)
        looseView.ApplyTo(m_view);

    if (version >= kFirstVersionWithScene)
        ReadEmbedded(stream, m_scene);
    else
        m_scene.SetToDefault();
    // In version 9 the flag just read with the scene is replaced by the migration setting; from
    // version 10 on the stored one is kept.
    if (version == kFirstVersionWithScene)
        m_scene.SetUseEnhancedMeshes(KQxSceneOptions::GetUseEnhancedMeshesOnMigrate());
}

void KQxLocalStylesManager::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUp(context, m_collections, m_outgoingRefs, m_view, m_scene);
}

HNxResult KQxLocalStylesManager::PostRestore(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    RestoreEmbedded(context, m_view);
    RestoreEmbedded(context, m_scene);
    return {};
}

HNxResult KQxLocalStylesManager::PostRestoreMigrate(DMeMetaContext& context)
{
    // Only version 3 is renamed here; lower versions got their collection names from kind numbers
    // while loading.
    if (context.StoredVersion() == kFirstVersionWithNames)
    {
        // Extracting takes the collection out under its early name, or gives an empty handle if
        // there is none. If the current name is already in use, that collection stays and the
        // extracted one is left out of the map.
        const auto appearances = m_collections.extract(kEarlyRenderingCollectionName);
        if (appearances && !m_collections.contains(c_RenderingCollection.Name()))
            m_collections.emplace(c_RenderingCollection.Name(), appearances.mapped());
    }
    return PostRestore(context);
}

HNxResult KQxLocalStylesManager::Clone(KQxLocalStylesManager* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    CloneReferences(m_collections, destination->m_collections, *commander);
    CloneReferences(m_outgoingRefs, destination->m_outgoingRefs, *commander);
    CloneEmbedded(commander, m_view, destination->m_view);
    CloneEmbedded(commander, m_scene, destination->m_scene);
    return {};
}

HNxResult KQxLocalStylesManager::PostClone(const KQxLocalStylesManager* source, DMeCloneCommander* commander)
{
    PostCloneBase(commander, *this, source);
    PostCloneEmbedded(commander, m_view, source->m_view);
    PostCloneEmbedded(commander, m_scene, source->m_scene);
    return {};
}
