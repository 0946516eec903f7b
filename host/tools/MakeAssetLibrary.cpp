/*
 * Compiles an XML description into a binary asset library, using a schema folder, and reports the
 * outcome through the exit code and stderr.
 */
#include "platform/assets/LibrarySource.h"
#include "platform/os/Files.h"
#include "platform/util/HNxString.h"
#include "platform/xml/KQxXmlElement.h"

#include <cstdio>
#include <cstdlib>

namespace
{

int Fail(const char* file, const std::string& reason)
{
    std::fprintf(stderr, "%s: %s\n", file, reason.c_str());
    return EXIT_FAILURE;
}

} // namespace

int main(int argumentCount, char* arguments[])
{
    // The count includes the program's own name, hence four for three arguments.
    if (argumentCount != 4)
        return Fail("usage", "kqmakeassets SCHEMA_FOLDER SOURCE.xml LIBRARY.qorvlib");

    try
    {
        KQxXmlElement source;
        source.load(HNx::MakeWideString(arguments[2]));
        // Compilation finishes in memory before the output is opened, so a source that fails to
        // compile does not disturb an existing library.
        const Bytes library = quorvane::platform::assets::CompileLibrary(source, HNx::MakeWideString(arguments[1]));
        const FileStatus saved = HNx::SaveFile(HNx::MakeWideString(arguments[3]), library);
        return saved ? EXIT_SUCCESS : Fail(arguments[3], saved.Message());
    }
    catch (const KQxXmlElement::exception& error)
    {
        return Fail(arguments[2], error.what());
    }
}
