/*
 * Tests the order, equality, database lookup and lifetime of object handles. Handle wraps a newly
 * made identity in a pathed object and returns it as a plain handle, while the fixture supplies
 * two objects and a representation from one document. Identities are counted by the handles that
 * hold them, so no test deletes one.
 */
#include "host/model/SampleObject.h"
#include "kq/currency/KQxIDedObject.h"
#include "kq/currency/KQxIntIDObject.h"
#include "kq/currency/KQxPathedObject.h"
#include "kq/currency/KQxStrIDObject.h"
#include "kq/currency/KQxVMetaObject.h"
#include "tests/support/HostTest.h"

namespace
{

constexpr KQx::ObjectTypeEnum kFace{1};

template <class Identity, class... Arguments>
KQxObject Handle(Arguments... arguments)
{
    return KQxPathedObject(new Identity(arguments...));
}

class ObjectHandleTest : public HostTest
{
protected:
    // The document has to be declared first, as the members below are made from it in this order.
    // The ordering test also needs m_older to be created before m_newer.
    std::unique_ptr<SampleDocument> m_document = SampleDocument::Create();
    UFRxRep* m_rep = &m_document->Rep();
    SampleObject* m_older = new (m_document->ModelSegment()) SampleObject(L"Older");
    SampleObject* m_newer = new (m_document->ModelSegment()) SampleObject(L"Newer");
};

TEST_F(ObjectHandleTest, HandlesAreTotallyOrderedByTypeKindAndIdentity)
{
    // A handle's place in the list is its expected rank. The type decides first, so -1 leads and
    // the handle without a type comes last, even after the null handle. Within kFace the kind
    // decides next, then the identity.
    const auto ascending = [this] {
        // The representation outranks the id, so 9 without one precedes 1 with one. Ids compare
        // unsigned, or 0x80000000 would come before 1, and an id pair precedes the same id alone.
        // Strings compare by UTF-16 unit, which puts U+10000, starting with D800, before FF5E.
        return std::vector<KQxObject>{
            Handle<KQxVMetaObject>(m_older, KQx::ObjectTypeEnum{-1}),
            Handle<KQxIntIDObject>(9u, nullptr, kFace),
            Handle<KQxIntIDObject>(1u, 2u, m_rep, kFace),
            Handle<KQxIntIDObject>(1u, m_rep, kFace),
            Handle<KQxIntIDObject>(0x80000000u, 0u, m_rep, kFace),
            Handle<KQxStrIDObject>(L"Z", nullptr, kFace),
            Handle<KQxStrIDObject>(L"AB", m_rep, kFace),
            Handle<KQxStrIDObject>(L"AB", L"z", m_rep, kFace),
            Handle<KQxStrIDObject>(L"ABC", m_rep, kFace),
            Handle<KQxStrIDObject>(L"\U00010000", m_rep, kFace),
            Handle<KQxStrIDObject>(L"\uFF5E", m_rep, kFace),
            Handle<KQxIDedObject>(m_older, kFace),
            Handle<KQxCompoundIDedObject>(m_older, nullptr, kFace),
            Handle<KQxCompoundIDedObject>(m_older, m_newer, kFace),
            Handle<KQxIDedObject>(m_newer, kFace),
            Handle<KQxVMetaObject>(m_older, kFace),
            KQxObject(),
            Handle<KQxIDedObject>(m_older),
        };
    };
    // The list is built twice, so equality at the same index has to come from the values and not
    // from a shared identity.
    const auto left = ascending();
    const auto right = ascending();
    for (size_t i = 0; i < left.size(); ++i)
    {
        for (size_t j = 0; j < right.size(); ++j)
        {
            EXPECT_EQ(left[i] == right[j], i == j) << i << ", " << j;
            EXPECT_EQ(left[i] < right[j], i < j) << i << ", " << j;
        }
    }
    EXPECT_TRUE(Handle<KQxIDedAndDisplayListItemObject>(m_older, nullptr, kFace) ==
                Handle<KQxIDedObject>(m_older, kFace));
}

TEST_F(ObjectHandleTest, EveryKindKnowsItsDatabaseAndRepresentation)
{
    const auto other = SampleDocument::Create();
    // The first object decides the handle's database. The second lies in another document and is
    // reached through the Sec calls.
    const KQxObject compound =
        Handle<KQxCompoundIDedObject>(m_older, new (other->ModelSegment()) SampleObject(L"Far"), kFace);
    for (const KQxObject& handle : {compound, Handle<KQxVMetaObject>(m_older), Handle<KQxIntIDObject>(1u, m_rep, kFace),
                                    Handle<KQxStrIDObject>(L"a", m_rep, kFace)})
    {
        EXPECT_EQ(handle.Database(), &m_document->Database());
        EXPECT_EQ(handle.Rep(), m_rep);
    }
    EXPECT_EQ(compound.KQxCompdIDObj()->SecDatabase(), &other->Database());
    EXPECT_EQ(compound.KQxCompdIDObj()->SecRep(), &other->Rep());

    // The handle must notice the deletion and answer null instead of keeping a dangling pointer.
    delete m_older;
    EXPECT_EQ(compound.KQxIDedObj()->IDedObject(), nullptr);
    EXPECT_EQ(compound.Database(), nullptr);
}

TEST_F(ObjectHandleTest, CopiesShareOneIdentityWhoseCountIsNotPartOfItsValue)
{
    const auto identity = MakeSmartPtr<KQxIntIDObject>(1u, m_rep, kFace);
    {
        const KQxPathedObject first(identity.Get());
        KQxObject second;
        second = first;
        // Self-assignment must neither release the identity nor change its count.
        second = std::as_const(second);
        *identity = KQxIntIDObject(2u, m_rep, kFace);
        // The new value was assigned into the shared identity, so the handle sees it. The count
        // stays at three, one for the smart pointer and two for the handles, because assignment
        // does not copy it; a copy starts at 0.
        EXPECT_EQ(second.KQxIntIDObj()->ID(), 2u);
        EXPECT_EQ(identity->RefCount(), 3u);
        EXPECT_EQ(KQxIntIDObject(*identity).RefCount(), 0u);
    }
    EXPECT_EQ(identity->RefCount(), 1u);
}

TEST_F(ObjectHandleTest, ANullIdentityPointerGivesTheNullHandle)
{
    KQxObjectBase* const none = nullptr;
    for (const KQxPathedObject& object : {KQxPathedObject(), KQxPathedObject(none), KQxPathedObject(KQxPath(), none)})
    {
        EXPECT_TRUE(object.IsNull());
        // As a number this type lies above kFace, which is why the null handle sorts late in the
        // ordering test.
        EXPECT_EQ(object.Type(), 0x7F00000D);
        EXPECT_TRUE(object.Path()->IsNull());
        EXPECT_TRUE(object == KQxPathedObject());
    }
}

} // namespace
