#pragma once

#include "host/SampleDocument.h"
#include "platform/interfaces/IFxDocument.h"

/// Tells the library what kind of document a database belongs to.
class SampleDocumentInfo : public SampleDocumentService, public IFxDocument
{
public:
    explicit SampleDocumentInfo(SampleDocument& document) : m_type(static_cast<EType>(document.Document().Type()))
    {
        document.Database().Interfaces().Add<IFxDocument>(*this);
    }

    EType DocumentType() const override { return m_type; }

private:
    EType m_type;
};
