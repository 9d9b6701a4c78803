#pragma once

// A pull reader of the XML the head-office messages are: elements, attributes, namespaces, text with the
// five named entities and character references, CDATA, comments and processing instructions. A document
// type declaration is refused (no entity of the document's own is ever expanded).
//
// Ours rather than QXmlStreamReader because the goods answer is large (60,000 rows of forty fields is some
// 90 MB): QXmlStreamReader reads it at about a tenth of this reader's speed, and the background exchange and
// the console wait for it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace soap
{

class XmlScanner
{
public:
    explicit XmlScanner(const QByteArray& xml);

    // Moves to the next element inside the current one (the document itself at first) and answers true;
    // false when the current element ends (its end is then read) or on an error.
    bool nextChild();
    // Of the element nextChild() moved to.
    QByteArrayView localName() const { return m_local; }
    QByteArrayView namespaceUri() const { return m_uri; }
    // The attribute's value (entities resolved); null when the element has none of that name.
    QString attribute(QByteArrayView namespaceUri, QByteArrayView localName) const;
    // The element's text, its end read; an element inside it is an error.
    QString readText();
    // Reads past the element's end, whatever it holds.
    void skip();

    bool hasError() const { return !m_error.isEmpty(); }
    const QString& errorString() const { return m_error; }
    bool endedEarly() const { return m_endedEarly; }

private:
    struct Binding {
        int depth;
        QByteArray prefix;
        QByteArray uri;
    };
    struct Attribute {
        QByteArrayView prefix, local, value;
    };

    void fail(const QString& what, bool early = false);
    bool skipMarkup(); // a comment, a processing instruction or a declaration at m_at; false on an error
    bool readStartTag();
    bool readEndTag();
    QByteArray resolve(QByteArrayView prefix) const;
    QString decode(QByteArrayView raw);

    const QByteArray m_xml;
    const char* m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
    int m_depth = 0;                    // open elements
    bool m_emptyPending = false;        // the element just read was <x/>: its end comes next
    std::vector<QByteArrayView> m_open; // qualified names of the open elements
    std::vector<Binding> m_bindings;
    std::vector<Attribute> m_attributes;
    QByteArrayView m_local;
    QByteArray m_uri;
    QString m_error;
    bool m_endedEarly = false;
};

} // namespace soap
