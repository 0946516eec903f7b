#pragma once

// Private to this folder.

#include "platform/os/FileHandle.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/IStorage.h"
#include "platform/storage/PropertySetStream.h"

/// The entries of a document file that hold its properties, with the changes that are not yet committed. While there
/// are none the store follows the file, and so sees what others save; no other entry of the file is read for that.
///
/// A part is the document itself, for the empty ID, or the sub-store of one nested property manager.
class PropertyStore final : public ComObject<IStorage>
{
public:
    static constexpr const wchar_t* kComponentsStream = L"VirtualComponents";
    static constexpr const wchar_t* kBuildStream = L"BuildInfo";
    static constexpr const wchar_t* kVersionStream = L"VersionInfo";

    /// The name is a file's path, or a member's name, in whose last part case does not count. With an empty name the
    /// store lives in memory, and commits to there.
    explicit PropertyStore(std::wstring_view name);

    /// Reads the file again if it has changed, unless changes are waiting.
    HRESULT Refresh();

    /// The set stays where it is until the next refresh or deletion. `STG_E_FILENOTFOUND` when it is not stored.
    HRESULT FindSet(const std::wstring& part, const HNxGUID& fmtid, const PropertySetData*& set);
    /// Makes the set when it is not stored, and counts it as changed.
    HRESULT EditSet(const std::wstring& part, const HNxGUID& fmtid, PropertySetData*& set);
    HRESULT DeleteSet(const std::wstring& part, const HNxGUID& fmtid);
    /// Damaged sets are listed too.
    std::vector<HNxGUID> ListSets(const std::wstring& part);
    void DeletePart(const std::wstring& part);

    /// Null when there is no such stream.
    const Bytes* FindStream(const wchar_t* name) const;
    Bytes& RewriteStream(const wchar_t* name);
    void DeleteStream(const wchar_t* name);

    bool HasChanges() const { return m_hasChanges; }
    HRESULT Commit(bool overwrite) override;
    void Revert() override;

    /// Puts the store's entries, changes included, in the place of those that the tree of a file has.
    void WriteInto(CompoundStorage& file);

    /// Follows another file from now on, or the same one after somebody else has saved the changes into it.
    void Follow(std::wstring_view name);

    /// Lets a member that the file does not have begin empty. The next commit adds it.
    void CreateMember();

private:
    struct ParsedStream
    {
        std::optional<PropertySetList> sets; ///< Nothing for a damaged stream.
        std::wstring name;                   ///< As the file spells it.
        bool changed = false;
    };

    void IndexParts();
    CompoundStorage* FindPart(const std::wstring& part);
    CompoundStorage& MakePart(const std::wstring& part);
    ParsedStream& StreamOf(const std::wstring& part, const HNxGUID& fmtid);
    std::optional<CompoundStorage> OwnEntriesOf(CompoundStorage& file) const;
    void FormatChangedStreams();
    HRESULT SaveIntoFile(bool overwrite);

    std::wstring m_path;
    std::optional<std::wstring> m_member;
    FileHandle m_file;
    bool m_isLoaded = false;
    bool m_hasChanges = false;
    CompoundStorage m_saved;
    CompoundStorage m_entries;
    std::map<Bytes, CompoundStorage*> m_parts; ///< The sub-stores among the entries, by their keys.
    std::map<std::wstring, std::map<HNxGUID, ParsedStream>> m_parsed; ///< By part and by the stream's first set.
};
