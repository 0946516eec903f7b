#include "platform/database/DMeSegmentSaver.h"

#include "platform/database/DMeMetaType.h"
#include "platform/database/DMeSegmentType.h"

HeldBytes DMeSegmentSaver::Save(DMeSegment& segment, const DMeStoredTypes& storedTypes,
                                const std::wstring& scratchFolder)
{
    DMeSegmentSaver saver(segment, storedTypes);
    if (!scratchFolder.empty())
        saver.m_stream.SpillInto(scratchFolder);
    saver.m_stream.Write(segment.m_typeVersion);
    saver.WriteObjects();
    saver.WriteRoots();
    saver.WriteOutsiders();
    return saver.m_stream.TakeContents();
}

DMeSegmentSaver::DMeSegmentSaver(DMeSegment& segment, const DMeStoredTypes& storedTypes)
    : m_segment(segment), m_stream(&segment, storedTypes)
{
    const DMeSegmentType::Collector collector = segment.Type() ? segment.Type()->GetCollector() : nullptr;
    for (DMeVMeta* object : collector ? collector(segment) : segment.Objects())
    {
        // An object that is listed again has an earlier index.
        if (object->GetSegment() != &segment || object->IsTransient() || m_stream.IndexOf(object) <= m_objectCount)
            continue;
        ++m_objectCount;
        m_segment.StoredIdOf(*object);
    }
}

void DMeSegmentSaver::WriteObjects()
{
    m_stream.Write(m_segment.m_lastStoredId);
    m_stream.WriteCount(m_objectCount);
    for (size_t i = 0; i < m_objectCount; ++i)
    {
        const DMeVMeta* object = StoredObject(i);
        if (!object->GetMeta()->CloneEnabled())
            m_stream.ThrowError();
        m_stream.Write(m_segment.StoredIdOf(*object));
        m_stream.WriteMeta(*object->GetMeta());
    }
    // Saving numbers further objects, which may move the numbering's list.
    for (size_t i = 0; i < m_objectCount; ++i)
    {
        const DMeVMeta* object = StoredObject(i);
        m_stream.StoredTypes().Of(object->GetMeta())->_Save(object, m_stream);
    }
}

void DMeSegmentSaver::WriteRoots()
{
    m_stream.WriteCount(m_segment.m_roots.size());
    for (const auto& [index, root] : m_segment.m_roots)
        m_stream.Write(index, root);
}

void DMeSegmentSaver::WriteOutsiders()
{
    const auto outsiders = std::span(m_stream.IndexedObjects()).subspan(m_objectCount);
    m_stream.WriteCount(outsiders.size());
    for (const DMeVMeta* object : outsiders)
    {
        // The id 0 stands for an object that this database does not store.
        DMeSegment* home = DMe::SegmentOf(object);
        if (home && home->Database() == m_segment.Database() && DMe::IsAlive(object) && !object->IsTransient())
            m_stream.Write(home->StoredIdOf(*object), home->Name());
        else
            m_stream.Write(uint32_t{0});
    }
}
