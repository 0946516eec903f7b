#include "kq/properties/KQxMasterPropertyManagerProvider.h"

#include "kq/properties/KQxPropertyFilenameSupport.h"

KQxMasterPropertyManagerDefaultProvider::KQxMasterPropertyManagerDefaultProvider() = default;
KQxMasterPropertyManagerDefaultProvider::~KQxMasterPropertyManagerDefaultProvider() = default;

KQxPropertyManager* KQxMasterPropertyManagerDefaultProvider::GetMasterManager(const std::wstring& path, bool forWrite)
{
    if (!m_support)
        m_support = std::make_unique<KQxPropertyFilenameSupport>(path, forWrite);
    return m_support->Ok() ? m_support->Manager() : nullptr;
}
