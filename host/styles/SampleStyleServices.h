#pragma once

#include "host/SampleHost.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxStyleStaticUtil.h"
#include "platform/interfaces/IFxStyleUtil.h"

/// Keeps the active asset libraries in the current project.
class SampleStyleUtil : public SampleHostService, public IFxStyleUtil
{
public:
    std::wstring GetActiveLibraryId(const std::string& collectionName) const override;

    /// A library that the project does not list yet is added to it, as a customer's.
    void ActivateLibrary(const std::string& collectionName, const std::wstring& libraryPath,
                         const std::wstring& libraryName) override;

    int32_t GetDisplayUnits() const override { return m_displayUnits; }
    void SetDisplayUnits(int32_t units) override { m_displayUnits = units; }
    void LibraryContentChanged() override { ++m_contentRevision; }

    /// Rises whenever what is shown of the active libraries goes out of date.
    uint32_t ContentRevision() const { return m_contentRevision; }

private:
    int32_t m_displayUnits = 0;
    uint32_t m_contentRevision = 0;
    DMeStaticInterface m_offer{kId, *this};
};

/// A clone takes the style that it finds, and an object's kind is told by the end of its name.
class SampleStyleRules : public SampleHostService, public IFxStyleStaticUtil
{
public:
    DMeRef<FWxStyle> ChooseStyleForClone(const DMeRef<FWxStyle>& source,
                                         const DMeRef<FWxStyle>& existing) const override;
    std::string GetObjectStyleCollectionName(const std::string& objectKind) const override;

private:
    DMeStaticInterface m_offer{kId, *this};
};
