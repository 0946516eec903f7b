#pragma once

#include "platform/database/DMeSegment.h"
#include "platform/database/DMeStream.h"

/// Writes the stream of one segment. Internal to the database.
///
/// The stream holds the version of the segment's type and the last stored id given; the id and class of every object;
/// the objects' fields; the roots; and the segment and id of every other object that those refer to.
class DMeSegmentSaver
{
public:
    /// Raises the stream error for an object that could not be loaded again.
    /// @param scratchFolder when not empty, where a large stream may be kept outside memory.
    static HeldBytes Save(DMeSegment& segment, const DMeStoredTypes& storedTypes, const std::wstring& scratchFolder);

private:
    DMeSegmentSaver(DMeSegment& segment, const DMeStoredTypes& storedTypes);

    void WriteObjects();
    void WriteRoots();
    void WriteOutsiders();

    /// The objects that the segment stores come first in the stream's numbering.
    const DMeVMeta* StoredObject(size_t index) const { return m_stream.IndexedObjects()[index]; }

    DMeSegment& m_segment;
    DMeStream m_stream;
    size_t m_objectCount = 0;
};
