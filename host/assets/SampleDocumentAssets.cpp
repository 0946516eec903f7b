#include "host/assets/SampleDocumentAssets.h"

#include "kq/styles/KQxLocalStylesManager.h"

HNxResult SampleDocumentAssets::BeforeSave(const std::wstring& path)
{
    KQxLocalStylesManager* manager = KQxLocalStylesManager::Of(m_document.Rep().Database());
    if (!manager)
        return {};

    // Without asset-backed styles the manager hands over nothing, and the document would keep the blob that it has.
    DMeVector<FWxStyle*> styles;
    manager->GetAllLocalVeltrinStyles(styles);
    if (styles.empty())
        m_document.Document().SaveVeltrinBlob({}, &m_document.Rep());
    if (!manager->SaveVeltrinBlob(&m_document.Rep()))
        return HNxErrorN("host\\SampleDocumentAssets", UFRxDocument::kCannotWriteCode, __LINE__, path);
    return {};
}

void SampleDocumentAssets::BeforeClose()
{
    if (KQxLocalStylesManager* manager = KQxLocalStylesManager::Of(m_document.Rep().Database()))
        manager->ReleaseVeltrinReferences();
}
