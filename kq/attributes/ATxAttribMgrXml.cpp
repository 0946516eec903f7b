// The XML text of attributes, and the query that runs on it.

#include "kq/attributes/ATxAttribMgr.h"
#include "kq/attributes/XmlName.h"
#include "platform/com/Stream.h"
#include "platform/util/Base64.h"
#include "platform/util/HNxString.h"
#include "platform/xml/KQxXmlElement.h"

#include <limits>

namespace
{

std::wstring Base64Text(ByteView bytes)
{
    // Base64 makes 4 characters of every 3 bytes. The limit of 536,870,911 bytes gives 715,827,884
    // characters, which still fits a signed 32-bit length. The exception ends as empty text in
    // TextOf and as E_FAIL in QueryProxiesByXPath.
    if (bytes.size() > std::numeric_limits<int32_t>::max() / 4)
        throw KQxXmlElement::exception(L"The bytes are too many to be encoded.");
    return HNx::MakeWideString(HNx::EncodeBase64(bytes));
}

/// Stored names are unchecked, and one that holds markup would rewrite the text around it.
KQxXmlElement ElementNamed(std::wstring_view name)
{
    if (name.empty() || !IsXmlName(name))
        throw KQxXmlElement::exception(L"\"" + std::wstring(name) + L"\" cannot name an element.");
    return KQxXmlElement(name);
}

std::wstring_view XmlTypeOf(ATxValueType type)
{
    switch (type)
    {
    case ATxValueType::IntegerType:
        return L"Integer";
    case ATxValueType::DoubleType:
        return L"Double";
    case ATxValueType::StringType:
        return L"String";
    case ATxValueType::ByteArrayType:
        return L"ByteArray";
    default:
        // The empty view tells AttributeXml to write the bare element, with neither a Type nor
        // text.
        return {};
    }
}

KQxXmlElement AttributeXml(const ATxAttribute& attribute)
{
    const ATxValue& value = attribute.GetData();
    KQxXmlElement element = ElementNamed(attribute.NameView());
    if (const std::wstring_view type = XmlTypeOf(value.Type()); !type.empty())
    {
        element[L"Type"] = type;
        const auto plainText = PlainTextOf(value);
        // A value without plain text is written as its encoded bytes: 1, 2, 3 become "AQID". The
        // Type attribute tells a reader which of the two forms the text has.
        element.text(plainText ? *plainText : Base64Text(value.GetBytes()));
    }
    return element;
}

// An exception from one attribute leaves through here, so a single unusable name costs the whole
// set, and the proxy around it, its XML.
KQxXmlElement AttributeSetXml(const ATxAttributeSet& set)
{
    KQxXmlElement element = ElementNamed(set.DisplayNameView());
    for (const ATxAttribute* attribute : set.GetAttributes())
        element.push_back(AttributeXml(*attribute));
    return element;
}

KQxXmlElement ProxyXml(const ATxProxy& proxy)
{
    KQxXmlElement element(L"Object");
    element[L"Type"] = proxy.ObjectType();
    element[L"NamedObject"] = proxy.GetNamedObject().isNamed;
    // These three attributes appear together or not at all, so an XPath that tests one of them
    // cannot select a proxy with an oversized key.
    if (!proxy.HasOversizedKey())
    {
        // Counts the raw bytes, not the encoded characters: a key of 3 bytes has KeySize 3 and 4
        // characters in Key.
        element[L"KeySize"] = static_cast<uint32_t>(proxy.Key().size());
        element[L"Key"] = Base64Text(proxy.Key());
        element[L"UsesContext"] = proxy.UsesContext();
    }
    for (const ATxAttributeSet* set : proxy.GetAttributeSets())
        element.push_back(AttributeSetXml(*set));
    return element;
}

// Sets and attributes are nested in a nameless element before xml() is called, whereas
// ProxyAsXMLText passes its Object element as it is.
KQxXmlElement Wrapped(KQxXmlElement element)
{
    KQxXmlElement outer;
    outer.push_back(std::move(element));
    return outer;
}

/// Empty for null, and for what XML cannot express.
template <class T, class Builder>
std::wstring TextOf(const T* object, Builder build)
{
    // Building and serialising both happen inside the try, so a failure at any depth gives empty
    // text and not a partial one. Exceptions of other types pass through.
    try
    {
        return object ? build(*object).xml() : std::wstring();
    }
    catch (const KQxXmlElement::exception&)
    {
        return {};
    }
}

HRESULT WriteXmlToStream(std::wstring_view text, IStream* stream)
{
    const Bytes bytes = HNx::ToUtf16Bytes(text);
    // Empty text is what TextOf leaves after a failure, and it is refused here so that the stream
    // is not touched. The upper bound keeps the cast to uint32_t below exact.
    if (!stream || bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max())
        return E_FAIL;
    uint32_t written = 0;
    const HRESULT result = stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written);
    // A short write counts as a failure even when the stream reports success: 6 of 10 bytes gives
    // E_FAIL. A failure code from the stream is passed on unchanged.
    return Succeeded(result) && written != bytes.size() ? E_FAIL : result;
}

} // namespace

void ATxAttribMgr::asXML(const ATxAttributeSet* set, IStream* stream) const
{
    std::wstring text;
    AttributeSetAsXMLText(set, text);
    WriteXmlToStream(text, stream);
}

void ATxAttribMgr::AttributeAsXML(const ATxAttribute* attribute, IStream* stream) const
{
    std::wstring text;
    AttributeAsXMLText(attribute, text);
    WriteXmlToStream(text, stream);
}

void ATxAttribMgr::ProxyAsXML(const ATxProxy* proxy, IStream* stream) const
{
    std::wstring text;
    ProxyAsXMLText(proxy, text);
    WriteXmlToStream(text, stream);
}

void ATxAttribMgr::AttributeSetAsXMLText(const ATxAttributeSet* set, std::wstring& text) const
{
    text = TextOf(set, [](const ATxAttributeSet& shown) { return Wrapped(AttributeSetXml(shown)); });
}

void ATxAttribMgr::AttributeAsXMLText(const ATxAttribute* attribute, std::wstring& text) const
{
    text = TextOf(attribute, [](const ATxAttribute& shown) { return Wrapped(AttributeXml(shown)); });
}

void ATxAttribMgr::ProxyAsXMLText(const ATxProxy* proxy, std::wstring& text) const
{
    text = TextOf(proxy, ProxyXml);
}

HRESULT ATxAttribMgr::QueryProxiesByXPath(std::wstring_view xpath, bool firstOnly, ATxMatches& matches) const
{
    // A separate list keeps the candidates out of the caller's matches, which receive only the
    // hits.
    ATxMatches proxies;
    if (const HRESULT result = GetProxies(proxies); Failed(result))
        return result;
    try
    {
        for (const ATxMatch& match : proxies)
        {
            // The XML is rebuilt for each proxy on each query. Without proxies the expression is
            // not evaluated at all, and the answer is S_OK.
            if (!ProxyXml(*match.proxy).SelectSingleNode(xpath))
                continue;
            matches.push_back(match);
            if (firstOnly)
                break;
        }
        return S_OK;
    }
    catch (const KQxXmlElement::exception&)
    {
        // Earlier hits stay in the list: if the first proxy matches and the third throws, the
        // caller gets E_FAIL and one match. With firstOnly the loop would have stopped at the
        // first and answered S_OK.
        return E_FAIL;
    }
}
