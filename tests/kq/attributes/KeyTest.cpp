/*
 * Checks how proxies are found for objects: by comparing stored keys, by resolving those keys back
 * to objects, or from a cache that spares the naming service. Keys of faces depend on a naming
 * context, which is loaded from a stored blob, kept open between calls and dropped when undo or a
 * failure makes it stale. The tests read the counters of the watched service to tell which route
 * was taken, so they reset them or start a new transaction before measuring.
 */
#include "kq/attributes/ATxCacheDisabler.h"
#include "kq/attributes/ATxLiveCtxt.h"
#include "kq/attributes/ATxNamingMatchingCacheController.h"
#include "kq/attributes/ATxRefCtxtStream.h"
#include "tests/kq/attributes/AttributeFixture.h"

using enum ATxFindMode;
using testing::ElementsAre;

namespace
{

constexpr int32_t kOtherType = 77;

class KeyTest : public AttributeTest
{
protected:
    // Returns one entry per object in the same order, null where no proxy was made. The first
    // object's type is used for the whole list.
    std::vector<ATxProxy*> AddMultiple(const KQxPathedObjects& objects) const
    {
        ATxMatches matches;
        EXPECT_EQ(Root().AddMultipleProxies(&Host(), objects, objects.empty() ? 0 : objects[0].Type(), matches), S_OK);
        std::vector<ATxProxy*> proxies;
        for (const ATxMatch& match : matches)
            proxies.push_back(match.proxy);
        return proxies;
    }

    // The proxy goes in as the candidate and comes back null when it belongs to another object.
    HRESULT Verify(const KQxPathedObject& object, ATxProxy*& proxy) const
    {
        return Manager().FindProxy(object, object.Type(), kVerify, proxy);
    }
};

// Counts the calls that bracket a use of a context. Creating one registers it as the current
// controller.
class CountingController final : public ATxNamingMatchingCacheController
{
public:
    void Reset() override {}
    void BeginUse() override { ++begun; }
    void EndUse() override { ++ended; }

