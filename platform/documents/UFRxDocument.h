#pragma once

#include "platform/documents/UFRxRep.h"
#include "platform/storage/CompoundFile.h"

class UFRxFactory;

/// An open document. Its file is a compound file that holds the primary representation's database, the asset blob and
/// the property sets.
class KQ_API UFRxDocument
{
public:
    static constexpr uint32_t kCannotReadCode = 0xE0020002;
    static constexpr uint32_t kCannotWriteCode = 0xE0020003;
    static constexpr uint32_t kChangedWhileReadCode = 0xE0020004;

    /// A new document without a file.
    explicit UFRxDocument(UFRxDocumentType type, const DMeSegmentType* primaryType = nullptr);
    UFRxDocument(const UFRxDocument&) = delete;
    UFRxDocument& operator=(const UFRxDocument&) = delete;
    ~UFRxDocument();

    /// Fills a new document from a file. The host puts its interfaces in place first, since restored objects ask for
    /// them. After a failure the document is fit only to be destroyed. What the document reads of the file later, and
    /// of each file that it saves, comes from its own image of the file, which nothing that other programs do to the
    /// file can change. A file that changes while it is being read is refused with `kChangedWhileReadCode`.
    HNxResult Open(const std::wstring& path);

    /// Writes the whole file, which becomes the document's file. After a failure the old file is whole.
    /// @param storedTypes classes to write in older versions.
    HNxResult Save(const std::wstring& path, const DMeStoredTypes& storedTypes = {});

    UFRxDocumentType Type() const { return m_type; }

    /// Empty until the document is opened or saved.
    const std::wstring& FilePath() const { return m_path; }
    bool HasFilePath() const { return !m_path.empty(); }

    /// Another name that the user knows the document by; empty when there is none.
    const std::wstring& UserSuppliedName() const { return m_userSuppliedName; }
    void SetUserSuppliedName(std::wstring name) { m_userSuppliedName = std::move(name); }

    UFRxRep* PrimaryRep() { return &m_primaryRep; }

    /// What the file held when it was opened, with what has been stored since; the next save writes it out. Of the
    /// primary representation's database it holds only the directory while the database is loaded: the segments are
    /// in the database, or read again from the document's own image of the file that it opened or saved last.
    CompoundStorage& Storage() { return m_storage; }

    bool IsLODDoc() const { return m_factory != nullptr; }

    /// Null unless the document has levels of detail.
    /// @{
    UFRxFactory* GetFactory() const { return m_factory.get(); }
    UFRxRep* LODFactoryRep() { return IsLODDoc() ? &m_primaryRep : nullptr; }
    /// @}

    /// Lets the document have levels of detail, unless it has them already.
    UFRxFactory& MakeLODDoc();

    /// Whether the document's properties are shown through wrappers: it has levels of detail, or the host says so.
    bool HasWrapperSource() const { return m_hasWrapperSource || IsLODDoc(); }
    void SetWrapperSource(bool hasSource) { m_hasWrapperSource = hasSource; }

    /// The document's asset blob; empty when it has none.
    Bytes LoadVeltrinBlob() const;

    /// The asset blob in a document file; empty when it has none or cannot be read.
    static Bytes LoadVeltrinBlob(const std::wstring& path);

    /// Keeps the blob for the next save. That of a level-of-detail member is dropped, as the member is.
    void SaveVeltrinBlob(ByteView blob, const UFRxRep* rep);

private:
    bool StoreProperties();
    void FinishStoringProperties();

    /// Brings what a save has kept outside memory into memory, for it to be tried again where the room was too little.
    /// @return whether anything came into memory.
    bool GiveRoomBack(const DMeStoredTypes& storedTypes);

    /// What the database's segments were when the file was opened or saved, for a database that is no longer loaded.
    bool RecoverStoredSegments();

    const UFRxDocumentType m_type;
    std::wstring m_path;
    std::wstring m_userSuppliedName;
    bool m_hasWrapperSource = false;
    CompoundStorage m_storage;
    HeldCompoundFile m_file;
    bool m_hasReleasedSegments = false;
    UFRxRep m_primaryRep;
    std::unique_ptr<UFRxFactory> m_factory;
};
