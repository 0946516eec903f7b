/*
 * Gives tests short ways to create, find and inspect styles in the document's collections and in
 * the library's. New styles are placed in the segment of the side they belong to, then added to
 * the collection of the same kind. The lookups read those collections back, and dumps are reduced
 * to a single string.
 */
#include "tests/support/StylesTest.h"

FWxStylesCollection& StylesTest::LibraryStyles(const std::string& kind)
{
    return *Library().GetStylesCollection(kind, {});
}

FWxStylesCollection& StylesTest::DocumentStyles(const std::string& kind) const
{
    return *Manager().GetStylesCollection(kind, {});
}

// The style is allocated in the document's primary segment, but only AddToDocument also puts it
// into a collection.
SampleStyle* StylesTest::NewStyle(const std::wstring& name, double size, const std::string& kind) const
{
    return new (m_document->PrimarySegment()) SampleStyle(kind, name, size);
}

SampleStyle* StylesTest::AddToDocument(const std::wstring& name, double size, const std::string& kind) const
{
    SampleStyle* style = NewStyle(name, size, kind);
    DocumentStyles(kind).AddStyle(style);
    return style;
}

SampleStyle* StylesTest::AddToLibrary(const std::wstring& name, double size, const std::string& kind)
{
    // The library has its own segment, so NewStyle, which allocates in the document, can't be used
    // here.
    auto* style = new (KQxGlobalStylesManager::LibrarySegment()) SampleStyle(kind, name, size);
    LibraryStyles(kind).AddStyle(style);
    return style;
}

SampleStyle* StylesTest::Find(const std::wstring& name, const std::string& kind) const
{
    // The cast also gives null when a style of that name exists but is not a SampleStyle.
    return dynamic_cast<SampleStyle*>(DocumentStyles(kind).FindOwnStyle(name));
}

SampleAnnotation* StylesTest::Annotate(const DMeRef<FWxStyle>& style) const
{
    return new (m_document->ModelSegment()) SampleAnnotation(style);
}

StylesTest::Names StylesTest::NamesIn(const FWxStylesCollection& collection)
{
    DMeVector<std::wstring> names;
    // The filter follows the side the collection is on, document or library.
    collection.GetAllStyles(&names, collection.IsLocalCollection() ? KQxStyleTypes::kDocumentOnly
                                                                   : KQxStyleTypes::kLibraryOnly);
    return {names.begin(), names.end()};
}

std::wstring StylesTest::Dumped(const IDumpObj& object, std::wstring_view label)
{
    DMeDumpAttrs attributes;
    object.Dump_Attributes(attributes);
    const Names values = attributes.ValuesOf(label);
    // No value or several give this marker text, which then shows up in the failed comparison.
    return values.size() == 1 ? values.front() : L"(not one value)";
}
