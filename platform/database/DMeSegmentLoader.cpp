/*
 * Turns the stored bytes of segments back into objects, in phases that each finish for every
 * queued segment before the next begins. Read makes and fills the objects and may queue more
 * segments, FixPointers replaces stored indices by addresses, Restore lets the objects react, and
 * Migrate passes the contexts gathered on the way to their migrators. A SegmentLoad carries what
 * one segment needs from phase to phase. An exception in any phase leaves through Load, where
 * Discard undoes the work.
 */
#include "platform/database/DMeSegmentLoader.h"

#include "platform/database/DMeArena.h"
#include "platform/database/DMeDatabase.h"
#include "platform/database/DMePersistence.h"
#include "platform/database/DMeSegmentType.h"
#include "platform/util/HNxException.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>

namespace
{

DMeStream OpenStream(const HeldBytes& data, DMeSegment& segment)
{
    return data.outside ? DMeStream(*data.outside, &segment) : DMeStream(data.inMemory, &segment);
}

std::span<const DMeSegmentType::MigrationStep> StepsOf(const DMeSegment& segment)
{
    if (const DMeSegmentType* type = segment.Type())
        return type->MigrationSteps();
    return {};
}

} // namespace

// The stream is opened on the member, because the parameter of the same name has been moved from
// by then. This relies on data being declared before stream.
DMeSegmentLoader::SegmentLoad::SegmentLoad(DMeSegment& segment, HeldBytes data)
    : segment(segment), data(std::move(data)), stream(OpenStream(this->data, segment))
{
    std::ranges::copy(segment.Objects(), std::inserter(earlierObjects, earlierObjects.end()));
}

void DMeSegmentLoader::Load(DMeDatabase& database, const std::vector<DMeSegment*>& segments)
{
    // A restore step may delete objects that still wait for theirs; those must stay recognisable as deleted.
    const DMeArena::ReusePause pause;
    DMeSegmentLoader loader(database);
    const ScopedValue current(database.m_loader, &loader);
    // Declared after the loader, so that on an exception it runs while the loader and its loads
    // still exist.
    ScopeExit discard([&] { loader.Discard(); });
    for (DMeSegment* segment : segments)
        loader.Enqueue(*segment);
    loader.Run();
    discard.Dismiss();
}

DMeSegmentLoader* DMeSegmentLoader::Of(const DMeDatabase* database)
{
    return database ? database->m_loader : nullptr;
}

void DMeSegmentLoader::Enqueue(DMeSegment& segment)
{
    // Taking the bytes out makes IsLoaded true at once, so a segment that several others refer to
    // is queued only once.
    if (!segment.IsLoaded())
        m_loads.emplace_back(segment, *std::exchange(segment.m_unloadedData, std::nullopt));
}

void DMeSegmentLoader::Run()
{
    // Reading one segment may enqueue others.
    for (size_t i = 0; i < m_loads.size(); ++i)
        Read(m_loads[i]);
    for (SegmentLoad& load : m_loads)
        FixPointers(load);
    for (SegmentLoad& load : m_loads)
        Restore(load);
    // Covers all segments of the database, not just the loaded ones, since MigrationContext can
    // make a context for a segment that was loaded earlier.
    for (DMeSegment* segment : m_database.Segments())
        Migrate(*segment);

    // A segment whose type nobody has defined keeps its version, for a host that can migrate it.
    for (SegmentLoad& load : m_loads)
    {
        if (const DMeSegmentType* type = load.segment.Type())
            load.segment.m_typeVersion = type->Version();
    }
}

void DMeSegmentLoader::Read(SegmentLoad& load)
{
    DMeStream& stream = load.stream;
    stream.Read(load.segment.m_typeVersion);
    // Content from a newer version is refused: a type at version 3 does not read a segment stored
    // at 4.
    if (load.segment.Type() && load.segment.m_typeVersion > load.segment.Type()->Version())
        stream.ThrowError();

    ReadObjects(load);
    // The inner read takes the root's number and the outer one its reference, which stays a stored
    // index until FixPointers.
    for (uint32_t count = stream.ReadCount(); count > 0; --count)
        stream.Read(load.segment.m_roots[stream.Read<uint32_t>()]);
    ReadOutsiders(load);
    if (stream.Remaining() != 0)
        stream.ThrowError();
}

void DMeSegmentLoader::ReadObjects(SegmentLoad& load)
{
    DMeStream& stream = load.stream;
    stream.Read(load.segment.m_lastStoredId);
    const uint32_t count = stream.ReadCount();
    // Each object takes at least its id, so a damaged count reserves no more than the stream could hold.
    const size_t most = std::min<size_t>(count, stream.Remaining() / sizeof(uint32_t));
    load.addresses.reserve(1 + most);
    load.addresses.push_back(nullptr);
    load.metas.reserve(most);
    for (uint32_t i = 0; i < count; ++i)
    {
        const auto id = stream.Read<uint32_t>();
        const DMeMetaType& meta = stream.ReadMeta();
        // An id above the last one given would be given again: with a last id of 7, StoredIdOf
        // hands out 8 next, so a stored 8 is rejected.
        if (id > load.segment.m_lastStoredId || !meta.CloneEnabled())
            stream.ThrowError();
        auto* object = static_cast<DMeVMeta*>(meta.ConstructInPlace(&load.segment));
        DMeSegment::StoredId(*object) = id;
        load.addresses.push_back(object);
        load.metas.push_back(&meta);
    }
    // The stream holds the ids and types of all objects first and their contents afterwards, in
    // the same order.
    for (size_t i = 0; i < load.metas.size(); ++i)
        load.metas[i]->_Load(load.Object(i), stream);
}

