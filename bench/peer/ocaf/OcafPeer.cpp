// The work of the peer comparison, done with the peer framework: a document whose main label has N children, each
// with named data of three values; the document saved, closed and opened again; every value read back by label and
// checked. Usage: ocafpeer COUNT. Prints "NAME VALUE" lines as kqpeer does: the steps' seconds, the file's size in
// bytes and the process's peak resident memory in kilobytes. A wrong or missing value fails the program.

#include <sys/resource.h>

#include <BinLDrivers.hxx>
#include <TDF_Label.hxx>
#include <TDataStd_NamedData.hxx>
#include <TDocStd_Application.hxx>
#include <TDocStd_Document.hxx>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace
{

const TCollection_ExtendedString kCount("Count");
const TCollection_ExtendedString kMass("Mass");
const TCollection_ExtendedString kNote("Note");
const TCollection_ExtendedString kNoteText("hello");

/// Prints how long the steps take, each from the end of the one before.
class Steps
{
public:
    void Done(const char* step)
    {
        const auto now = std::chrono::steady_clock::now();
        std::printf("%s %.6f\n", step, std::chrono::duration<double>(now - m_start).count());
        std::fflush(stdout);
        m_start = now;
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

[[noreturn]] void Fail(const std::string& message)
{
    throw std::runtime_error(message);
}

void Add(const Handle(TDocStd_Document) & document, int count)
{
    const TDF_Label main = document->Main();
    for (int i = 1; i <= count; ++i)
    {
        const Handle(TDataStd_NamedData) data = TDataStd_NamedData::Set(main.FindChild(i));
        data->SetInteger(kCount, i);
        data->SetReal(kMass, i * 0.5);
        data->SetString(kNote, kNoteText);
    }
}

void ReadBack(const Handle(TDocStd_Document) & document, int count)
{
    const TDF_Label main = document->Main();
    for (int i = 1; i <= count; ++i)
    {
        const TDF_Label label = main.FindChild(i, false);
        Handle(TDataStd_NamedData) data;
        if (label.IsNull() || !label.FindAttribute(TDataStd_NamedData::GetID(), data))
            Fail("Label " + std::to_string(i) + " has no named data.");
        const bool isRight = data->HasInteger(kCount) && data->GetInteger(kCount) == i && data->HasReal(kMass) &&
                             data->GetReal(kMass) == i * 0.5 && data->HasString(kNote) &&
                             data->GetString(kNote) == kNoteText;
        if (!isRight)
            Fail("Label " + std::to_string(i) + " has a wrong or missing value.");
    }
}

void Run(const std::string& path, int count)
{
    const Handle(TDocStd_Application) application = new TDocStd_Application;
    BinLDrivers::DefineFormat(application);
    Steps steps;

    Handle(TDocStd_Document) document;
    application->NewDocument("BinLOcaf", document);
    Add(document, count);
    steps.Done("add");

    if (application->SaveAs(document, TCollection_ExtendedString(path.c_str())) != PCDM_SS_OK)
        Fail("The document was not saved.");
    steps.Done("save");

    application->Close(document);
    document.Nullify();
    steps.Done("close");

    if (const PCDM_ReaderStatus status = application->Open(TCollection_ExtendedString(path.c_str()), document);
        status != PCDM_RS_OK)
        Fail("The document did not open: status " + std::to_string(status) + ".");
    steps.Done("reopen");

    ReadBack(document, count);
    steps.Done("read_back");

    std::printf("file_bytes %llu\n", static_cast<unsigned long long>(std::filesystem::file_size(path)));
    application->Close(document);
}

} // namespace

int main(int argc, char* argv[])
{
    int count = 0;
    const std::string_view argument = argc == 2 ? argv[1] : "";
    if (std::from_chars(argument.data(), argument.data() + argument.size(), count).ptr !=
            argument.data() + argument.size() ||
        count <= 0)
    {
        std::cerr << "Usage: ocafpeer COUNT\n";
        return EXIT_FAILURE;
    }

    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") + "/ocafpeer.XXXXXX";
    if (!mkdtemp(folder.data()))
    {
        std::cerr << "ocafpeer: no temporary folder\n";
        return EXIT_FAILURE;
    }
    int status = EXIT_SUCCESS;
    try
    {
        // The format adds its extension to a path that lacks it.
        Run(folder + "/Peer.cbfl", count);
    }
    catch (const std::exception& error)
    {
        std::cerr << "ocafpeer: " << error.what() << '\n';
        status = EXIT_FAILURE;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (status != EXIT_SUCCESS)
        return status;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
    return EXIT_SUCCESS;
}
