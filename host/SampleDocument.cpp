#include "host/SampleDocument.h"

#include "host/SampleDocumentInfo.h"
#include "host/SampleSegmentTypes.h"
#include "host/SampleSegments.h"
#include "host/assets/SampleDocumentAssets.h"
#include "host/attributes/SampleAttributes.h"
#include "host/model/SampleAssembly.h"
#include "host/model/SampleModel.h"
#include "host/properties/SamplePropertySupport.h"
#include "host/styles/SampleStandard.h"
#include "host/styles/SampleStyles.h"

SampleDocument::SampleDocument(UFRxDocumentType type)
    : m_document(type, &PrimarySegmentType()),
      m_modelSegment(Database().CreateSegment(SampleModel::kSegmentName, &ModelSegmentType()))
{
    SamplePropertySupport::Of(Rep());
    m_services.Add<SampleDocumentInfo>(*this);
    m_services.Add<SampleAssembly>(*this);
    m_services.Add<SampleAttributes>(*this);
    m_services.Add<SampleSegments>(*this);
    m_services.Add<SampleStyles>(*this);
    m_services.Add<SampleDocumentAssets>(*this);
    m_services.Add<SampleStandardUtil>(*this);
}

std::unique_ptr<SampleDocument> SampleDocument::Create(UFRxDocumentType type)
{
    std::unique_ptr<SampleDocument> document(new SampleDocument(type));
    for (const auto& service : document->m_services.All())
        service->OnCreated();
    return document;
}

std::unique_ptr<SampleDocument> SampleDocument::Open(const std::wstring& path, UFRxDocumentType type)
{
    std::unique_ptr<SampleDocument> document(new SampleDocument(type));
    if (!document->m_document.Open(path).IsSuccess())
        return nullptr;
    for (const auto& service : document->m_services.All())
        service->OnOpened();
    return document;
}

SampleDocument::~SampleDocument()
{
    for (const auto& service : m_services.All())
        service->BeforeClose();
}

HNxResult SampleDocument::Save(const std::wstring& path, const DMeStoredTypes& storedTypes)
{
    for (const auto& service : m_services.All())
    {
        if (HNxResult result = service->BeforeSave(path); result.IsError())
            return result;
    }
    return m_document.Save(path, storedTypes);
}
