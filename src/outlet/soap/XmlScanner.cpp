/*
 * Reads an XML text in one forward pass, an element at a time, without building a tree. After
 * nextChild() has moved to an element, the caller takes it with readText(), passes it with skip(),
 * or walks into it with more nextChild() calls. For <a><b>1</b><c/></a> the calls answer: true at
 * a, true at b, readText() gives 1, true at c, false as c ends, false as a ends. The open names,
 * the namespace bindings and the depth move together with each start and end. The first error is
 * kept and stops the reading.
 */
#include "XmlScanner.h"

#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace soap
{

namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Takes any byte that cannot end a name instead of checking XML's own name rules. The colon
// passes, so a prefix stays in the qualified name, and so do the bytes of UTF-8 letters.
bool isNameChar(char c)
{
    return !isSpace(c) && c != '>' && c != '/' && c != '=' && c != '<' && c != '"' && c != '\'';
}

} // namespace

// Names and attribute values are kept as views into m_xml, not as copies, so the scanner must
// outlive every view taken from it. A UTF-8 byte order mark is stepped over.
XmlScanner::XmlScanner(const QByteArray& xml) : m_xml(xml), m_data(m_xml.constData()), m_size(m_xml.size())
{
    if (m_size >= 3 && std::memcmp(m_data, "\xEF\xBB\xBF", 3) == 0)
        m_at = 3;
}

void XmlScanner::fail(const QString& what, bool early)
{
    // Only the first failure is recorded; what follows it is usually its consequence. Moving m_at
    // to the end leaves the callers nothing more to find.
    if (m_error.isEmpty()) {
        m_error = what;
        m_endedEarly = early;
    }
    m_at = m_size;
}

QByteArray XmlScanner::resolve(QByteArrayView prefix) const
{
    // Searched from the newest binding back, so an inner declaration hides an outer one. An inner
    // xmlns="" is found first and answers the empty namespace.
    for (auto it = m_bindings.rbegin(); it != m_bindings.rend(); ++it)
        if (it->prefix == prefix)
            return it->uri;
    if (prefix == "xml")
        return "http://www.w3.org/XML/1998/namespace";
    return {};
}

QString XmlScanner::decode(QByteArrayView raw)
{
    // Text without '&' is the common case and is converted in one go, without the byte loop.
    if (!raw.contains('&'))
        return QString::fromUtf8(raw);
    // Collected as UTF-8 bytes and converted once at the end, so a letter of several bytes is
    // never split.
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const qsizetype end = raw.indexOf(';', i);
        if (end < 0) {
            fail(u"an entity without its ';'"_s);
            return {};
        }
        const QByteArrayView name = raw.sliced(i + 1, end - i - 1);
        if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "amp")
            out += '&';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.startsWith('#')) {
            bool ok = false;
            // "&#x41;" is read in base 16 and "&#65;" in base 10; both give "A". Zero and values
            // above 0x10FFFF are refused.
            const uint code = name.startsWith("#x")
                                  ? QByteArray(name.sliced(2).data(), name.size() - 2).toUInt(&ok, 16)
                                  : QByteArray(name.sliced(1).data(), name.size() - 1).toUInt(&ok, 10);
            if (!ok || code == 0 || code > 0x10FFFF) {
                fail(u"a character reference out of range"_s);
                return {};
            }
            const char32_t ucs4 = char32_t(code);
            out += QString::fromUcs4(&ucs4, 1).toUtf8();
        } else {
            fail(u"the entity &%1; is not defined"_s.arg(QString::fromUtf8(name)));
            return {};
        }
        i = end;
    }
    return QString::fromUtf8(out);
}

bool XmlScanner::skipMarkup()
{
    // m_at is at '<' followed by '!' or '?'.
    if (m_at + 1 < m_size && m_data[m_at + 1] == '?') {
        const qsizetype end = QByteArrayView(m_data + m_at, m_size - m_at).indexOf("?>");
        if (end < 0) {
            fail(u"a processing instruction without its end"_s, true);
            return false;
        }
        m_at += end + 2;
        return true;
    }
    const QByteArrayView rest(m_data + m_at, m_size - m_at);
    if (rest.startsWith("<!--")) {
        // The search starts after the four characters of "<!--", so that the dashes of the opening
        // are not taken for part of the end.
        const qsizetype end = rest.indexOf("-->", 4);
        if (end < 0) {
            fail(u"a comment without its end"_s, true);
            return false;
        }
        m_at += end + 3;
        return true;
    }
    // Fewer than nine characters left may be the start of a longer marker that was cut off, such
    // as "<!DOC", so that error is marked as an early end.
    if (rest.startsWith("<!DOCTYPE"))
        fail(u"a document type declaration is not accepted"_s);
    else
        fail(u"unexpected markup"_s, rest.size() < 9);
    return false;
}

