/*
 * Keeps the registry of meta types and runs each persistence step on one class's part of an
 * object. A step wrapper builds a context for this meta type and then calls the virtual step,
 * which reaches its base part through that context. Saving, loading and cloning hand the context
 * over in the stream or the commander; fixing and restoring pass it as an argument.
 */
#include "platform/database/DMeMetaType.h"

#include "platform/database/DMeCloneCommander.h"
#include "platform/database/DMeMetaContext.h"
#include "platform/database/DMeStream.h"
#include "platform/util/InstanceRegistry.h"
#include "platform/util/ScopeGuards.h"

// Base() reads m_description, so that member must stay declared before the two flags. A class
// without pointers of its own still gets m_fixesPointers from a base that has them; otherwise
// _vFixPtrs would stop here and never reach the base part.
DMeMetaType::DMeMetaType(Description description, OwnSteps steps)
    : m_description(std::move(description)),
      m_current(this),
      m_fixesPointers(steps.fixesPointers || (Base() && Base()->m_fixesPointers)),
      m_restores(steps.restores || (Base() && Base()->m_restores))
{}

DMeMetaType::DMeMetaType(const DMeMetaType& current, uint16_t storedVersion)
    : m_description(current.m_description),
      m_current(current.m_current),
      m_fixesPointers(current.m_fixesPointers),
      m_restores(current.m_restores)
{
    // Only the version and the flag differ from the source. m_current is copied, not set to this,
    // so CurrentInst() still leads to the registered type.
    m_description.version = storedVersion;
    m_description.flags |= kMigrationInstance;
}

DMeMetaType::~DMeMetaType()
{
    if (!IsMigrationInstance())
        InstanceRegistry<DMeMetaType>::Remove(this);
}

void DMeMetaType::Register()
{
    InstanceRegistry<DMeMetaType>::Add(this);
}

const DMeMetaType* DMeMetaType::Find(const HNxGUID& classGuid)
{
    // Transient classes share the null GUID, so it cannot tell one class from another.
    return classGuid.IsNull() ? nullptr : InstanceRegistry<DMeMetaType>::Find(classGuid, &DMeMetaType::ClassGuid);
}

std::vector<const DMeMetaType*> DMeMetaType::OfLibrary(const HNxGUID& libraryGuid)
{
    std::vector<const DMeMetaType*> metas;
    for (const DMeMetaType* meta : InstanceRegistry<DMeMetaType>::All())
    {
        if (meta->LibraryGuid() == libraryGuid)
            metas.push_back(meta);
    }
    return metas;
}

bool DMeMetaType::IsMetaBaseOf(const DMeMetaType* other) const
{
    // Comparing CurrentInst() lets a migration instance match its registered class. The walk
    // starts at the other type itself, and a null one gives false.
    while (other && other->CurrentInst() != CurrentInst())
        other = other->Base();
    return other != nullptr;
}

void DMeMetaType::_Save(const void* object, DMeStream& stream) const
{
    // Without addresses, ObjectAt gives null during a save or a load; stored indexes are resolved
    // later, in FixPtrs.
    const DMeMetaContext context(*this, &stream.StoredTypes(), nullptr);
    const ScopedValue current(stream.m_metaContext, &context);
    Save(object, stream);
}

void DMeMetaType::_Load(void* object, DMeStream& stream) const
{
    const DMeMetaContext context(*this, &stream.StoredTypes(), nullptr);
    const ScopedValue current(stream.m_metaContext, &context);
    Load(object, stream);
}

void DMeMetaType::FixPartPointers(void* object, const DMeMetaContext& outer) const
{
    // Keeps the stream's stored types and addresses but changes the meta type, so that GetBaseMT()
    // gives the base of this part and not of the outer one.
    DMeMetaContext context = outer.For(*this);
    FixPtrs(object, context);
}

HNxResult DMeMetaType::RestorePart(void* object, const DMeMetaContext& outer) const
{
    DMeMetaContext context = outer.For(*this);
    return PostRestore(object, context);
}

HNxResult DMeMetaType::_Clone(const void* source, void* destination, DMeCloneCommander& commander) const
{
    // With no stored types, the base and embedded parts are cloned under their registered meta
    // types.
    const DMeMetaContext context(*this, nullptr, nullptr);
    const ScopedValue current(commander.m_metaContext, &context);
    return Clone(source, destination, commander);
}

HNxResult DMeMetaType::_PostClone(void* clone, const void* source, DMeCloneCommander& commander) const
{
    const DMeMetaContext context(*this, nullptr, nullptr);
    const ScopedValue current(commander.m_metaContext, &context);
    return PostClone(clone, source, commander);
}
