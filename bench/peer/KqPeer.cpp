// The work of the peer comparison, done with kq in the sample host: a document whose model has N bodies, each with a
// set "Data" of three attributes; the document saved, closed and opened again; every value read back by object and
// checked. Usage: kqpeer COUNT. Prints "NAME VALUE" lines: the steps' seconds, the file's size in bytes and the
// process's peak resident memory in kilobytes. A wrong or missing value fails the program.

#include "host/SampleHost.h"
#include "host/attributes/SampleAttributes.h"
#include "host/model/SampleModel.h"
#include "kq/attributes/ATxAttribMgr.h"
#include "platform/os/Files.h"
#include "platform/util/Format.h"
#include "platform/util/HNxString.h"
#include "platform/util/ScopeGuards.h"

#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <iostream>
#include <stdexcept>

namespace
{

constexpr const wchar_t* kSet = L"Data";
constexpr const wchar_t* kCount = L"Count";
constexpr const wchar_t* kMass = L"Mass";
constexpr const wchar_t* kNote = L"Note";
constexpr const wchar_t* kNoteText = L"hello";

/// Prints how long the steps take, each from the end of the one before.
class Steps
{
public:
    void Done(const char* step)
    {
        // The clock is read before printing, and that reading starts the next step, so the time
        // spent printing falls into the next step and no time is lost between them.
        const auto now = std::chrono::steady_clock::now();
        std::cout << HNx::FormatString8("{} {:.6f}\n", step, std::chrono::duration<double>(now - m_start).count());
        m_start = now;
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Throws rather than exits, so that the document and host are destroyed and main can still remove
// the temporary folder.
[[noreturn]] void Fail(const std::string& message)
{
    throw std::runtime_error(message);
}

// Gives body number i, counted from 1, the values that ReadBack later works out again from i
// alone; the two must change together.
void Add(SampleDocument& document, uint32_t count)
{
    SampleModel model(document.Database());
    // A handle needs no body behind it.
    const ATxAttribMgr& manager = SampleAttributes::ManagerOf(model.Body(0));
    for (uint32_t i = 1; i <= count; ++i)
    {
        const KQxPathedObject object = model.AddBody(L"Body");
        ATxProxy* proxy = nullptr;
        if (Failed(manager.GetRoot()->AddProxy(manager.GetHost(), &object, object.Type(), proxy)))
            Fail(HNx::FormatString8("Body {} was given no proxy.", i));
        ATxAttributeSet& set = *proxy->AddAttributeSet(kSet, false);
        set.AddAttribute(kCount)->GetData().SetInteger(static_cast<int32_t>(i));
        // Halves of 32-bit integers are exact in a double, so ReadBack may compare with ==. Body 3
        // gets 1.5.
        set.AddAttribute(kMass)->GetData().SetDouble(i * 0.5);
        set.AddAttribute(kNote)->GetData().SetString(kNoteText);
    }
    manager.GetRoot()->UpdateRevisionGUID();
}

// Finds a value and insists on its type, so a missing attribute and one of another type fail
// alike. The number i serves the message alone.
const ATxValue& ValueOf(const ATxAttributeSet& set, const wchar_t* name, ATxValueType type, uint32_t i)
{
    const ATxAttribute* attribute = set.FindAttribute(name);
    if (!attribute || attribute->GetData().Type() != type)
        Fail(HNx::FormatString8("Body {} lacks its {}.", i, HNx::MakeNarrowString(name)));
    return attribute->GetData();
}

void ReadBack(SampleDocument& document, uint32_t count)
{
    const SampleModel model(document.Database());
    ATxAttribMgr& manager = SampleAttributes::ManagerOf(model.Body(0));
    for (uint32_t i = 1; i <= count; ++i)
    {
        // Body counts from 0 while the stored values count from 1: body 0 must hold Count 1 and
        // Mass 0.5.
        const KQxPathedObject object = model.Body(i - 1);
        ATxProxy* proxy = nullptr;
        // The result must be S_OK itself; S_FALSE, which is also a success code, counts as not
        // found.
        if (manager.FindProxy(object, object.Type(), ATxFindMode::kByKey, proxy) != S_OK || !proxy)
            Fail(HNx::FormatString8("Body {} has no proxy.", i));
        const ATxAttributeSet* set = manager.FindAttributeSet(proxy, kSet);
        if (!set)
            Fail(HNx::FormatString8("Body {} has no set.", i));
        // ValueOf throws for what is absent or mistyped, so a false result here means a value that
        // differs.
        const bool isRight =
            ValueOf(*set, kCount, ATxValueType::IntegerType, i).GetInteger() == static_cast<int32_t>(i) &&
            ValueOf(*set, kMass, ATxValueType::DoubleType, i).GetDouble() == i * 0.5 &&
            ValueOf(*set, kNote, ATxValueType::StringType, i).GetString() == kNoteText;
        if (!isRight)
            Fail(HNx::FormatString8("Body {} has a wrong value.", i));
    }
}

// Runs the steps in a fixed order, since each needs the state the one before left. The host is
// declared before the document and so outlives it, even when a step throws.
void Run(const std::wstring& folder, uint32_t count)
{
    SampleHost host(folder);
    const std::wstring path = host.Path(L"Peer.kqd");
    // The clock starts here, after the host is up, which keeps its start-up out of the "add" step.
    Steps steps;

    auto document = SampleDocument::Create();
    Add(*document, count);
    steps.Done("add");

    if (!document->Save(path).IsSuccess())
        Fail("The document was not saved.");
    steps.Done("save");

    // Releasing the document is the "close" step, and it makes the next step work from the saved
    // file.
    document.reset();
    steps.Done("close");

    document = SampleDocument::Open(path);
    // The attributes are opened explicitly within this step, so their cost counts as reopening and
    // not as reading back.
    if (!document || !DMe::InterfaceOf<IFxAttribHost>(&document->Database())->OpenIfExists())
        Fail("The document or its attributes did not open.");
    steps.Done("reopen");

    ReadBack(*document, count);
    steps.Done("read_back");

    std::cout << "file_bytes " << HNx::GetFileSize(path) << '\n';
    document.reset();
}

} // namespace

int main(int argc, char* argv[])
{
    uint32_t count = 0;
    const std::string_view argument = argc == 2 ? argv[1] : "";
    // The whole argument must be digits: "12x" stops at the x and is refused. An empty argument or
    // a number too large for 32 bits leaves the count at 0, which the second test catches.
    if (std::from_chars(argument.data(), argument.data() + argument.size(), count).ptr !=
            argument.data() + argument.size() ||
        count == 0)
    {
        std::cerr << "Usage: kqpeer COUNT\n";
        return EXIT_FAILURE;
    }

    const std::wstring folder = HNx::CreateTemporaryFolder();
    if (folder.empty())
        return EXIT_FAILURE;
    // Set up before the try block, so the folder is removed on success and failure alike, after
    // Run has destroyed the host that used it.
    const ScopeExit cleanUp([&] { static_cast<void>(HNx::RemoveFolderTree(folder)); });
    try
    {
        Run(folder, count);
    }
    catch (const std::exception& error)
    {
        std::cerr << "kqpeer: " << error.what() << '\n';
        return EXIT_FAILURE;
    }

    // The peak covers the whole process, host start-up included, and is printed only after every
    // check has passed. Linux gives it in kilobytes.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << "peak_rss_kb " << usage.ru_maxrss << '\n';
    return EXIT_SUCCESS;
}
