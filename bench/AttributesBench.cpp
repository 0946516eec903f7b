/*
 * Times adding attributes to the objects of a document, saving them, reopening them and querying
 * them, with 10,000 and with 100,000 objects. One class builds the document and gives each object
 * the same three attributes, in a single call or object by object, and the benchmarks differ in
 * what they do with it then. The targets at the end compare the two sizes, and one sort of query
 * with another.
 */
#include "bench/BenchHost.h"
#include "bench/Measured.h"
#include "bench/Ratio.h"
#include "host/attributes/SampleAttributes.h"
#include "host/model/SampleModel.h"
#include "kq/attributes/ATxAttribMgr.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace
{

// The two sizes are ten times apart, which is what the linear target assumes. GrowthOf spells them
// out in its names, so they have to be changed together.
constexpr int64_t kFewObjects = 10'000;
constexpr int64_t kManyObjects = 100'000;

/// Faces are named in a context, which grows with the bodies that they lie on.
enum class Objects
{
    kBodies,
    // Ten bodies whatever the number of faces, so the context stays small.
    kFacesOfFewBodies,
    // A body for each face, so the context grows with the faces.
    kFacesOfOwnBodies
};

/// A document with objects that have no attributes yet.
class Workpiece
{
public:
    Workpiece(int64_t count, Objects kind)
    {
        constexpr int64_t kFewBodies = 10;
        // For 10,000 faces this gives 10 bodies of 1,000 faces each, or 10,000 bodies of one face
        // each.
        const auto bodyCount = static_cast<uint32_t>(kind == Objects::kFacesOfFewBodies ? kFewBodies : count);
        SampleModel model(m_document->Database());
        for (uint32_t i = 0; i < bodyCount; ++i)
            model.AddBody(L"B");
        // The remainder deals the faces out in turn: with ten bodies, face 23 lies on body 3. The
        // bodies have to be there first.
        for (uint32_t i = 0; i < count; ++i)
            m_objects.push_back(kind == Objects::kBodies ? model.Body(i) : model.AddFace(i % bodyCount, L"F"));
    }

    SampleDocument& Document() { return *m_document; }
    // Goes through the first object, so a workpiece needs at least one.
    ATxAttribMgr& Manager() { return SampleAttributes::ManagerOf(m_objects.front()); }

    void AddInOneCall()
    {
        ATxMatches matches;
        // One type is passed for the whole list. The first object's will do because the
        // constructor makes objects of one kind.
        Manager().GetRoot()->AddMultipleProxies(Manager().GetHost(), m_objects, m_objects.front().Type(), matches);
        for (const ATxMatch& match : matches)
            Fill(*match.proxy);
    }

    // Does the same work as AddInOneCall with a call for each object, so that a cost paid per call
    // shows up in the ratio.
    void AddOneByOne()
    {
        const ATxAttribMgr& manager = Manager();
        for (const KQxPathedObject& object : m_objects)
        {
            ATxProxy* proxy = nullptr;
            manager.GetRoot()->AddProxy(manager.GetHost(), &object, object.Type(), proxy);
            Fill(*proxy);
        }
    }

    /// Keeps the model out of the file, so that a save is that of the attributes.
    void ForgetModel()
    {
        for (DMeVMeta* object : m_document->ModelSegment()->Objects())
            object->MarkTransient(true);
    }

private:
    static void Fill(ATxProxy& proxy)
    {
        // Price is the one name here that begins with "Pri", so the queries below must find
        // exactly one attribute for each object.
        ATxAttributeSet& set = *proxy.AddAttributeSet(L"Costing", false);
        set.AddAttribute(L"Quantity")->GetData().SetInteger(12);
        set.AddAttribute(L"Price")->GetData().SetDouble(2.5);
        set.AddAttribute(L"Supplier")->GetData().SetString(L"Acme");
    }

    // Declared before the objects, and therefore destroyed after them.
    std::unique_ptr<SampleDocument> m_document = SampleDocument::Create();
    KQxPathedObjects m_objects;
};

void ReportTimePerObject(benchmark::State& state)
{
    using benchmark::Counter;
    // The rate counts the objects of all iterations per second, and the inversion makes it seconds
    // per object: 10,000 objects in 20 ms are reported as 2 microseconds.
    state.counters["per_object"] =
        Counter(static_cast<double>(state.range(0)), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void BothSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(kFewObjects)->Arg(kManyObjects)->Unit(benchmark::kMillisecond);
}

Ratio GrowthOf(const std::string& what, const std::string& benchmark)
{
    return {what + " 100,000 attributed objects against 10,000", benchmark + "/100000", benchmark + "/10000",
            Ratio::kLinear};
}

// Adds the bytes in use in the allocator's arenas to those in blocks that it mapped separately,
// since a large block shows up in the second figure alone.
size_t AllocatedBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

void AddAttributes(benchmark::State& state, Objects kind, void (Workpiece::*add)())
{
    constexpr double kMostBytesPerObject = 2048;
    for (auto _ : state)
    {
        state.PauseTiming();
        // A new workpiece each time, because the objects must not have attributes yet. Building it
        // and destroying it are both left out of the timing.
        auto workpiece = std::make_unique<Workpiece>(state.range(0), kind);
        const size_t before = AllocatedBytes();
        state.ResumeTiming();
        {
            const Measured measured;
            (*workpiece.*add)();
        }
        state.PauseTiming();
        // Has to be read before the workpiece is destroyed, while its attributes are still
        // allocated. Each iteration overwrites the counter, so the last one is reported:
        // 150,000,000 bytes for 100,000 objects are 1,500 an object.
        state.counters["bytes_per_object"] = static_cast<double>(AllocatedBytes() - before) / state.range(0);
        workpiece.reset();
        state.ResumeTiming();
    }
    // Going over the limit labels the result but does not fail the benchmark.
    if (state.counters["bytes_per_object"] > kMostBytesPerObject)
        state.SetLabel("MISSED: more than 2 KB an object");
    ReportTimePerObject(state);
}
BENCHMARK_CAPTURE(AddAttributes, BodiesInOneCall, Objects::kBodies, &Workpiece::AddInOneCall)->Apply(BothSizes);
BENCHMARK_CAPTURE(AddAttributes, BodiesOneByOne, Objects::kBodies, &Workpiece::AddOneByOne)->Apply(BothSizes);
BENCHMARK_CAPTURE(AddAttributes, FacesInOneCall, Objects::kFacesOfOwnBodies, &Workpiece::AddInOneCall)
    ->Apply(BothSizes);
// One by one, the faces lie on ten bodies; the single call above gets the growing context.
BENCHMARK_CAPTURE(AddAttributes, FacesOneByOne, Objects::kFacesOfFewBodies, &Workpiece::AddOneByOne)->Apply(BothSizes);

void SaveAttributes(benchmark::State& state)
{
    // Prepared once, as the same document is saved again in each iteration.
    Workpiece workpiece(state.range(0), Objects::kBodies);
    workpiece.AddInOneCall();
    workpiece.ForgetModel();
    for (auto _ : state)
    {
        const Measured measured;
        if (!workpiece.Document().Save(BenchHost().Path(L"Attributes.kqd")).IsSuccess())
            state.SkipWithError("The document was not saved.");
    }
    ReportTimePerObject(state);
}
BENCHMARK(SaveAttributes)->Apply(BothSizes);

void ReopenAttributes(benchmark::State& state)
{
    // SaveAttributes uses this file name too, so the file is written here for the size at hand
    // before it is opened.
    const std::wstring path = BenchHost().Path(L"Attributes.kqd");
    Workpiece workpiece(state.range(0), Objects::kBodies);
    workpiece.AddInOneCall();
    workpiece.ForgetModel();
    static_cast<void>(workpiece.Document().Save(path));
    for (auto _ : state)
    {
        std::unique_ptr<SampleDocument> document;
        {
            const Measured measured;
            document = SampleDocument::Open(path);
            // Opening the attributes counts as part of the work, and a file that brought none back
            // is reported.
            if (!document || !DMe::InterfaceOf<IFxAttribHost>(&document->Database())->OpenIfExists())
                state.SkipWithError("The attributes did not come back.");
        }
        state.PauseTiming();
        document.reset();
        // Each opening gets its pages from the system anew. Otherwise the allocator keeps the pages of the small
        // document for the next opening and returns those of the large one, and the ratio shows mostly that.
        malloc_trim(0);
        state.ResumeTiming();
    }
    ReportTimePerObject(state);
}
BENCHMARK(ReopenAttributes)->Apply(BothSizes);

/// Queries the documents in turn.
void Query(benchmark::State& state, const wchar_t* name, int64_t documentCount)
{
    std::vector<Workpiece> workpieces;
    // Each workpiece is filled as soon as it is in place. When the vector grows, the pointer to
    // the document moves and the document stays where it is.
    while (std::ssize(workpieces) < documentCount)
        workpieces.emplace_back(state.range(0), Objects::kBodies).AddInOneCall();
    const ATxPattern pattern{.matchName = true, .valid = true, .name = name};
    ATxMatches matches;
    size_t turn = 0;
    for (auto _ : state)
    {
        const Measured measured;
        matches.clear();
        // Takes the documents in rotation: with ten of them, turn 12 queries the one at index 2.
        workpieces[turn++ % workpieces.size()].Manager().QueryAttributes(L"", pattern, matches);
        if (std::ssize(matches) != state.range(0))
            state.SkipWithError("The query did not find one attribute of each object.");
    }
    ReportTimePerObject(state);
}

void QueryAttributes(benchmark::State& state, const wchar_t* name)
{
    Query(state, name, 1);
}
BENCHMARK_CAPTURE(QueryAttributes, Prefix, L"Pri*")->Apply(BothSizes);
// Finds the same attributes as the prefix does, so the two differ in how names are matched and not
// in what is returned.
BENCHMARK_CAPTURE(QueryAttributes, Expression, L"^Pri[a-z]+$")->Apply(BothSizes);

/// A small document that is queried over and over stays in the processor's cache, and a large one does not. Here both
/// sizes go through the same amount of memory, so that their ratio is that of the work.
void QueryAttributesUncached(benchmark::State& state)
{
    // Gives ten documents of 10,000 objects or one of 100,000, so a full round covers 100,000
    // objects either way.
    Query(state, L"Pri*", kManyObjects / state.range(0));
}
BENCHMARK(QueryAttributesUncached)->Apply(BothSizes);

// The last entry compares two patterns at one size, and so has a limit of its own in place of the
// linear one.
const Ratio kRatios[] = {
    GrowthOf("Adding, in one call,", "AddAttributes/BodiesInOneCall"),
    GrowthOf("Adding, one by one,", "AddAttributes/BodiesOneByOne"),
    GrowthOf("Adding, in one call in a growing naming context,", "AddAttributes/FacesInOneCall"),
    GrowthOf("Adding, one by one in a small naming context,", "AddAttributes/FacesOneByOne"),
    GrowthOf("Saving", "SaveAttributes"),
    GrowthOf("Reopening", "ReopenAttributes"),
    GrowthOf("Querying, neither in the processor's cache,", "QueryAttributesUncached"),
    GrowthOf("Querying, one document over and over,", "QueryAttributes/Prefix"),
    {"An attribute query by regular expression against one by prefix", "QueryAttributes/Expression/100000",
     "QueryAttributes/Prefix/100000", 5},
};

} // namespace
