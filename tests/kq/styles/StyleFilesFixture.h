#pragma once

#include "host/styles/SampleStyle.h"
#include "host/styles/SampleStyles.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/HostTest.h"
#include "tests/support/ScopedStyleKinds.h"
#include "tests/support/StyleNames.h"
#include "tests/support/Xml.h"

#include <gmock/gmock.h>

/// A test of the style library's files, which start out as the sample host's.
class StyleFilesTest : public HostTest
{
protected:
    using Library = KQxGlobalStylesManager;
    using Texts = std::vector<std::wstring>;

    /// A "Style" element with one English name.
    static std::string Style(const std::string& name, const std::string& content = {})
    {
        return "<Style Size='1'>" + content + "<Name Language='1033'>" + name + "</Name></Style>";
    }

    /// The element by which a SampleStyle uses another style.
    static std::string Uses(const std::string& collection, const std::string& name)
    {
        return "<SubStyle Type='Uses' Language='1033' Collection='" + collection + "'>" + name + "</SubStyle>";
    }

    /// The root of a library file, or a wrapper of an export file.
    static std::string Root(const std::string& collection, const std::string& content, int version = 1)
    {
        return "<" + collection + " Version='" + std::to_string(version) + "'>" + content + "</" + collection + ">";
    }

    static std::wstring FileOf(const std::wstring& collection) { return L"DesignData/Styles/" + collection + L".xml"; }
    std::wstring PathOf(const std::wstring& collection) const { return m_folder.Path(FileOf(collection)); }

    static FWxStylesCollection& Collection(const std::string& name,
                                           const KQxStylesManager& manager = Library::GetInstance())
    {
        return *manager.GetStylesCollection(name, {});
    }

    static SampleStyle* Find(const std::string& collection, const std::wstring& name,
                             const KQxStylesManager& manager = Library::GetInstance())
    {
        return dynamic_cast<SampleStyle*>(Collection(collection, manager).FindOwnStyle(name));
    }

    static SampleStyle* Add(const std::string& collection, const std::wstring& name,
                            const KQxStylesManager& manager = Library::GetInstance())
    {
        auto* style = new (manager.GetSegment()) SampleStyle(collection, name);
        Collection(collection, manager).AddStyle(style);
        return style;
    }

    static Texts NamesIn(const std::string& collection, const KQxStylesManager& manager = Library::GetInstance())
    {
        return NamesOf(Collection(collection, manager).GetOwnStyles());
    }

    static auto IsResult(uint32_t code, const testing::Matcher<const Texts&>& arguments)
    {
        return testing::AllOf(testing::Property(&HNxResult::Code, code),
                              testing::Property(&HNxResult::Arguments, arguments));
    }

private:
    const ScopedStyleKinds m_kinds;
};
