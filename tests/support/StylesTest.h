#pragma once

#include "host/styles/SampleAnnotation.h"
#include "host/styles/SampleStyles.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "tests/support/HostTest.h"

#include <gmock/gmock.h>

/// A test with one document and a style library that starts out empty, since it reads no files.
class StylesTest : public HostTest
{
protected:
    using Names = std::vector<std::wstring>;

    static constexpr const char* kText = "Text";
    static constexpr const char* kDimension = "Dimension";
    static constexpr LANGID kGerman = 1031;
    static constexpr LANGID kEnglish = 1033;

    StylesTest() { KQxGlobalStylesManager::DrawingManager_DisableGlobalStyles(true); }
    ~StylesTest() override { KQxGlobalStylesManager::DrawingManager_DisableGlobalStyles(false); }

    static KQxGlobalStylesManager& Library() { return KQxGlobalStylesManager::GetInstance(); }
    KQxLocalStylesManager& Manager() const { return m_document->Get<SampleStyles>().Manager(); }

    static FWxStylesCollection& LibraryStyles(const std::string& kind = kText);
    FWxStylesCollection& DocumentStyles(const std::string& kind = kText) const;

    /// A style of the document that is in no collection yet.
    SampleStyle* NewStyle(const std::wstring& name, double size = 1.0, const std::string& kind = kText) const;

    SampleStyle* AddToDocument(const std::wstring& name, double size = 1.0, const std::string& kind = kText) const;
    static SampleStyle* AddToLibrary(const std::wstring& name, double size = 1.0, const std::string& kind = kText);

    /// Null when the document has no such style.
    SampleStyle* Find(const std::wstring& name, const std::string& kind = kText) const;

    /// A new object of the model that uses the style.
    SampleAnnotation* Annotate(const DMeRef<FWxStyle>& style) const;

    /// The names that the collection lists its own styles under.
    static Names NamesIn(const FWxStylesCollection& collection);

    /// The one value that the object's dump has under the label.
    static std::wstring Dumped(const IDumpObj& object, std::wstring_view label);

    std::unique_ptr<SampleDocument> m_document = SampleDocument::Create();
};
