/*
 * Checks that revision guids and language strings, held as children of linked objects in two
 * segments, keep their values through a save, a load and a clone. Another process writes the
 * document; the test process opens it, clones the root into a new document and releases the source
 * before comparing. AddValues and ExpectValues are a pair that relies on the same child order and
 * the same derived texts.
 */
#include "host/model/SampleObject.h"
#include "kq/currency/KQxLocaleStringDB.h"
#include "kq/currency/KQxRevisionGuids.h"
#include "kq/currency/KQxStyleLanguage.h"
#include "platform/database/DMeCloneCommander.h"
#include "tests/support/HostTest.h"

namespace
{

using EndToEndTest = HostTest;

constexpr LANGID kGerman = 1031;
constexpr HNxGUID kRevision("6E0D3B1A-52C4-4F7E-A1B9-0C8D7E6F5A41");

SampleObject* AddValues(DMeSegment* segment, const std::wstring& name)
{
    auto* object = new (segment) SampleObject(name);
    // The guid is hashed with the object's name, so Body and Settings carry different values and a
    // mix-up between them fails the comparison.
    object->AddChild(new (segment) KQxRevisionGuids)->SetGuid(1, kRevision.HashWith(name));
    auto* label = object->AddChild(new (segment) KQxLocaleStringDB);
    label->SetString(name);
    label->SetString(name + L" \u00FC\U0001F529", kGerman);
    return object;
}

void ExpectValues(const SampleObject& object, const DMeSegment* segment, const std::wstring& name)
{
    const auto& revisions = dynamic_cast<const KQxRevisionGuids&>(*object.Children().at(0));
    const auto& label = dynamic_cast<const KQxLocaleStringDB&>(*object.Children().at(1));
    EXPECT_EQ(revisions.GetGuid(1), kRevision.HashWith(name));
    EXPECT_EQ(label.GetSegment(), segment);
    EXPECT_EQ(label.GetString(), name);
    EXPECT_EQ(label.GetLanguageMap(),
              (KQxLocaleString::LanguageMap{{kGerman, name + L" \u00FC\U0001F529"}, {kEnglishUnitedStates, name}}));
}

TEST_F(EndToEndTest, ValuesInTwoSegmentsSurviveAnotherProcessAndAClone)
{
    ASSERT_EQ(KQxStyleLanguage::GetCurrentLCID(), kEnglishUnitedStates);
    const std::wstring path = m_folder.Path(L"Values.kqd");
    InAnotherProcess([&] {
        const auto document = SampleDocument::Create();
        SampleObject* body = AddValues(document->ModelSegment(), L"Body");
        body->SetLink(AddValues(document->PrimarySegment(), L"Settings"));
        document->ModelSegment()->SetRoot(body);
        EXPECT_TRUE(document->Save(path).IsSuccess());
    });

    auto document = SampleDocument::Open(path);
    ASSERT_NE(document, nullptr);
    const SampleObject* body = document->ModelSegment()->GetRoot().As<SampleObject>().GetTarget();
    const auto copy = SampleDocument::Create();
    DMeCloneCommander commander;
    // Only the body is added by hand; the Settings object is reached through its link. Each source
    // segment has its own target, so the two clones must land apart.
    commander.Add(body);
    commander.MapSegment(document->ModelSegment(), copy->ModelSegment());
    commander.MapSegment(document->PrimarySegment(), copy->PrimarySegment());
    ASSERT_TRUE(commander.CloneObjects().IsSuccess());
    const SampleObject& clone = *commander.CloneOf(body);
    // The source goes away before the comparison, so the clone has to stand on its own data.
    document.reset();

    ExpectValues(clone, copy->ModelSegment(), L"Body");
    ExpectValues(*clone.Link(), copy->PrimarySegment(), L"Settings");
}

} // namespace
