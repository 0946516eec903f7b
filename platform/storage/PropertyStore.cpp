/*
 * Holds the property entries of one compound file, or of one member in it, as two trees: m_saved
 * is the state last read or committed, m_entries the one being edited. Sets are parsed out of
 * m_entries on first use, kept in m_parsed, and formatted back into their streams when Commit or
 * WriteInto needs the bytes. Refresh replaces both trees once the file has changed, though not
 * while edits wait. Commit reads the whole file anew, compares its property entries with m_saved,
 * swaps in those of m_entries and writes everything back.
 */
#include "platform/storage/PropertyStore.h"

#include "platform/os/Files.h"
#include "platform/util/HNxPath.h"
#include "platform/util/HNxString.h"

#include <algorithm>

namespace
{

constexpr const wchar_t* kPartsStorage = L"VirtualParts";
constexpr const wchar_t* kMembersStorage = L"MemberDocs";
constexpr const wchar_t* kKeyStream = L"Key";

bool IsPropertyEntry(const std::wstring& name)
{
    return name.starts_with(L'\5') || name == kPartsStorage || name == kMembersStorage ||
           name == PropertyStore::kComponentsStream || name == PropertyStore::kBuildStream ||
           name == PropertyStore::kVersionStream;
}

// The ID of a part or the name of a member may be any text, which the name of a storage may not. So these storages are
// numbered, and each has its key in a stream.

auto KeyIs(const std::wstring& key)
{
    return [bytes = HNx::ToUtf16Bytes(key)](const auto& entry) {
        const auto stream = entry.second.streams.find(kKeyStream);
        return stream != entry.second.streams.end() && stream->second == bytes;
    };
}

CompoundStorage& AddKeyed(CompoundStorage& group, const std::wstring& key)
{
    // Deletions leave gaps, so the first guess can be taken: with "1" and "3" left, the size gives
    // 3, and the loop moves on to 4.
    size_t number = group.storages.size() + 1;
    while (group.storages.contains(std::to_wstring(number)))
        ++number;
    CompoundStorage& made = group.storages[std::to_wstring(number)];
    made.streams[kKeyStream] = HNx::ToUtf16Bytes(key);
    return made;
}

CompoundStorage* FindMember(CompoundStorage& file, const std::wstring& name)
{
    const auto members = file.storages.find(kMembersStorage);
    if (members == file.storages.end())
        return nullptr;
    const auto found = std::ranges::find_if(members->second.storages, KeyIs(name));
    return found == members->second.storages.end() ? nullptr : &found->second;
}

CompoundStorage& MakeMember(CompoundStorage& file, const std::wstring& name)
{
    CompoundStorage* found = FindMember(file, name);
    return found ? *found : AddKeyed(file.storages[kMembersStorage], name);
}

template <class Entries>
void CopyPropertyEntries(const Entries& source, Entries& target)
{
    // Erasing comes first because an entry deleted from the source has to vanish from the target,
    // and because inserting does not replace the value of a name already there. Other entries
    // stay, such as the key of a member.
    std::erase_if(target, [](const auto& entry) { return IsPropertyEntry(entry.first); });
    std::ranges::copy_if(source, std::inserter(target, target.end()),
                         [](const auto& entry) { return IsPropertyEntry(entry.first); });
}

void CopyPropertyEntries(const CompoundStorage& source, CompoundStorage& target)
{
    CopyPropertyEntries(source.streams, target.streams);
    CopyPropertyEntries(source.storages, target.storages);
}

// The user-defined set can only be the second of its stream. An empty document summary keeps the first place for it,
// and does not count as stored.

void DropPlaceholder(PropertySetList& sets)
{
    if (sets.size() > 1 && sets.front().fmtid == FMTID_DocSummaryInformation && sets.front().values.empty())
        sets.erase(sets.begin());
}

Bytes FormatWithPlaceholder(const PropertySetList& sets)
{
    // The list must not be empty, since front() is read. DeleteSet sees to that by not marking an
    // emptied list as changed.
    if (sets.size() > 1 || sets.front().fmtid != FMTID_UserDefinedProperties)
        return FormatPropertySetStream(sets);
    return FormatPropertySetStream({{FMTID_DocSummaryInformation, {}, {}}, sets.front()});
}

} // namespace

PropertyStore::PropertyStore(std::wstring_view name)
{
    Follow(name);
}

void PropertyStore::Follow(std::wstring_view name)
{
    const HNxPath path(name);
    m_path = path.FilePath();
    // Keys are compared byte for byte, so lowering the case here is what lets member names match
    // in any spelling.
    m_member =
        path.IsKindOf(HNxPath::Kind::kMember) ? std::optional(HNx::MakeLowerString(path.MemberName())) : std::nullopt;
    m_isLoaded = m_path.empty();
    Revert();
    m_file = {};
}

void PropertyStore::CreateMember()
{
    // Waiting changes make Refresh return early, so the absent member is not reported as
    // STG_E_FILENOTFOUND, and they let Commit go on to MakeMember.
    m_isLoaded = true;
    m_hasChanges = true;
}