void DMeSegmentLoader::ReadOutsiders(SegmentLoad& load)
{
    for (uint32_t count = load.stream.ReadCount(); count > 0; --count)
    {
        const auto id = load.stream.Read<uint32_t>();
        // No segment name follows an id of 0; trying to read one would shift everything after it.
        DMeSegment* home = id == 0 ? nullptr : m_database.FindSegment(load.stream.Read<std::wstring>());
        load.outsiders.push_back({home, id});
        // This appends to m_loads while load still refers to an element of it, which a deque
        // permits and a vector would not.
        if (home)
            Enqueue(*home);
    }
}

void DMeSegmentLoader::FixPointers(SegmentLoad& load)
{
    // Outsiders follow the segment's own objects. With three of those, index 0 is null, 1 to 3 are
    // the objects and 4 is the first outsider, which a reference holds as 9 until the fix-up.
    load.addresses.reserve(load.addresses.size() + load.outsiders.size());
    for (const Outsider& outsider : load.outsiders)
        load.addresses.push_back(Find(outsider));

    const DMeMetaContext context(*_GetMeta<DMeVMeta>(), &load.stream.StoredTypes(), &load.addresses);
    for (size_t i = 0; i < load.metas.size(); ++i)
        load.metas[i]->_vFixPtrs(load.Object(i), context);
    FixUp(context, load.segment.m_roots);
}

DMeVMeta* DMeSegmentLoader::Find(const Outsider& outsider)
{
    if (!outsider.segment)
        return nullptr;
    // The index of a segment is built on first use, which is after all reading, so it includes
    // every object just loaded. Objects without an id share key 0, which is never looked up
    // because such outsiders have no segment.
    const auto [index, isNew] = m_objectsById.try_emplace(outsider.segment);
    if (isNew)
    {
        for (DMeVMeta* object : outsider.segment->Objects())
            index->second.emplace(DMeSegment::StoredId(*object), object);
    }
    const auto found = index->second.find(outsider.id);
    return found == index->second.end() ? nullptr : found->second;
}

void DMeSegmentLoader::Restore(SegmentLoad& load)
{
    const DMeMetaContext context(*_GetMeta<DMeVMeta>(), &load.stream.StoredTypes(), &load.addresses);
    for (size_t i = 0; i < load.metas.size(); ++i)
    {
        DMeVMeta* object = load.Object(i);
        // While the count of deaths has not moved since the load began, no object can have been
        // deleted, and the lookup in IsAlive is spared.
        const bool isAlive = DMeDeleter::Deaths() == m_deathsBefore || DMe::IsAlive(object);
        if (isAlive && load.metas[i]->_vPostRestore(object, context).IsError())
            load.stream.ThrowError();
    }

    const auto steps = StepsOf(load.segment);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        // A step without a class has no object to ask for its context, so it is made here. Content
        // at version 2 gets those numbered 2 and above, but not 1.
        if (!steps[i].meta && load.segment.m_typeVersion <= steps[i].number)
            ContextOf({&load.segment, i});
    }
}

void DMeSegmentLoader::Migrate(DMeSegment& segment)
{
    const auto steps = StepsOf(segment);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        // Only looks, and does not create: a step whose context nobody has asked for is not run.
        const auto found = m_contexts.find({&segment, i});
        if (found != m_contexts.end() && found->second)
            DMeSegmentMigrator::Find(steps[i].migratorName)->Migrate(*found->second);
    }
}

DMeSegmentMigrationContext* DMeSegmentLoader::MigrationContext(DMeSegment& segment, const DMeMetaType& meta,
                                                               uint32_t step)
{
    const auto steps = StepsOf(segment);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        if (steps[i].meta == meta.CurrentInst() && steps[i].number == step)
            return ContextOf({&segment, i});
    }
    return nullptr;
}

DMeSegmentMigrationContext* DMeSegmentLoader::ContextOf(const StepKey& step)
{
    const auto [entry, isNew] = m_contexts.try_emplace(step);
    DMeOwned<DMeSegmentMigrationContext>& context = entry->second;
    // The entry exists before the migrator is asked, so a null result is remembered too and the
    // step is not tried again.
    if (!isNew)
        return context.get();

    if (DMeSegmentMigrator* migrator = DMeSegmentMigrator::Find(StepsOf(*step.first)[step.second].migratorName))
        context.reset(migrator->AllocateContext(step.first));
    if (context)
        context->StartSegmentMigration();
    return context.get();
}

void DMeSegmentLoader::Discard()
{
    m_contexts.clear();
    for (SegmentLoad& load : m_loads)
        load.segment.m_roots.clear();
    for (SegmentLoad& load : m_loads)
    {
        // Counts by metas, because addresses may also hold outsiders, which belong to other
        // segments.
        for (size_t i = 0; i < load.metas.size(); ++i)
            DMe::Delete(load.Object(i));

        // What the restore steps have made would be saved as if the host had added it.
        for (const DMeVMeta* object : load.segment.Objects())
        {
            if (DMe::IsAlive(object) && !object->IsTransient() && !load.earlierObjects.contains(object))
                DMe::Delete(object);
        }
        // Giving the bytes back makes IsLoaded false again, so that a later load can start over.
        load.segment.m_unloadedData = std::move(load.data);
    }
}
