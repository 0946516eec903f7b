#pragma once

#include "platform/database/DMeAuxData.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/HNxResult.h"

#include <vector>

class DMeCloneCommander;
class DMeMetaContext;
class DMeSegment;
class DMeStream;

/// What the database knows of a class, and how it makes, stores, restores and clones the objects of it.
///
/// Objects are passed without their type: as the address of the DMeVMeta part, or of the value for an embedded value
/// type. DMeErase gives that address. Only DMeMeta<T> and the templates of DMePersistence.h need to care.
class KQ_API DMeMetaType
{
public:
    enum Flags : uint32_t
    {
        kValueType = 0,
        kPolymorphic = 0x8,
        kHasIdentity = 0x10,
        kMigrationInstance = 0x40,
        kStored = 0xF00,
        kAbstract = 0x8000
    };

    struct Description
    {
        std::wstring name;
        uint32_t size = 0;
        HNxGUID libraryGuid;
        HNxGUID classGuid; ///< All zero for a transient class.
        uint16_t version = 0;
        uint32_t flags = kValueType;
        const DMeMetaType* base = nullptr;
        std::vector<const DMeMetaType*> embedded;
    };

    DMeMetaType(const DMeMetaType&) = delete;
    DMeMetaType& operator=(const DMeMetaType&) = delete;
    virtual ~DMeMetaType();

    /// Null when no class has registered under the GUID.
    static const DMeMetaType* Find(const HNxGUID& classGuid);

    /// The registered meta types of one library, in the order of their registration.
    static std::vector<const DMeMetaType*> OfLibrary(const HNxGUID& libraryGuid);

    const std::wstring& Name() const { return m_description.name; }
    uint32_t Size() const { return m_description.size; }
    const HNxGUID& LibraryGuid() const { return m_description.libraryGuid; }
    const HNxGUID& ClassGuid() const { return m_description.classGuid; }
    uint32_t GetFlags() const { return m_description.flags; }
    const DMeMetaType* Base() const { return m_description.base; }
    const std::vector<const DMeMetaType*>& EmbeddedMetas() const { return m_description.embedded; }

    /// The class's current version, or for a migration instance the stored version that it reads.
    uint16_t Version() const { return m_description.version; }

    bool IsStored() const { return GetFlags() & kStored; }
    bool IsMigrationInstance() const { return GetFlags() & kMigrationInstance; }

    /// Whether objects of exactly this class can be made by a load or a clone.
    bool CloneEnabled() const { return IsStored() && !(GetFlags() & kAbstract); }

    /// Whether the other class is this one or derives from it.
    bool IsMetaBaseOf(const DMeMetaType* other) const;

    /// The registered meta type of the class; this one unless it is a migration instance.
    const DMeMetaType* CurrentInst() const { return m_current; }

    /// A meta type that reads an older stored version through the class's ...Migrate members.
    virtual std::unique_ptr<DMeMetaType> MigrateInst(uint16_t storedVersion) const = 0;

    /// A blank object in the segment; null for an abstract or a transient class.
    virtual void* Construct(DMeSegment* segment) const = 0;

    /// Blank objects in one block, which the segment keeps until it closes; null also for a count of 0.
    virtual void* Construct(DMeSegment& segment, uint32_t count) const = 0;

    /// Like Construct, but in that very segment whatever the class prefers. A load needs this, because other segments
    /// know a stored object by the segment that it was stored in.
    virtual void* ConstructInPlace(DMeSegment* segment) const { return Construct(segment); }

    virtual DMeAuxData* GetObAuxData(const void* object) const = 0;
    virtual void SetObAuxData(void* object, DMeAuxDataPtr data) const = 0;

    /// Each of these runs one step on this class's part of the object, under a meta context for that part.
    /// @{
    void _Save(const void* object, DMeStream& stream) const;
    void _Load(void* object, DMeStream& stream) const;
    void _vFixPtrs(void* object, const DMeMetaContext& outer) const
    {
        if (m_fixesPointers)
            FixPartPointers(object, outer);
    }
    HNxResult _vPostRestore(void* object, const DMeMetaContext& outer) const
    {
        return m_restores ? RestorePart(object, outer) : HNxResult();
    }
    HNxResult _Clone(const void* source, void* destination, DMeCloneCommander& commander) const;
    HNxResult _PostClone(void* clone, const void* source, DMeCloneCommander& commander) const;
    /// @}

protected:
    /// Which steps that follow a load a class has work of its own in, in some stored version.
    struct OwnSteps
    {
        bool fixesPointers;
        bool restores;
    };

    explicit DMeMetaType(Description description, OwnSteps steps = {.fixesPointers = true, .restores = true});

    /// The meta type of an older version of a registered class.
    DMeMetaType(const DMeMetaType& current, uint16_t storedVersion);

    void Register();

    virtual void Save(const void* object, DMeStream& stream) const = 0;
    virtual void Load(void* object, DMeStream& stream) const = 0;
    virtual void FixPtrs(void* object, DMeMetaContext& context) const = 0;
    virtual HNxResult PostRestore(void* object, DMeMetaContext& context) const = 0;
    virtual HNxResult Clone(const void* source, void* destination, DMeCloneCommander& commander) const = 0;
    virtual HNxResult PostClone(void* clone, const void* source, DMeCloneCommander& commander) const = 0;

private:
    void FixPartPointers(void* object, const DMeMetaContext& outer) const;
    HNxResult RestorePart(void* object, const DMeMetaContext& outer) const;

    Description m_description;
    const DMeMetaType* m_current;
    /// Whether the step has work in this class's part or its bases', in some stored version. Most classes have none
    /// in either, and neither do the database's own bases, so that most objects skip both steps.
    /// @{
    bool m_fixesPointers;
    bool m_restores;
    /// @}
};

/// The registered meta type of T. The argument only selects the class. A class's definition is looked up once, since
/// its arguments are not always constants.
template <class T>
const DMeMetaType* _GetMeta(const T* = nullptr)
{
    static const DMeMetaType* const meta = &_InitMeta(static_cast<const T*>(nullptr));
    return meta;
}
