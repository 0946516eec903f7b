#pragma once

#include "platform/database/DMeIDed.h"

#include <map>
#include <unordered_map>

/// Copies a set of objects, and what they own or refer to, into other segments. All objects run Clone, and then all
/// run PostClone, both in the order in which they were met. What a PostClone asks for is cloned in a further round.
class KQ_API DMeCloneCommander
{
public:
    /// The lock that a database shared between threads would put on the sources and on the clones. Ours takes none.
    enum class ECloneAddLock
    {
        kNone = 0,
        kDocument = 3,
        kLibrary = 4
    };

    void Add(const DMeVMeta* object);

    /// Declares that the destination already is the clone of the source.
    void Map(const DMeVMeta* source, DMeVMeta* destination);

    /// Sends the clones of one segment's objects to another. A null source stands for every segment not mapped
    /// otherwise.
    void MapSegment(const DMeSegment* source, DMeSegment* destination);

    /// Clones what was added; an object of a segment that is not mapped is cloned beside itself. When a Clone fails or
    /// throws, every clone of its round is deleted.
    HNxResult CloneObjects(ECloneAddLock sources = ECloneAddLock::kNone, ECloneAddLock clones = ECloneAddLock::kNone);

    /// Null when the object has no clone: one of a transient class never has, and a PostClone may have deleted it.
    template <std::derived_from<DMeVMeta> T>
    T* CloneOf(const T* source) const
    {
        return dynamic_cast<T*>(FindClone(source));
    }

    /// For a Clone member: what a reference becomes. Its target is cloned too when it lies in a mapped segment, and is
    /// shared otherwise.
    template <class T>
    DMeRef<T> CloneRef(const DMeRef<T>& ref)
    {
        return dynamic_cast<T*>(CloneReferenced(ref.GetTarget()));
    }

    /// For a Clone member: what a pointer to an owned object becomes. The object is always cloned, once; the clone is
    /// still blank until its own Clone has run.
    template <std::derived_from<DMeVMeta> T>
    T* ClonePtr(const T* owned)
    {
        return dynamic_cast<T*>(CloneOwned(owned));
    }

    /// Null unless a meta type is cloning an object.
    const DMeMetaContext* GetMetaContext() const { return m_metaContext; }

private:
    friend class DMeMetaType;

    struct Job
    {
        const DMeVMeta* source;
        DMeVMeta* clone;
    };

    DMeVMeta* FindClone(const DMeVMeta* source) const;
    DMeVMeta* CloneReferenced(DMeVMeta* target);
    DMeVMeta* CloneOwned(const DMeVMeta* owned);
    DMeVMeta* CloneInto(const DMeVMeta* source, DMeSegment* fallback);
    DMeSegment* DestinationFor(const DMeVMeta& source) const;
    HNxResult RunClones();
    HNxResult RunPostClones();
    void DiscardClones();

    std::vector<const DMeVMeta*> m_added;
    std::vector<Job> m_jobs;
    std::unordered_map<const DMeVMeta*, DMeVMeta*> m_clones;
    std::map<const DMeSegment*, DMeSegment*> m_destinations;
    DMeSegment* m_currentDestination = nullptr;
    const DMeMetaContext* m_metaContext = nullptr;
};
