/*
 * Fills one libgsf metadata object with standard and custom properties, then has libgsf write it
 * twice into a compound file, once for each of two streams. The values are heap-allocated GValues
 * that pass to the metadata object on insertion. Streams are closed before the file that contains
 * them, and any failed step ends in an exception.
 */
#include "tests/support/StandardSets.h"

#include "platform/os/Paths.h"
#include "platform/storage/Gsf.h"

#include <stdexcept>

namespace
{

// Argument is deduced apart from T so that it may convert to what the setter takes: a vector
// pointer becomes a gpointer, and true a gboolean.
template <class T, class Argument>
GValue* NewValue(GType type, void (*set)(GValue*, T), Argument argument)
{
    // g_value_init needs zeroed memory, hence g_new0.
    GValue* value = g_value_init(g_new0(GValue, 1), type);
    set(value, argument);
    return value;
}

GValue* NewText(const char* text)
{
    return NewValue(G_TYPE_STRING, g_value_set_string, text);
}

GValue* NewTexts(std::initializer_list<const char*> texts)
{
    GsfDocPropVector* vector = gsf_docprop_vector_new();
    for (const char* text : texts)
    {
        GValue* element = NewText(text);
        gsf_docprop_vector_append(vector, element);
        // The vector holds its own copy of the element, so both the content and the allocation are
        // released here.
        g_value_unset(element);
        g_free(element);
    }
    // g_value_take_object takes over the reference from gsf_docprop_vector_new, so no unref
    // follows.
    return NewValue(GSF_DOCPROP_VECTOR_TYPE, g_value_take_object, vector);
}

bool WriteStream(GsfOutfile* file, const char* name, const GsfDocMetaData* data, bool isDocumentSummary)
{
    const GsfPtr<GsfOutput> stream(gsf_outfile_new_child(file, name, false));
    return gsf_doc_meta_data_write_to_msole(data, stream.get(), isDocumentSummary) && gsf_output_close(stream.get());
}

} // namespace

void WriteStandardSets(const std::wstring& path)
{
    const GsfPtr<GsfDocMetaData> data(gsf_doc_meta_data_new());
    const auto add = [&](const char* name, GValue* value) {
        // The metadata object frees both name and value later, so the literal name has to be
        // duplicated.
        gsf_doc_meta_data_insert(data.get(), g_strdup(name), value);
    };
    add(GSF_META_NAME_TITLE, NewText("Équerre"));
    add(GSF_META_NAME_CREATOR, NewText("Ada"));
    add(GSF_META_NAME_COMPANY, NewText("Acme"));
    add(GSF_META_NAME_DOCUMENT_PARTS, NewTexts({"Body", "Rib"}));
    add("Colour", NewText("Grün"));
    add("Count", NewValue(G_TYPE_INT, g_value_set_int, 12));
    add("Weight", NewValue(G_TYPE_DOUBLE, g_value_set_double, 2.5));
    add("Checked", NewValue(G_TYPE_BOOLEAN, g_value_set_boolean, true));

    const GsfPtr<GsfOutput> sink(gsf_output_stdio_new(HNx::NativePath(path).c_str(), nullptr));
    const GsfPtr<GsfOutfile> file(gsf_outfile_msole_new(sink.get()));
    if (!WriteStream(file.get(), "\5SummaryInformation", data.get(), false) ||
        !WriteStream(file.get(), "\5DocumentSummaryInformation", data.get(), true) ||
        !gsf_output_close(GSF_OUTPUT(file.get())))
        throw std::runtime_error("The standard sets were not written.");
}