bool XmlScanner::readStartTag()
{
    // m_at is at '<' of a start tag.
    qsizetype i = m_at + 1;
    const qsizetype nameStart = i;
    while (i < m_size && isNameChar(m_data[i]))
        ++i;
    const QByteArrayView qname(m_data + nameStart, i - nameStart);
    if (qname.isEmpty()) {
        fail(u"an element without a name"_s, i >= m_size);
        return false;
    }
    m_attributes.clear();
    // Declarations in the tag are bound at the new element's depth, but m_depth itself moves only
    // once the whole tag has been read.
    const int depth = m_depth + 1;
    for (;;) {
        while (i < m_size && isSpace(m_data[i]))
            ++i;
        if (i >= m_size) {
            fail(u"the document ends inside a tag"_s, true);
            return false;
        }
        if (m_data[i] == '>' || m_data[i] == '/')
            break;
        const qsizetype an = i;
        while (i < m_size && isNameChar(m_data[i]))
            ++i;
        const QByteArrayView aname(m_data + an, i - an);
        while (i < m_size && isSpace(m_data[i]))
            ++i;
        if (i >= m_size || m_data[i] != '=' || aname.isEmpty()) {
            fail(u"an attribute without a value"_s, i >= m_size);
            return false;
        }
        ++i;
        while (i < m_size && isSpace(m_data[i]))
            ++i;
        if (i >= m_size || (m_data[i] != '"' && m_data[i] != '\'')) {
            fail(u"an attribute's value is not quoted"_s, i >= m_size);
            return false;
        }
        const char quote = m_data[i++];
        const qsizetype vs = i;
        while (i < m_size && m_data[i] != quote)
            ++i;
        if (i >= m_size) {
            fail(u"the document ends inside an attribute"_s, true);
            return false;
        }
        const QByteArrayView value(m_data + vs, i - vs);
        ++i;
        const qsizetype colon = aname.indexOf(':');
        const QByteArrayView prefix = colon < 0 ? QByteArrayView() : aname.first(colon);
        const QByteArrayView local = colon < 0 ? aname : aname.sliced(colon + 1);
        // Namespace declarations become bindings at once. Other attributes are stored raw and
        // decoded only when attribute() asks for them, which spares the work for those nobody
        // reads.
        if (aname == "xmlns")
            m_bindings.push_back({depth, QByteArray(), decode(value).toUtf8()});
        else if (prefix == "xmlns")
            m_bindings.push_back({depth, local.toByteArray(), decode(value).toUtf8()});
        else
            m_attributes.push_back({prefix, local, value});
    }
    bool empty = false;
    if (m_data[i] == '/') {
        if (i + 1 >= m_size || m_data[i + 1] != '>') {
            fail(u"a '/' inside a tag"_s, i + 1 >= m_size);
            return false;
        }
        empty = true;
        ++i;
    }
    m_at = i + 1;
    // The name is resolved after the attributes, because the element's own xmlns declarations
    // apply to it. A name without a prefix may have no namespace; an undeclared prefix is an
    // error.
    const qsizetype colon = qname.indexOf(':');
    m_local = colon < 0 ? qname : qname.sliced(colon + 1);
    m_uri = resolve(colon < 0 ? QByteArrayView() : qname.first(colon));
    if (colon >= 0 && m_uri.isEmpty()) {
        fail(u"the prefix of %1 is not declared"_s.arg(QString::fromUtf8(qname)));
        return false;
    }
    m_depth = depth;
    m_open.push_back(qname);
    // <x/> counts as open like any other element; the next nextChild(), readText() or skip() takes
    // its end.
    m_emptyPending = empty;
    return true;
}

bool XmlScanner::readEndTag()
{
    // m_at is at "</".
    qsizetype i = m_at + 2;
    const qsizetype ns = i;
    while (i < m_size && isNameChar(m_data[i]))
        ++i;
    const QByteArrayView qname(m_data + ns, i - ns);
    while (i < m_size && isSpace(m_data[i]))
        ++i;
    if (i >= m_size || m_data[i] != '>') {
        fail(u"the document ends inside an end tag"_s, i >= m_size);
        return false;
    }
    // The qualified names are compared as written, prefix included.
    if (m_open.empty() || m_open.back() != qname) {
        fail(u"the end tag %1 does not close the open element"_s.arg(QString::fromUtf8(qname)));
        return false;
    }
    m_at = i + 1;
    m_open.pop_back();
    // The element's bindings are dropped before m_depth goes down, since they are found by the
    // depth they were made at.
    while (!m_bindings.empty() && m_bindings.back().depth == m_depth)
        m_bindings.pop_back();
    --m_depth;
    return true;
}

