#include "platform/database/DMeDatabase.h"

#include "platform/database/DMeArena.h"
#include "platform/database/DMeGuards.h"
#include "platform/database/DMeSegmentLoader.h"
#include "platform/database/DMeSegmentSaver.h"
#include "platform/database/DMeSegmentType.h"
#include "platform/database/DMeTemplateMgr.h"
#include "platform/os/Diagnostics.h"
#include "platform/os/HostModes.h"
#include "platform/storage/CompoundFile.h"
#include "platform/util/HNxException.h"

#include <algorithm>

namespace
{

constexpr const wchar_t* kPrimarySegmentName = L"Primary";
constexpr const wchar_t* kStorageName = L"Database";
constexpr const wchar_t* kDirectoryName = L"Directory";
constexpr uint32_t kFormatVersion = 1;

std::wstring SegmentStreamName(size_t position)
{
    return L"Segment" + std::to_wstring(position);
}

/// The database's storage, constant where the root is.
template <class Storage>
auto& DatabaseIn(Storage& root)
{
    const auto storage = root.storages.find(kStorageName);
    if (storage == root.storages.end())
        DMeBaseStream::ThrowError();
    return storage->second;
}

/// Hands the database's stream of that name to the first function where its bytes are in memory, to the second where
/// they are held outside it.
template <class Storage, class InMemory, class Held>
auto WithStream(Storage& root, const std::wstring& name, InMemory inMemory, Held held)
{
    auto& database = DatabaseIn(root);
    if (const auto source = database.heldStreams.find(name); source != database.heldStreams.end())
        return held(source->second);
    const auto stream = database.streams.find(name);
    if (stream == database.streams.end())
        DMeBaseStream::ThrowError();
    return inMemory(stream->second);
}

/// Of a constant storage, a stream in memory is copied; of another, it is taken.
template <class Storage>
HeldBytes StoredStream(Storage& root, const std::wstring& name)
{
    const auto inMemory = [](auto& bytes) { return HeldBytes{std::move(bytes), nullptr}; };
    const auto held = [](const std::shared_ptr<const ByteSource>& source) { return HeldBytes{{}, source}; };
    return WithStream(root, name, inMemory, held);
}

/// A reader of the directory that stands after the format version.
DMeBaseStream OpenDirectory(const CompoundStorage& root)
{
    DMeBaseStream directory = WithStream(
        root, kDirectoryName, [](const Bytes& bytes) { return DMeBaseStream(bytes); },
        [](const std::shared_ptr<const ByteSource>& source) { return DMeBaseStream(*source); });
    if (directory.Read<uint32_t>() != kFormatVersion)
        directory.ThrowError();
    return directory;
}

void PutStream(CompoundStorage& storage, const std::wstring& name, HeldBytes contents)
{
    if (contents.outside)
        storage.heldStreams[name] = std::move(contents.outside);
    else
        storage.streams[name] = std::move(contents.inMemory);
}

HNxVersionInfo ReadVersionInfo(DMeBaseStream& directory)
{
    return HNxVersionInfo::GetFromUniqueBuildIdentifier(directory.Read<uint32_t>());
}

std::vector<DMeSegment*> UnloadedWithNewObjects(const DMeDatabase& database)
{
    std::vector<DMeSegment*> segments = database.Segments();
    std::erase_if(segments, [](const DMeSegment* segment) {
        return segment->IsLoaded() || std::ranges::all_of(segment->Objects(), &DMeVMeta::IsTransient);
    });
    return segments;
}

std::optional<std::wstring> ObjectionToLoading()
{
    if (const std::wstring* objection = DMePreventSegmentLoad::Objection())
        return *objection;
    if (HNxUtil::IsTessaro() && !DMeTemplateMgr::Get(DMeTemplateMgr::Kind::kDocument))
        return L"A segment cannot be loaded without a template manager.";
    return std::nullopt;
}

/// Turns the exception that ends a load or a save into its result.
template <class Action>
HNxResult ResultOf(Action action)
{
    try
    {
        action();
        return {};
    }
    catch (const HNxException& exception)
    {
        return exception.Error();
    }
}

} // namespace

DMeDatabase::DMeDatabase(UFRxRep* rep, const DMeSegmentType* primaryType) : m_rep(rep)
{
    CreateSegment(kPrimarySegmentName, primaryType);
}

DMeDatabase::~DMeDatabase()
{
    m_isClosing = true;
    const DMeArena::ReusePause pause;

    // A destructor may still make objects, also in a segment that has been emptied.
    for (bool deletedAny = true; deletedAny;)
    {
        deletedAny = false;
        for (const auto& segment : m_segments)
            deletedAny |= segment->DeleteObjects();
    }
}

std::vector<DMeSegment*> DMeDatabase::Segments() const
{
    std::vector<DMeSegment*> segments;
    for (const auto& segment : m_segments)
        segments.push_back(segment.get());
    return segments;
}

DMeSegment* DMeDatabase::FindSegment(std::wstring_view name) const
{
    const auto found = std::ranges::find(m_segments, name, &DMeSegment::Name);
    return found == m_segments.end() ? nullptr : found->get();
}

