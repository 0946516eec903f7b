#pragma once

#include "platform/interfaces/KQxPropertySupport.h"

/// The support of a wrapper manager: the root's storage, with the root as the remote manager and no reports.
class KQxPropertyOverrideWrapperSupport final : public KQxPropertySupport
{
public:
    KQxPropertyOverrideWrapperSupport(KQxPropertySupport& rootSupport, KQxPropertyManager& root)
        : m_rootSupport(rootSupport), m_root(root)
    {}

    DMeSegment* GetSegment() override { return m_rootSupport.GetSegment(); }
    void SetDirty() override { m_rootSupport.SetDirty(); }
    IStorage* GetIStorage() override { return m_rootSupport.GetIStorage(); }
    DMePropertyStorage& GetPropertyStorage() override { return m_rootSupport.GetPropertyStorage(); }
    KQxPropertyManager* GetRemoteManager(const std::wstring&) override { return &m_root; }
    bool SupportPropertyOverride() override { return false; }
    void OnPropertyChanged(const KQxPropertyChangeData*) override {}

private:
    KQxPropertySupport& m_rootSupport;
    KQxPropertyManager& m_root;
};