    int begun = 0;
    int ended = 0;
};

TEST_F(KeyTest, EachModeHasItsOwnWordForNotFound)
{
    // With no proxies at all the answer is S_OK and null, even for the mode that otherwise says
    // S_FALSE.
    EXPECT_EQ(Find(Body(1)), Found(S_OK, nullptr));
    ATxProxy* proxy = AddProxy(Body(0));
    // A second proxy for the same body; each mode must still return the first.
    AddProxy(Body(0));
    for (const ATxFindMode mode : {kByKey, kByResolving, kByKeyThenResolving})
    {
        // Without this the cache could answer and the modes would not be told apart.
        NextTransaction();
        EXPECT_EQ(Find(Body(0), mode), Found(S_OK, proxy));
        EXPECT_EQ(Find(Body(1), mode), Found(mode == kByKey ? S_FALSE : S_OK, nullptr));
    }
    // The number 2 is no mode and must be refused, not treated as one of its neighbours.
    EXPECT_EQ(Find(Body(0), static_cast<ATxFindMode>(2)).first, E_INVALIDARG);
}

TEST_F(KeyTest, VerifyingClearsAWrongProxy)
{
    ATxProxy* const right = AddProxy(Face(0));
    ATxProxy* proxy = right;
    EXPECT_EQ(Verify(Face(0), proxy), S_OK);
    EXPECT_EQ(proxy, right);
    // One wrong object of the same type and one of another type.
    for (const KQxPathedObject& wrong : {Face(1), Body(0)})
    {
        // Set again because the previous round cleared it. After the last round it is null, which
        // the final check relies on to get E_INVALIDARG.
        proxy = right;
        EXPECT_EQ(Verify(wrong, proxy), S_FALSE);
        EXPECT_EQ(proxy, nullptr);
    }
    EXPECT_EQ(Verify(Face(0), proxy), E_INVALIDARG);
}

TEST_F(KeyTest, AChangedKeyIsMatchedByResolving)
{
    ATxProxy* proxy = AddProxy(Body(0));
    // From now on the body's key is padded to 20 bytes while the stored one is not, so comparing
    // them fails. Resolving ignores the padding and still leads to the body.
    Naming().keySize = 20;
    NextTransaction();
    EXPECT_EQ(Find(Body(0)), Found(S_FALSE, nullptr));
    EXPECT_EQ(Find(Body(0), kByKeyThenResolving), Found(S_OK, proxy));
    NextTransaction();
    // Adding several must also fall back on resolving; otherwise the body would get a second
    // proxy.
    EXPECT_THAT(AddMultiple({Body(0)}), ElementsAre(proxy));
}

TEST_F(KeyTest, AddingSeveralReusesOnlyTheProxiesFromBefore)
{
    EXPECT_THAT(AddMultiple({}), testing::IsEmpty());
    ATxProxy* existing = AddProxy(Body(0));
    // The list begins with a body, so the face gets no context and no key.
    const auto proxies = AddMultiple({Body(1), Body(0), Face(0), Body(1)});
    // Body 0 had a proxy and reuses it. Body 1 is named twice and gets two, because a proxy made
    // during the call is not reused within it. That makes three, with null for the face.
    ASSERT_EQ(Root().Proxies().size(), 3u);
    EXPECT_THAT(proxies, ElementsAre(Root().Proxies()[1], existing, nullptr, Root().Proxies()[2]));

    const auto faces = AddMultiple({Face(2), Face(1)});
    // Ends the live context, so the face must be resolved from what was stored.
    Manager().EndNamingContext();
    EXPECT_EQ(ObjectOf(faces.at(1)), Face(1));
}

TEST_F(KeyTest, AnOversizedKeyHidesNoOtherProxy)
{
    // One more than fits into 16 bits, whereas 65535 below is the largest such length.
    Naming().keySize = 65536;
    ATxProxy* oversized = AddProxy(Body(0));
    Naming().keySize = 65535;
    ATxProxy* largest = AddProxy(Body(1));
    // Keys are no longer padded, so they equal neither stored key, and the cache is switched off
    // below. What is found from here on is found by resolving.
    Naming().keySize = 0;
    const ATxCacheDisabler noCache(&Manager());

    KQxPathedObjects objects;
    EXPECT_EQ(Manager().GetObjectsOfMatches({{.proxy = oversized}, {.proxy = largest}}, objects), S_OK);
    // The proxy with the oversized key yields a null object in its place, and the one after it is
    // still resolved.
    EXPECT_THAT(objects, ElementsAre(KQxPathedObject(), Body(1)));
    EXPECT_EQ(Find(Body(1), kByResolving), Found(S_OK, largest));
    EXPECT_EQ(AddMultiple({Body(2), Body(1)}).at(1), largest);

    // Asked about alone, the same proxy is an error and not merely unresolved, and verifying it
    // fails likewise.
    EXPECT_EQ(Manager().GetObjectOfProxy(oversized, objects[0]), E_FAIL);
    EXPECT_EQ(Verify(Body(0), oversized), E_FAIL);
    EXPECT_EQ(Manager().GetObjectsOfMatches({ATxMatch()}, objects), E_INVALIDARG);
}

TEST_F(KeyTest, MigratingRetypesOrMerges)
{
    const KQxPathedObject alone = Body(0), merging = Body(1);
    ATxProxy* retyped = AddProxy(alone, kOtherType);
    // The target type 0 stands for the object's own. No proxy of that type exists yet, so the old
    // one is kept and only its type changes.
    EXPECT_EQ(Root().MigrateProxyFrom(&alone, kOtherType, 0), S_OK);
    EXPECT_EQ(Find(alone), Found(S_OK, retyped));

    AddProxy(merging, kOtherType)->AddAttributeSet(L"Old", false);
    ATxProxy* survivor = AddProxy(merging);
    // Here a proxy of the target type exists already. It takes over the attribute set and the
    // other proxy disappears, which leaves two in all.
    EXPECT_EQ(Root().MigrateProxyFrom(&merging, kOtherType, kBodyObject), S_OK);
    EXPECT_THAT(Root().Proxies(), ElementsAre(retyped, survivor));
    EXPECT_NE(survivor->FindAttributeSet(L"Old"), nullptr);
    EXPECT_EQ(Find(merging), Found(S_OK, survivor));
    EXPECT_EQ(Root().MigrateProxyFrom(nullptr, kOtherType, 0), E_INVALIDARG);
}

TEST_F(KeyTest, ARetypedProxyNoLongerCountsAsCachedUnderItsOldType)
{
    // Added through the call for several, which leaves this proxy out of the cache. The one added
    // below is in it.
    ATxProxy* uncached = AddMultiple({Body(0)}).at(0);
    const KQxPathedObject moving = Body(1);
    AddProxy(moving);
    {
        const ATxCacheDisabler noCache(nullptr);
        // Takes the cached proxy away from the body type, leaving one that is not cached. If the
        // moved one still counted as cached, that count of one would match the one proxy left, and
        // the cache would seem complete without knowing body 0.
        Root().MigrateProxyFrom(&moving, kBodyObject, kOtherType);
    }
    EXPECT_EQ(Find(Body(0)), Found(S_OK, uncached));
}

TEST_F(KeyTest, TheCacheSparesTheServiceUnlessItIsDisabled)
{
    ATxProxy* proxy = AddProxy(Body(0));
    Naming().keys = 0;
    const auto callsOfThreeSearches = [&] {
        EXPECT_EQ(Find(Body(0)), Found(S_OK, proxy));
        EXPECT_EQ(Find(Body(1)), Found(S_FALSE, nullptr));
        EXPECT_EQ(ObjectOf(proxy), Body(0));
        // Reads the counters and zeroes them in one step, so the next round starts afresh.
        return std::exchange(Naming().keys, 0) + std::exchange(Naming().resolutions, 0);
    };
    {
        const ATxCacheDisabler outer(&Manager());
        // A temporary that ends at once. The cache must stay off afterwards because the outer one
        // is still alive.
        ATxCacheDisabler{nullptr};
        // With the cache off, the three searches cost three calls to the service; after the block
        // they cost none.
        EXPECT_EQ(callsOfThreeSearches(), 3);
    }
    EXPECT_EQ(callsOfThreeSearches(), 0);
}

TEST_F(KeyTest, TheCacheKnowsEveryObjectInWhateverOrderItIsAskedAbout)
{
    std::vector<ATxProxy*> proxies;
    for (uint32_t body = 0; body < 5; ++body)
        proxies.push_back(AddProxy(Body(body)));
    Naming().keys = 0;
    // Neither ascending nor descending, and 4 comes twice, so the answers cannot depend on where
    // the last search stopped.
    for (const uint32_t body : {4, 0, 2, 3, 1, 4})
        EXPECT_EQ(Find(Body(body)), Found(S_OK, proxies[body]));
    // Even that an object has no proxy is known to the cache, as the key count of 0 shows.
    EXPECT_EQ(Find(Body(5)), Found(S_FALSE, nullptr));
    EXPECT_EQ(Naming().keys, 0);
}

TEST_F(KeyTest, AKeyFindsTheFirstProxyWithItInWhateverOrderItIsAskedAbout)
{
    std::vector<ATxProxy*> proxies;
    for (uint32_t body = 0; body < 4; ++body)
        proxies.push_back(AddProxy(Body(body)));
    const ATxCacheDisabler noCache(nullptr);
    // Asks for 3 before 2 and then starts over, so a search must remember the proxies it passed on
    // the way to a later one.
    for (const uint32_t body : {0, 1, 3, 2, 0, 1, 2, 3})
        EXPECT_EQ(Find(Body(body)), Found(S_OK, proxies[body]));
    // Gives body 0 a second proxy with the same key. The first must still be found, also when
    // asked for twice in a row.
    AddProxy(Body(0));
    for (const uint32_t body : {1, 2, 3, 0, 0})
        EXPECT_EQ(Find(Body(body)), Found(S_OK, proxies[body]));
}

TEST_F(KeyTest, ALaterTransactionFindsBodiesAfreshAndStillKnowsFaces)
{
    ATxProxy* body = AddProxy(Body(0));
    ATxProxy* face = AddProxy(Face(0));
    Naming().keys = 0;
    DMeTransactionManager::Get().Begin();
    EXPECT_EQ(Find(Body(0)), Found(S_OK, body));
    EXPECT_EQ(Find(Face(0)), Found(S_OK, face));
    // The one key is for the body. The face was still known from before the transaction.
    EXPECT_EQ(Naming().keys, 1);
    DMeTransactionManager::Get().Commit();
}

TEST_F(KeyTest, AnObjectsOtherProxiesAreNeitherConfusedNorLost)
{
    ATxProxy* otherType = AddProxy(Body(0), kOtherType);
    ATxProxy* first = AddProxy(Body(0));
    ATxProxy* second = AddProxy(Body(0));
    // The proxy of the other type was added first, but a search goes by type as well as object.
    EXPECT_EQ(Find(Body(0)), Found(S_OK, first));
    Root().DeleteProxy(otherType);
    Root().DeleteProxy(first);
    // Once the first is deleted, the second must take its place instead of the body counting as
    // without a proxy.
    EXPECT_EQ(Find(Body(0)), Found(S_OK, second));
}

TEST_F(KeyTest, TheContextIsLoadedOnceAndAgainOnlyToShedAQuery)
{
    AddProxy(Face(0));
    Reload();
    EXPECT_EQ(ObjectOf(Root().Proxies().at(0)), Face(0));
    AddMultiple({Face(0, 1)});
    // Loaded once for resolving after the reload; the addition then goes on with the same context.
    EXPECT_EQ(Naming().loads, 1);

    const Bytes before(Root().RefCtxt().Blob().begin(), Root().RefCtxt().Blob().end());
    // Searching for faces without proxies needs their keys too, which leaves traces in the live
    // context but loads nothing.
    Find(Face(2));
    Find(Face(1));
    EXPECT_EQ(Naming().loads, 1);
    AddProxy(Face(0));
    // Before something is stored, the context is loaded again to get rid of those traces. The
    // unchanged blob shows that none were saved, and the count below that the old context was
    // closed.
    EXPECT_EQ(Naming().loads, 2);
    EXPECT_THAT(Root().RefCtxt().Blob(), testing::ElementsAreArray(before));
    EXPECT_EQ(Naming().OpenContextCount(), 1u);
}

TEST_F(KeyTest, TakingBackATransactionEndsTheContextThatChangedInIt)
{
    DMeTransactionManager& transactions = DMeTransactionManager::Get();
    ATxProxy* proxy = AddProxy(Face(0));
    transactions.Begin();
    // Nothing changed in this transaction, so the open context is still valid and stays.
    transactions.Abort();
    EXPECT_EQ(Naming().OpenContextCount(), 1u);

    transactions.Begin();
    AddProxy(Face(1));
    transactions.Commit();
    transactions.Undo();
    // The context had taken in face 1, which undoing removed, so it no longer fits the stored blob
    // and must be closed.
    EXPECT_EQ(Naming().OpenContextCount(), 0u);
    // Opens a context again from the restored blob, so the redo below has one to end.
    EXPECT_EQ(ObjectOf(proxy), Face(0));
    EXPECT_EQ(Naming().resolutions, 1);
    transactions.Redo();
    EXPECT_EQ(Naming().OpenContextCount(), 0u);
}

TEST_F(KeyTest, FailuresOfTheServiceArePassedOnAndSpoilNothing)
{
    const KQxPathedObject kept = Face(0), refused = Face(1);
    ATxProxy* proxy = nullptr;
    Naming().failsToSave = true;
    // Fails before there is a stored context, the attempt below once there is one. Both must leave
    // no proxy behind.
    EXPECT_EQ(Root().AddProxy(&Host(), &refused, kFaceObject, proxy), STG_E_WRITEFAULT);
    Naming().failsToSave = false;
    AddProxy(kept);
    // One open context, so the failed attempt has not left its own open.
    EXPECT_EQ(Naming().OpenContextCount(), 1u);
    Naming().failsToSave = true;
    EXPECT_EQ(Root().AddProxy(&Host(), &refused, kFaceObject, proxy), STG_E_WRITEFAULT);
    EXPECT_EQ(proxy, nullptr);

    // Without a live context the next search has to load one, which is what fails here.
    Manager().EndNamingContext();
    Naming().failsToLoad = true;
    EXPECT_EQ(Find(kept), Found(STG_E_READFAULT, nullptr));
    EXPECT_EQ(Root().MigrateProxyFrom(&kept, kFaceObject, kOtherType), STG_E_READFAULT);

    Reload();
    ASSERT_EQ(Root().Proxies().size(), 1u);
    // Asks for the face anew, since kept comes from the document closed by Reload. The new service
    // has its switches off, and only the proxy that was added successfully is there.
    EXPECT_EQ(ObjectOf(Root().Proxies()[0]), Face(0));
}

TEST_F(KeyTest, TheControllerBracketsEachUseOfAContextWhileItLives)
{
    auto controller = std::make_unique<CountingController>();
    AddProxy(Body(0));
    AddProxy(Face(0));
    // Bodies need no context, so only the face caused a use, and it was ended as well.
    EXPECT_EQ(std::pair(controller->begun, controller->ended), std::pair(1, 1));

    ATxLiveCtxt context(ATxLiveCtxt::ReuseCheck::kReuseAlways);
    context.SetUsesContext(true);
    // Saying it twice must begin the use only once: begun goes from 1 to 2, not to 3.
    context.SetUsesContext(true);
    EXPECT_EQ(controller->begun, 2);
    // A copy that is destroyed at once and leaves no controller registered. The context outlives
    // the original as well, so it must end without one.
    CountingController{*controller};
    EXPECT_EQ(ATxNamingMatchingCacheController::GetCacheController(), nullptr);
    controller.reset();
}

TEST(ContextBlobTest, GrowsByItsMarginAndNeverShrinks)
{
    const auto write = [](DMeVector<uint8_t>& blob, std::initializer_list<std::string_view> pieces) {
        ATxRefCtxtStream device(blob);
        const auto file = MakeCom<WKxSocketFile>(device);
        for (const std::string_view piece : pieces)
            file->Write(piece.data(), static_cast<uint32_t>(piece.size()), nullptr);
        return blob.size();
    };
    DMeVector<uint8_t> blob, other;
    // The 10 bytes written plus a margin of 2828.
    EXPECT_EQ(write(blob, {"0123456789"}), 2838u);
    // Starts at the beginning again and overwrites five bytes; the size stays although less was
    // written.
    EXPECT_EQ(write(blob, {"abcde"}), 2838u);
    // The first piece makes room for 4 + 2828 bytes, and the second fits into that, so the margin
    // is not added again.
    EXPECT_EQ(write(other, {"0123", "456789"}), 2832u);

    std::string text(3000, '?');
    ATxRefCtxtStream device(blob);
    // Asks for 3000 bytes but gets the 2838 there are: the new start, the rest of the older text
    // and the zeros of the margin.
    text.resize(device.Read(text.data(), 3000));
    EXPECT_EQ(text, "abcde56789" + std::string(2828, '\0'));
    // At the end a read returns 0 bytes.
    EXPECT_EQ(device.Read(text.data(), 1), 0u);
}

} // namespace
