#pragma once

#include "host/SampleServices.h"
#include "platform/documents/UFRxDocument.h"

/// A service of one document. It is made before the document has any content, so that it can offer its interfaces to
/// the objects of a load, and it outlives the database.
class SampleDocumentService
{
public:
    virtual ~SampleDocumentService() = default;

    virtual void OnCreated() {}
    virtual void OnOpened() {}

    /// An error stops the save.
    virtual HNxResult BeforeSave(const std::wstring& /*path*/) { return {}; }

    /// The database is still whole.
    virtual void BeforeClose() {}
};

/// A document of the sample host: the platform's document with the host's services on it.
class SampleDocument
{
public:
    static std::unique_ptr<SampleDocument> Create(UFRxDocumentType type = UFRxDocumentType::kPart);

    /// Null when the file cannot be read; the reason has been reported.
    static std::unique_ptr<SampleDocument> Open(const std::wstring& path,
                                                UFRxDocumentType type = UFRxDocumentType::kPart);

    ~SampleDocument();

    /// @param storedTypes classes to write in older versions.
    HNxResult Save(const std::wstring& path, const DMeStoredTypes& storedTypes = {});

    UFRxDocument& Document() { return m_document; }
    UFRxRep& Rep() { return *m_document.PrimaryRep(); }
    DMeDatabase& Database() { return *Rep().Database(); }

    /// The segment of the document's settings and styles.
    DMeSegment* PrimarySegment() { return Database().PrimarySegment(); }

    /// The segment of the document's model.
    DMeSegment* ModelSegment() { return m_modelSegment; }

    template <class Service>
    Service& Get() const
    {
        return m_services.Get<Service>();
    }

private:
    explicit SampleDocument(UFRxDocumentType type);

    SampleServices<SampleDocumentService> m_services;
    UFRxDocument m_document;
    DMeSegment* m_modelSegment;
};