DMeSegment* DMeDatabase::CreateSegment(std::wstring name, const DMeSegmentType* type, Loading loading)
{
    if (m_isClosing || FindSegment(name))
        return nullptr;
    auto segment = std::make_unique<DMeSegment>(DMeSegment::Kind::kDocument, std::move(name), this);
    if (type)
    {
        segment->m_typeName = type->Name();
        segment->m_typeVersion = type->Version();
    }
    segment->m_loadsOnDemand = loading == Loading::kOnDemand;
    return m_segments.emplace_back(std::move(segment)).get();
}

bool DMeDatabase::LoadSegment(DMeSegment& segment)
{
    if (segment.IsLoaded())
        return true;
    if (const auto objection = ObjectionToLoading())
    {
        HNx::BugAlertBox(*objection);
        return false;
    }
    return !m_isClosing && ResultOf([&] { DMeSegmentLoader::Load(*this, {&segment}); }).IsSuccess();
}

HNxResult DMeDatabase::Store(CompoundStorage& storage, const DMeStoredTypes& storedTypes,
                             const std::wstring& scratchFolder)
{
    return ResultOf([&] {
        DMeSegmentLoader::Load(*this, UnloadedWithNewObjects(*this));
        CompoundStorage streams;
        DMeStream directory;
        directory.Write(kFormatVersion, HNxVersionInfo(true).UniqueBuildIdentifier(),
                        m_created.UniqueBuildIdentifier());
        directory.WriteCount(m_segments.size());
        for (size_t i = 0; i < m_segments.size(); ++i)
        {
            DMeSegment& segment = *m_segments[i];
            directory.Write(segment.Name(), segment.m_typeName, segment.Guid(), segment.m_loadsOnDemand);
            PutStream(streams, SegmentStreamName(i),
                      segment.IsLoaded() ? DMeSegmentSaver::Save(segment, storedTypes, scratchFolder)
                                         : *segment.m_unloadedData);
        }
        streams.streams[kDirectoryName] = directory.TakeBytes();
        storage.storages[kStorageName] = std::move(streams);
    });
}

HNxResult DMeDatabase::Restore(const CompoundStorage& storage)
{
    return RestoreFrom(storage);
}

HNxResult DMeDatabase::RestoreTaking(CompoundStorage& storage)
{
    HNxResult result = RestoreFrom(storage);
    ReleaseStoredSegments(storage);
    return result;
}

void DMeDatabase::ReleaseStoredSegments(CompoundStorage& storage)
{
    if (const auto database = storage.storages.find(kStorageName); database != storage.storages.end())
    {
        const auto isSegment = [](const auto& stream) { return stream.first != kDirectoryName; };
        std::erase_if(database->second.streams, isSegment);
        std::erase_if(database->second.heldStreams, isSegment);
    }
}

template <class Storage>
HNxResult DMeDatabase::RestoreFrom(Storage& storage)
{
    return ResultOf([&] {
        ReadDirectory(storage);
        std::vector<DMeSegment*> segments = Segments();
        std::erase_if(segments, [](const DMeSegment* segment) { return segment->m_loadsOnDemand; });
        DMeSegmentLoader::Load(*this, segments);
    });
}

void DMeDatabase::ReadUnloadedFrom(const CompoundStorage& storage)
{
    const auto database = storage.storages.find(kStorageName);
    if (database == storage.storages.end())
        return;
    const auto& streams = database->second.heldStreams;
    for (size_t i = 0; i < m_segments.size(); ++i)
    {
        std::optional<HeldBytes>& stored = m_segments[i]->m_unloadedData;
        if (const auto stream = streams.find(SegmentStreamName(i));
            stored && stored->outside && stream != streams.end())
            stored->outside = stream->second;
    }
}

template <class Storage>
void DMeDatabase::ReadDirectory(Storage& storage)
{
    DMeBaseStream directory = OpenDirectory(storage);
    m_lastSaved = ReadVersionInfo(directory);
    m_created = ReadVersionInfo(directory);
    const uint32_t count = directory.ReadCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        HeldBytes stream = StoredStream(storage, SegmentStreamName(i));
        ReadDirectoryEntry(directory).m_unloadedData = std::move(stream);
    }
    if (directory.Remaining() != 0 || PrimarySegment()->IsLoaded())
        directory.ThrowError();
}

DMeSegment& DMeDatabase::ReadDirectoryEntry(DMeBaseStream& directory)
{
    const auto name = directory.Read<std::wstring>();
    const auto typeName = directory.Read<std::wstring>();
    const auto guid = directory.Read<HNxGUID>();
    const Loading loading = directory.Read<bool>() ? Loading::kOnDemand : Loading::kWithDatabase;

    DMeSegment* segment = FindSegment(name);
    if (!segment)
        segment = CreateSegment(name, nullptr, loading);
    if (const bool isListedTwice = !segment->IsLoaded(); isListedTwice)
        directory.ThrowError();
    if (segment->m_typeName.empty())
        segment->m_typeName = typeName;
    segment->SetGuid(guid);
    return *segment;
}

std::optional<HNxVersionInfo> DMeDatabase::StoredVersionInfo(const CompoundStorage& storage)
{
    try
    {
        DMeBaseStream directory = OpenDirectory(storage);
        return ReadVersionInfo(directory);
    }
    catch (const HNxException&)
    {
        return std::nullopt;
    }
}

const HNxVersionInfo& DMeDatabase::VersionInfo(VersionKind kind) const
{
    return kind == VersionKind::kCreated ? m_created : m_lastSaved;
}