std::optional<CompoundStorage> PropertyStore::OwnEntriesOf(CompoundStorage& file) const
{
    const CompoundStorage* home = m_member ? FindMember(file, *m_member) : &file;
    if (!home)
        return std::nullopt;
    CompoundStorage entries;
    CopyPropertyEntries(*home, entries);
    return entries;
}

HRESULT PropertyStore::Refresh()
{
    if (m_hasChanges || m_path.empty() || m_file.IsCurrent())
        return S_OK;

    // Opened before it is read: should the file be replaced in between, the next refresh notices.
    FileHandle handle(m_path);
    // Once loaded, a file that cannot be opened leaves the last entries in use. Before that there
    // is nothing to fall back on, and the caller gets an error.
    if (!handle && m_isLoaded)
        return S_OK;
    if (!handle)
        return HNx::DoesFileExist(m_path) ? STG_E_ACCESSDENIED : STG_E_FILENOTFOUND;

    const auto isWanted = [this](const std::wstring& name) {
        return m_member ? name == kMembersStorage : IsPropertyEntry(name);
    };
    std::optional<CompoundStorage> file = ReadCompoundFile(m_path, isWanted);
    if (!file)
        return STG_E_DOCFILECORRUPT;
    std::optional<CompoundStorage> entries = OwnEntriesOf(*file);
    if (!entries)
        return STG_E_FILENOTFOUND;

    // The state changes from here on, after the steps that can report an error, so a damaged file
    // leaves the earlier entries and handle as they were.
    m_saved = std::move(*entries);
    m_file = std::move(handle);
    m_isLoaded = true;
    Revert();
    return S_OK;
}

void PropertyStore::Revert()
{
    m_entries = m_saved;
    // m_parts points into the tree that was just replaced. The parsed sets came from it too, so
    // pointers given out by FindSet and EditSet end here.
    IndexParts();
    m_parsed.clear();
    m_hasChanges = false;
}

HRESULT PropertyStore::Commit(bool overwrite)
{
    if (!m_hasChanges)
        return S_OK;
    FormatChangedStreams();
    // After an error or S_FALSE the changes still wait and m_saved is still the old state, so the
    // commit can be repeated, for instance with overwrite.
    if (const HRESULT result = m_path.empty() ? S_OK : SaveIntoFile(overwrite); result != S_OK)
        return result;
    m_saved = m_entries;
    m_hasChanges = false;
    m_file = {};
    return S_OK;
}

HRESULT PropertyStore::SaveIntoFile(bool overwrite)
{
    std::optional<CompoundStorage> file = ReadCompoundFile(m_path);
    if (!file)
        return STG_E_READFAULT;
    // m_saved is what the edits started from. If the file now has something else, it was saved in
    // the meantime, and S_FALSE tells the caller so. A member that does not exist compares as an
    // empty one, which is how one from CreateMember gets through.
    if (!overwrite && OwnEntriesOf(*file).value_or(CompoundStorage()) != m_saved)
        return S_FALSE;
    WriteInto(*file);
    return WriteCompoundFile(m_path, *file) ? S_OK : STG_E_WRITEFAULT;
}

void PropertyStore::WriteInto(CompoundStorage& file)
{
    FormatChangedStreams();
    CopyPropertyEntries(m_entries, m_member ? MakeMember(file, *m_member) : file);
}

void PropertyStore::FormatChangedStreams()
{
    for (auto& [part, streams] : m_parsed)
    {
        for (auto& [fmtid, stream] : streams)
        {
            // There is a list to format, since EditSet and DeleteSet check for it before they set
            // the flag. Clearing the flag keeps a second call from repeating the work.
            if (std::exchange(stream.changed, false))
                MakePart(part).streams[stream.name] = FormatWithPlaceholder(*stream.sets);
        }
    }
}

void PropertyStore::IndexParts()
{
    m_parts.clear();
    const auto parts = m_entries.storages.find(kPartsStorage);
    if (parts == m_entries.storages.end())
        return;
    for (auto& [number, part] : parts->second.storages)
    {
        if (const auto key = part.streams.find(kKeyStream); key != part.streams.end())
            m_parts.emplace(key->second, &part);
    }
}

CompoundStorage* PropertyStore::FindPart(const std::wstring& part)
{
    if (part.empty())
        return &m_entries;
    const auto found = m_parts.find(HNx::ToUtf16Bytes(part));
    return found == m_parts.end() ? nullptr : found->second;
}

CompoundStorage& PropertyStore::MakePart(const std::wstring& part)
{
    if (CompoundStorage* found = FindPart(part))
        return *found;
    CompoundStorage& made = AddKeyed(m_entries.storages[kPartsStorage], part);
    m_parts[HNx::ToUtf16Bytes(part)] = &made;
    return made;
}