bool XmlScanner::nextChild()
{
    if (hasError())
        return false;
    if (m_emptyPending) {
        // <x/>: it has no children, and its end is here.
        m_emptyPending = false;
        m_open.pop_back();
        while (!m_bindings.empty() && m_bindings.back().depth == m_depth)
            m_bindings.pop_back();
        --m_depth;
        return false;
    }
    const int depth = m_depth;
    for (;;) {
        const void* lt = m_at < m_size ? std::memchr(m_data + m_at, '<', size_t(m_size - m_at)) : nullptr;
        // Running out of '<' is the normal end outside every element, and a cut-off document
        // inside one.
        if (!lt) {
            if (depth > 0)
                fail(u"the document ends before its elements close"_s, true);
            m_at = m_size;
            return false;
        }
        m_at = static_cast<const char*>(lt) - m_data;
        if (m_at + 1 >= m_size) {
            fail(u"the document ends inside a tag"_s, true);
            return false;
        }
        const char c = m_data[m_at + 1];
        if (c == '/') {
            if (depth == 0) {
                fail(u"an end tag outside every element"_s);
                return false;
            }
            readEndTag();
            return false;
        }
        // Tested before skipMarkup(), which would refuse a CDATA section as unexpected markup.
        if (c == '!' && QByteArrayView(m_data + m_at, m_size - m_at).startsWith("<![CDATA[")) {
            const qsizetype end = QByteArrayView(m_data + m_at, m_size - m_at).indexOf("]]>");
            if (end < 0) {
                fail(u"a CDATA section without its end"_s, true);
                return false;
            }
            m_at += end + 3; // text between children is passed over
            continue;
        }
        if (c == '!' || c == '?') {
            if (!skipMarkup())
                return false;
            continue;
        }
        return readStartTag();
    }
}

QString XmlScanner::attribute(QByteArrayView namespaceUri, QByteArrayView localName) const
{
    // An attribute without a prefix belongs to no namespace, whatever default xmlns is in force,
    // so it matches only an empty namespaceUri. Ask before moving to another element: the next
    // start tag clears the list.
    for (const Attribute& a : m_attributes)
        if (a.local == localName &&
            (a.prefix.isEmpty() ? namespaceUri.isEmpty() : resolve(a.prefix) == namespaceUri))
            return const_cast<XmlScanner*>(this)->decode(a.value);
    return {};
}

// Joins the pieces between comments and CDATA sections: a<![CDATA[<b>]]>c reads as "a<b>c". CDATA
// content is taken as it stands, without entity decoding. <x/> gives an empty text that is not
// null, an error gives null.
QString XmlScanner::readText()
{
    if (m_emptyPending) {
        nextChild();
        return u""_s;
    }
    QString text;
    for (;;) {
        const void* lt = m_at < m_size ? std::memchr(m_data + m_at, '<', size_t(m_size - m_at)) : nullptr;
        if (!lt) {
            fail(u"the document ends inside an element's text"_s, true);
            return {};
        }
        const qsizetype at = static_cast<const char*>(lt) - m_data;
        text += decode(QByteArrayView(m_data + m_at, at - m_at));
        m_at = at;
        const QByteArrayView rest(m_data + m_at, m_size - m_at);
        if (rest.startsWith("</")) {
            readEndTag();
            // This check also covers a piece that decode() refused earlier in the loop.
            return hasError() ? QString() : text;
        }
        if (rest.startsWith("<![CDATA[")) {
            const qsizetype end = rest.indexOf("]]>");
            if (end < 0) {
                fail(u"a CDATA section without its end"_s, true);
                return {};
            }
            text += QString::fromUtf8(rest.sliced(9, end - 9));
            m_at += end + 3;
            continue;
        }
        if (rest.startsWith("<!") || rest.startsWith("<?")) {
            if (!skipMarkup())
                return {};
            continue;
        }
        fail(u"an element inside a field's text"_s);
        return {};
    }
}

// Each child is skipped in turn until nextChild() answers false, which has then read this
// element's own end.
void XmlScanner::skip()
{
    while (nextChild())
        skip();
}

} // namespace soap
