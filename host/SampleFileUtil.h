#pragma once

#include "host/SampleHost.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxFileUtil.h"

/// Knows a document file by the database in it, and refuses those of a later major release.
class SampleFileUtil : public SampleHostService, public IFxFileUtil
{
public:
    bool CheckFile(std::wstring_view path, bool forWrite) const override;
    KQxPropertyManager* FindOpenPropertyManager(std::wstring_view path) const override;
    bool IsDocumentFile(std::wstring_view path) const override;
    bool CanOpenDocumentFile(std::wstring_view path) const override;

private:
    DMeStaticInterface m_offer{kId, *this};
};