PropertyStore::ParsedStream& PropertyStore::StreamOf(const std::wstring& part, const HNxGUID& fmtid)
{
    // The document summary and the user-defined set share a stream, so they must share one
    // ParsedStream. With two, the one formatted last would undo the other's changes.
    const HNxGUID& first = fmtid == FMTID_UserDefinedProperties ? FMTID_DocSummaryInformation : fmtid;
    const auto [entry, isNew] = m_parsed[part].try_emplace(first);
    ParsedStream& stream = entry->second;
    if (!isNew)
        return stream;

    // A stream that is not stored begins as an empty list, while a damaged one has no list.
    // Callers tell the two apart by this.
    stream = {PropertySetList(), PropertySetStreamName(fmtid)};
    const CompoundStorage* storage = FindPart(part);
    if (!storage)
        return stream;
    const auto stored = std::ranges::find_if(
        storage->streams, [&](const auto& candidate) { return HNx::EqualsNoCase(candidate.first, stream.name); });
    // The spelling found in the file replaces the default name, so that a later write goes into
    // the same entry and not beside it.
    if (stored != storage->streams.end())
        stream = {ParsePropertySetStream(stored->second), stored->first};
    if (stream.sets)
        DropPlaceholder(*stream.sets);
    return stream;
}

HRESULT PropertyStore::FindSet(const std::wstring& part, const HNxGUID& fmtid, const PropertySetData*& set)
{
    const ParsedStream& stream = StreamOf(part, fmtid);
    if (!stream.sets)
        return STG_E_DOCFILECORRUPT;
    const auto found = std::ranges::find(*stream.sets, fmtid, &PropertySetData::fmtid);
    if (found == stream.sets->end())
        return STG_E_FILENOTFOUND;
    set = &*found;
    return S_OK;
}

HRESULT PropertyStore::EditSet(const std::wstring& part, const HNxGUID& fmtid, PropertySetData*& set)
{
    ParsedStream& stream = StreamOf(part, fmtid);
    if (!stream.sets)
        return STG_E_DOCFILECORRUPT;
    PropertySetList& sets = *stream.sets;
    auto found = std::ranges::find(sets, fmtid, &PropertySetData::fmtid);
    if (found == sets.end())
    {
        if (sets.size() > 1)
            return STG_E_DOCFILECORRUPT;
        // ListSets goes by the names of streams, so an empty one stands in until the set is
        // formatted. Bytes already there are kept.
        MakePart(part).streams.try_emplace(stream.name);
        found = sets.insert(fmtid == FMTID_UserDefinedProperties ? sets.end() : sets.begin(), {fmtid, {}, {}});
    }
    set = &*found;
    stream.changed = m_hasChanges = true;
    return S_OK;
}

HRESULT PropertyStore::DeleteSet(const std::wstring& part, const HNxGUID& fmtid)
{
    ParsedStream& stream = StreamOf(part, fmtid);
    if (!stream.sets)
        return STG_E_DOCFILECORRUPT;
    if (std::erase_if(*stream.sets, [&](const PropertySetData& set) { return set.fmtid == fmtid; }) == 0)
        return S_OK;

    // When one set of two goes, the stream is formatted again with the other. When the last goes,
    // the stream is removed instead.
    stream.changed = !stream.sets->empty();
    if (stream.sets->empty())
        MakePart(part).streams.erase(stream.name);
    m_hasChanges = true;
    return S_OK;
}

std::vector<HNxGUID> PropertyStore::ListSets(const std::wstring& part)
{
    const CompoundStorage* storage = FindPart(part);
    if (!storage)
        return {};

    std::vector<HNxGUID> fmtids;
    for (const auto& [name, contents] : storage->streams)
    {
        for (const HNxGUID& fmtid : PropertySetsOfStreamName(name))
        {
            const PropertySetData* set = nullptr;
            // FindSet adds to m_parsed at most, so the streams being walked stay unchanged. A
            // damaged stream answers with a different error and is listed.
            if (FindSet(part, fmtid, set) != STG_E_FILENOTFOUND)
                fmtids.push_back(fmtid);
        }
    }
    return fmtids;
}

void PropertyStore::DeletePart(const std::wstring& part)
{
    if (part.empty() || m_parts.erase(HNx::ToUtf16Bytes(part)) == 0)
        return;
    auto& parts = m_entries.storages[kPartsStorage].storages;
    // The index has one storage for a key, but the tree may have several. All of them go.
    std::erase_if(parts, KeyIs(part));
    if (parts.empty())
        m_entries.storages.erase(kPartsStorage);
    // Sets left here as changed would make the part again when they are next formatted.
    m_parsed.erase(part);
    m_hasChanges = true;
}

const Bytes* PropertyStore::FindStream(const wchar_t* name) const
{
    const auto found = m_entries.streams.find(name);
    return found == m_entries.streams.end() ? nullptr : &found->second;
}

Bytes& PropertyStore::RewriteStream(const wchar_t* name)
{
    m_hasChanges = true;
    return m_entries.streams[name] = {};
}

void PropertyStore::DeleteStream(const wchar_t* name)
{
    if (m_entries.streams.erase(name) != 0)
        m_hasChanges = true;
}
