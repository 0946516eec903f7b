#pragma once

#include "host/SampleDocument.h"

/// Has the assets of a document's materials and appearances saved with it, and released when it closes.
class SampleDocumentAssets : public SampleDocumentService
{
public:
    explicit SampleDocumentAssets(SampleDocument& document) : m_document(document) {}

    /// Fails when an edited asset cannot be written.
    HNxResult BeforeSave(const std::wstring& path) override;
    void BeforeClose() override;

private:
    SampleDocument& m_document;
};
