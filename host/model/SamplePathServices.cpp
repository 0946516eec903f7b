/*
 * Converts a path between its assembly, occurrence and passive forms. A conversion reads one form,
 * builds the next with MakePath and stores it in the same path through TransferReferences, under
 * the key of the new form. Going towards ids, the nodes are narrowed to live occurrences by
 * OccurrencesAmong; going back, SampleAssembly::Follow resolves the ids from the path's start.
 */
#include "host/model/SamplePathServices.h"

#include "host/model/SampleAssembly.h"

namespace
{

constexpr auto kAssemblyPath = KQxPath::kAssemblyPath;
constexpr auto kOccurrencePath = KQxPath::kOccurrencePath;
constexpr auto kPassivePath = KQxPath::kPassivePath;

UFRxActiveOccPath OccurrencesAmong(const KQxPath::References& nodes)
{
    UFRxActiveOccPath active;
    for (const DMeRef<DMeIDed>& node : nodes)
    {
        // A node of another type, or one whose target is gone, is left out, so the result can be
        // shorter than the input.
        if (const auto occurrence = node.As<SampleOccurrence>(); occurrence.HasTarget())
            active.Append(occurrence, occurrence->Id());
    }
    return active;
}

} // namespace

void SampleAssemblyPathUtil::FillOccurrencePath(KQxPath& path)
{
    TransferReferences(path, kOccurrencePath,
                       MakePath(kOccurrencePath, GetActiveOccPath(path).Occurrences(), path.Start(), path.End()));
}

void SampleAssemblyPathUtil::FillAssemblyPath(KQxPath& path)
{
    // A separate list, so putting the root in front does not alter the references read from the
    // path.
    KQxPath::References nodes = GetReferences(path, kOccurrencePath);
    // If the start belongs to no assembly, the new form holds just the occurrences.
    if (SampleAssembly* assembly = SampleAssembly::Of(path.Start()))
        nodes.insert(nodes.begin(), assembly->RootNode());
    TransferReferences(path, kAssemblyPath, MakePath(kAssemblyPath, std::move(nodes), path.Start(), path.End()));
}

UFRxActiveOccPath SampleAssemblyPathUtil::GetActiveOccPath(const KQxPath& path)
{
    return OccurrencesAmong(GetReferences(path, kAssemblyPath));
}

bool SampleAssemblyPathUtil::GetPassiveOccPath(const KQxPath& path, UFRxPassiveOccPath& passive)
{
    passive = GetActiveOccPath(path).PassiveOccPath();
    // With a length of 3 and one node lost, 2 ids remain and the answer is false.
    return passive.Ids().size() == path.Length();
}

void SampleOccurrencePathUtil::FillOccurrencePath(KQxPath& path)
{
    const auto occurrences = SampleAssembly::Follow(path.PassiveOccurrencePath(), path.Start());
    TransferReferences(path, kOccurrencePath,
                       MakePath(kOccurrencePath, KQxPath::References(occurrences.begin(), occurrences.end()),
                                path.Start(), path.End()));
}

void SampleOccurrencePathUtil::FillPassivePath(KQxPath& path)
{
    const UFRxActiveOccPath active = OccurrencesAmong(GetReferences(path, kOccurrencePath));
    // One named list supplies both iterators below; two calls could return two different lists.
    const auto ids = active.PassiveOccPath().Ids();
    TransferReferences(path, kPassivePath, MakePath(kPassivePath, path.Start(), {ids.begin(), ids.end()}, {}));
}

std::vector<DMeDatabase*> SampleOccurrencePathUtil::GetDatabaseChain(const UFRxPassiveOccPath& ids, DMeDatabase* start)
{
    std::vector<DMeDatabase*> chain;
    // The start is not put in the chain, and a database that is placed twice in a row appears
    // twice.
    for (const SampleOccurrence* occurrence : SampleAssembly::Follow(ids.Ids(), start))
        chain.push_back(occurrence->PlacedDatabase());
    return chain;
}
