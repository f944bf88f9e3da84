#include "html/HtmlTree.h"

#include "html/HtmlError.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Gumbo checks scopes by scanning the stack of open elements, so its time grows
// with the square of the nesting depth: a few megabytes of unclosed tags would
// keep it busy for hours. Real pages nest a few dozen levels; anything deeper
// than this is refused before Gumbo sees it.
constexpr int kMaxNesting = 512;

static_assert(GUMBO_TAG_LAST <= 255, "HtmlTree::Node keeps a tag in one byte");

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isTagNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
        || c == '_' || c == ':';
}

GumboTag tagOf(const char *begin, size_t length)
{
    return gumbo_tagn_enum(begin, unsigned(length));
}

// A page repeats a handful of tag names thousands of times: remembering the
// short ones (up to eight characters, packed lower-cased into one number)
// spares most of Gumbo's lookups in the pre-scan.
class TagCache
{
public:
    GumboTag tag(const char *begin, size_t length)
    {
        if (length == 0 || length > 8)
            return tagOf(begin, length);
        quint64 key = 0;
        for (size_t i = 0; i < length; ++i) {
            const char c = begin[i];
            key = key << 8 | quint64(static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
        }
        const size_t slot = size_t((key * 0x9E3779B97F4A7C15ull) >> 58);
        if (m_keys[slot] != key) { // no name packs to 0, the empty slot
            m_keys[slot] = key;
            m_tags[slot] = tagOf(begin, length);
        }
        return m_tags[slot];
    }

private:
    std::array<quint64, 64> m_keys{};
    std::array<GumboTag, 64> m_tags{};
};

bool isVoid(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_AREA: case GUMBO_TAG_BASE: case GUMBO_TAG_BR: case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED: case GUMBO_TAG_HR: case GUMBO_TAG_IMG: case GUMBO_TAG_INPUT:
    case GUMBO_TAG_LINK: case GUMBO_TAG_META: case GUMBO_TAG_PARAM: case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK: case GUMBO_TAG_WBR: case GUMBO_TAG_KEYGEN: case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_BGSOUND: case GUMBO_TAG_FRAME: case GUMBO_TAG_MENUITEM: case GUMBO_TAG_IMAGE:
    case GUMBO_TAG_HTML: case GUMBO_TAG_HEAD: case GUMBO_TAG_BODY:
        return true;
    default:
        return false;
    }
}

// Elements whose end tag may be left out: a new one closes the previous one.
bool closesItsSibling(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P: case GUMBO_TAG_LI: case GUMBO_TAG_DT: case GUMBO_TAG_DD:
    case GUMBO_TAG_TD: case GUMBO_TAG_TH: case GUMBO_TAG_TR: case GUMBO_TAG_OPTION:
    case GUMBO_TAG_OPTGROUP: case GUMBO_TAG_TBODY: case GUMBO_TAG_THEAD: case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_RB: case GUMBO_TAG_RT: case GUMBO_TAG_RP: case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_CAPTION:
        return true;
    default:
        return false;
    }
}

bool isRawText(GumboTag tag)
{
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TEXTAREA
        || tag == GUMBO_TAG_TITLE || tag == GUMBO_TAG_XMP || tag == GUMBO_TAG_IFRAME
        || tag == GUMBO_TAG_NOEMBED || tag == GUMBO_TAG_NOFRAMES || tag == GUMBO_TAG_PLAINTEXT;
}

// A rough, linear estimate of how deep the tree Gumbo builds will nest: a stack
// of open tags where an end tag closes the nearest match among the top few
// entries, and elements with optional end tags close their predecessor.
// It errs on the side of the real tree for ordinary (even sloppy) pages.
// `nodes` receives a guess of the tree's size: an element for each start tag
// and a text node after any tag.
bool nestsTooDeeply(const QByteArray &html, size_t &nodes)
{
    nodes = 0;
    constexpr int kSearch = 32;
    TagCache tags;
    std::vector<GumboTag> stack;
    stack.reserve(64);
    const char *p = html.constData();
    const char *end = p + html.size();
    while (true) {
        p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        if (!p)
            return false;
        ++p;
        if (p >= end)
            return false;
        if (*p == '!') {
            const char *close = nullptr;
            if (end - p >= 3 && p[1] == '-' && p[2] == '-') {
                const char *q = p + 3;
                while (q + 2 < end && !(q[0] == '-' && q[1] == '-' && q[2] == '>'))
                    ++q;
                close = q + 2 < end ? q + 2 : nullptr;
            } else {
                close = static_cast<const char *>(std::memchr(p, '>', size_t(end - p)));
            }
            if (!close)
                return false;
            p = close + 1;
            continue;
        }
        const bool isEnd = *p == '/';
        if (isEnd)
            ++p;
        const char *name = p;
        while (p < end && isTagNameChar(*p))
            ++p;
        if (p == name)
            continue;
        const GumboTag tag = tags.tag(name, size_t(p - name));
        // Skip the attributes, honouring quotes that may hold '>'.
        char quote = 0;
        while (p < end && (quote || *p != '>')) {
            if (quote) {
                if (*p == quote)
                    quote = 0;
            } else if (*p == '"' || *p == '\'') {
                quote = *p;
            }
            ++p;
        }
        if (p >= end)
            return false;
        ++p;
        nodes += isEnd ? 1 : 2;
        if (isEnd) {
            const int lowest = std::max(0, int(stack.size()) - kSearch);
            for (int i = int(stack.size()) - 1; i >= lowest; --i) {
                if (stack[size_t(i)] == tag) {
                    stack.resize(size_t(i));
                    break;
                }
            }
            continue;
        }
        if (isVoid(tag))
            continue;
        if (closesItsSibling(tag)) {
            const int lowest = std::max(0, int(stack.size()) - 4);
            for (int i = int(stack.size()) - 1; i >= lowest; --i) {
                if (stack[size_t(i)] == tag) {
                    stack.resize(size_t(i));
                    break;
                }
            }
        }
        if (isRawText(tag)) {
            // Their content is text up to the matching end tag.
            const char *nameText = gumbo_normalized_tagname(tag);
            const size_t nameLength = std::strlen(nameText);
            const char *q = p;
            while (true) {
                q = static_cast<const char *>(std::memchr(q, '<', size_t(end - q)));
                if (!q || size_t(end - q) < nameLength + 2)
                    return false;
                if (q[1] == '/' && qstrnicmp(q + 2, nameText, uint(nameLength)) == 0) {
                    p = q;
                    break;
                }
                ++q;
            }
            continue;
        }
        stack.push_back(tag);
        if (int(stack.size()) > kMaxNesting)
            return true;
    }
}

// Gumbo lower-cases the attribute names of HTML elements, so an exact
// comparison does (and is cheaper than its case-blind lookup).
const char *gumboAttribute(const GumboNode *element, const char *name)
{
    const GumboVector &attributes = element->v.element.attributes;
    for (unsigned int i = 0; i < attributes.length; ++i) {
        const auto *attribute = static_cast<const GumboAttribute *>(attributes.data[i]);
        if (std::strcmp(attribute->name, name) == 0)
            return attribute->value;
    }
    return nullptr;
}

bool isBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_BR: case GUMBO_TAG_P: case GUMBO_TAG_DIV: case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY: case GUMBO_TAG_THEAD: case GUMBO_TAG_TFOOT: case GUMBO_TAG_TR:
    case GUMBO_TAG_TD: case GUMBO_TAG_TH: case GUMBO_TAG_CAPTION: case GUMBO_TAG_UL:
    case GUMBO_TAG_OL: case GUMBO_TAG_LI: case GUMBO_TAG_DL: case GUMBO_TAG_DT:
    case GUMBO_TAG_DD: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3:
    case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_HR:
    case GUMBO_TAG_PRE: case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE: case GUMBO_TAG_ASIDE: case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER: case GUMBO_TAG_NAV: case GUMBO_TAG_MAIN: case GUMBO_TAG_FORM:
    case GUMBO_TAG_FIELDSET: case GUMBO_TAG_LEGEND: case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_FIGURE: case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_CENTER:
    case GUMBO_TAG_BODY: case GUMBO_TAG_HTML: case GUMBO_TAG_HEAD: case GUMBO_TAG_TITLE:
    case GUMBO_TAG_OPTION: case GUMBO_TAG_SELECT: case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_SUMMARY:
        return true;
    default:
        return false;
    }
}

} // namespace

// A page's tree is hundreds of thousands of small blocks (13 MB for a year of
// assignments), made while the page's readers make what they keep of it. From the heap,
// they would lie between those kept things and leave holes of megabytes there when the
// tree goes, which only that heap's later work can fill. Taken from a few large blocks of
// their own instead, they go back whole with the tree, and what the readers keep lies
// together. Gumbo frees next to nothing before the end, so nothing is handed back sooner.
class HtmlTree::GumboArena
{
public:
    static void *allocate(void *arena, size_t size) { return static_cast<GumboArena *>(arena)->take(size); }
    static void deallocate(void *, void *) {}

private:
    static constexpr size_t kFirstBlock = 64 * 1024;
    static constexpr size_t kLargestBlock = 8 * 1024 * 1024;

    void *take(size_t size)
    {
        size = std::max<size_t>(1, (size + kAlign - 1) / kAlign) * kAlign;
        if (size > m_left) {
            const size_t block = std::max(size, m_nextBlock);
            // Not zeroed: pages of a large block that Gumbo never reaches are never touched.
            m_blocks.emplace_back(new std::byte[block]);
            m_at = m_blocks.back().get();
            m_left = block;
            m_nextBlock = std::min(m_nextBlock * 2, kLargestBlock);
        }
        void *taken = m_at;
        m_at += size;
        m_left -= size;
        return taken;
    }

    static constexpr size_t kAlign = alignof(std::max_align_t);
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte *m_at = nullptr;
    size_t m_left = 0;
    size_t m_nextBlock = kFirstBlock;
};

#if defined(__SANITIZE_ADDRESS__)
#define BREVANT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANT_ADDRESS_SANITIZER 1
#endif
#endif

HtmlTree::HtmlTree(const QByteArray &utf8)
    : m_source(utf8)
{
    size_t nodes = 0;
    if (nestsTooDeeply(m_source, nodes))
        throw HtmlError(QStringLiteral("The page is nested too deeply to be read."));
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // we never read Gumbo's error list; recording it only costs time
#ifndef BREVANT_ADDRESS_SANITIZER
    // Under AddressSanitizer each of Gumbo's blocks comes from the heap, guarded on its own.
    m_arena = std::make_unique<GumboArena>();
    options.allocator = &GumboArena::allocate;
    options.deallocator = &GumboArena::deallocate;
    options.userdata = m_arena.get();
#endif
    m_output = gumbo_parse_with_options(&options, m_source.constData(), size_t(m_source.size()));
    if (!m_output || !m_output->root)
        throw HtmlError(QStringLiteral("The page could not be read as HTML."));
    // A few more than the guess (Gumbo adds html, head, body, tbody) spares
    // growing and copying the node list while the tree is built.
    m_nodes.reserve(nodes + 64);
    m_root = build(m_output->root);
}

HtmlTree::~HtmlTree()
{
    // From the arena, it goes with the arena.
    if (m_output && !m_arena)
        gumbo_destroy_output(&kGumboDefaultOptions, m_output);
}

int HtmlTree::append(const GumboNode *gumbo, int parent)
{
    const int index = int(m_nodes.size());
    Node node;
    node.gumbo = gumbo;
    node.parent = parent;
    node.isElement = gumbo->type == GUMBO_NODE_ELEMENT || gumbo->type == GUMBO_NODE_TEMPLATE;
    if (node.isElement) {
        node.tag = static_cast<unsigned char>(gumbo->v.element.tag);
        // Find the class as gumboAttribute would, noting the names read on the
        // way: when that was all of them (most elements have one attribute or
        // none), later lookups of other names need not read Gumbo's attributes.
        const GumboVector &attributes = gumbo->v.element.attributes;
        node.hasPageAttributes = attributes.length > 0;
        unsigned int read = 0;
        while (read < attributes.length) {
            const auto *attribute = static_cast<const GumboAttribute *>(attributes.data[read++]);
            const size_t length = std::strlen(attribute->name);
            node.attributeBits |= wordBit(attribute->name, length);
            if (length == 5 && std::memcmp(attribute->name, "class", 5) == 0) {
                node.classes = attribute->value;
                break;
            }
        }
        node.knowsAttributeNames = read == attributes.length;
        for (const char *c = node.classes; c && *c;) {
            while (*c && isAsciiSpace(*c))
                ++c;
            const char *word = c;
            while (*c && !isAsciiSpace(*c))
                ++c;
            if (c > word)
                node.classBits |= wordBit(word, size_t(c - word));
        }
    } else {
        node.characters = gumbo->v.text.text;
        node.isBlank = gumbo->type == GUMBO_NODE_WHITESPACE;
    }
    if (parent >= 0) {
        Node &up = m_nodes[size_t(parent)];
        node.previous = up.lastChild;
        if (up.lastChild >= 0)
            m_nodes[size_t(up.lastChild)].next = index;
        else
            up.firstChild = index;
        up.lastChild = index;
    }
    m_nodes.push_back(node);
    return index;
}

int HtmlTree::build(const GumboNode *gumboRoot)
{
    const int root = append(gumboRoot, -1);
    // Explicit stack of (gumbo node, our index, next child to visit).
    struct Frame {
        const GumboNode *gumbo;
        int index;
        unsigned int child;
    };
    std::vector<Frame> stack;
    stack.push_back({gumboRoot, root, 0});
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const GumboVector &children = frame.gumbo->v.element.children;
        if (frame.child >= children.length) {
            stack.pop_back();
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(children.data[frame.child++]);
        if (child->type == GUMBO_NODE_COMMENT || child->type == GUMBO_NODE_DOCUMENT)
            continue;
        const int index = append(child, frame.index);
        if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE)
            stack.push_back({child, index, 0}); // `frame` may dangle after this
    }
    return root;
}

int HtmlTree::nextInSubtree(int index, int scope) const
{
    const Node &n = m_nodes[size_t(index)];
    if (n.firstChild >= 0)
        return n.firstChild;
    return nextSkippingChildren(index, scope);
}

int HtmlTree::nextSkippingChildren(int index, int scope) const
{
    while (index >= 0 && index != scope) {
        const Node &n = m_nodes[size_t(index)];
        if (n.next >= 0)
            return n.next;
        index = n.parent;
    }
    return -1;
}

const QString &HtmlTree::tagName(int index) const
{
    static const std::array<QString, GUMBO_TAG_LAST + 1> known = [] {
        std::array<QString, GUMBO_TAG_LAST + 1> names;
        for (int i = 0; i < GUMBO_TAG_LAST; ++i)
            names[size_t(i)] = QString::fromLatin1(gumbo_normalized_tagname(GumboTag(i)));
        return names;
    }();
    static const QString none;
    const Node &n = m_nodes[size_t(index)];
    if (!n.isElement)
        return none;
    const GumboElement &element = n.gumbo->v.element;
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return known[size_t(element.tag)];
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    const QByteArray key = QByteArray(piece.data, qsizetype(piece.length)).toLower();
    auto it = m_unknownTagNames.find(key);
    if (it == m_unknownTagNames.end())
        it = m_unknownTagNames.insert(key, QString::fromUtf8(key));
    return it.value();
}

unsigned char HtmlTree::wordBit(const char *word, size_t length)
{
    unsigned int hash = 0;
    for (size_t i = 0; i < length; ++i)
        hash = hash * 31 + static_cast<unsigned char>(word[i]);
    return static_cast<unsigned char>(1u << ((hash ^ (hash >> 8)) & 7));
}

const char *HtmlTree::attribute(int index, const char *name) const
{
    return attribute(index, name, wordBit(name, std::strlen(name)));
}

const char *HtmlTree::attribute(int index, const char *name, unsigned char nameBit) const
{
    const Node &n = m_nodes[size_t(index)];
    if (!n.isElement)
        return nullptr;
    if (n.hasSetAttributes) {
        for (const auto &[key, value] : m_setAttributes.value(index)) {
            if (key == name)
                return value.constData();
        }
    }
    if (!n.hasPageAttributes || (n.knowsAttributeNames && !(n.attributeBits & nameBit)))
        return nullptr;
    return gumboAttribute(n.gumbo, name);
}

const char *HtmlTree::classes(int index) const
{
    const Node &n = m_nodes[size_t(index)];
    if (!n.isElement)
        return nullptr;
    static const unsigned char classBit = wordBit("class", 5);
    return n.hasSetAttributes ? attribute(index, "class", classBit) : n.classes;
}

void HtmlTree::setAttribute(int index, const QByteArray &name, const QByteArray &value)
{
    auto &list = m_setAttributes[index];
    for (auto &entry : list) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    list.append({name, value});
    m_nodes[size_t(index)].hasSetAttributes = true;
}

void HtmlTree::unlink(int index)
{
    Node &n = m_nodes[size_t(index)];
    if (n.parent < 0)
        return;
    Node &up = m_nodes[size_t(n.parent)];
    if (n.previous >= 0)
        m_nodes[size_t(n.previous)].next = n.next;
    else
        up.firstChild = n.next;
    if (n.next >= 0)
        m_nodes[size_t(n.next)].previous = n.previous;
    else
        up.lastChild = n.previous;
    n.parent = n.previous = n.next = -1;
}

void HtmlTree::text(int index, std::string &out) const
{
    out.clear();
    bool pendingSpace = false;
    const auto appendText = [&](const char *text) {
        const char *c = text;
        while (*c) {
            if (isAsciiSpace(*c)) {
                pendingSpace = true;
                ++c;
                continue;
            }
            const char *run = c;
            while (*c && !isAsciiSpace(*c))
                ++c;
            if (pendingSpace && !out.empty())
                out.push_back(' ');
            pendingSpace = false;
            out.append(run, size_t(c - run));
        }
    };
    // Gumbo keeps each text apart on the heap, where reading it mostly waits for
    // memory. The tree was built in document order, so the texts of the subtree
    // (and those just after it) follow `index` in the node list: ask for a few
    // at once instead of waiting for each in turn.
    const size_t ahead = std::min(m_nodes.size(), size_t(index) + 16);
    for (size_t i = size_t(index) + 1; i < ahead; ++i) {
        if (!m_nodes[i].isElement && !m_nodes[i].isBlank)
            __builtin_prefetch(m_nodes[i].characters);
    }
    // Iterative walk; a block element's start and end both separate words.
    int current = index;
    while (true) {
        const Node &n = m_nodes[size_t(current)];
        if (n.isBlank) {
            pendingSpace = true; // only spaces, which need not be read
        } else if (!n.isElement) {
            appendText(n.characters);
        } else {
            if (isBlock(GumboTag(n.tag)))
                pendingSpace = true;
            if (n.firstChild >= 0) {
                current = n.firstChild;
                continue;
            }
        }
        // Leave this node and every ancestor that has no next sibling.
        while (true) {
            if (current == index)
                return;
            const Node &leaving = m_nodes[size_t(current)];
            if (isBlock(GumboTag(leaving.tag)))
                pendingSpace = true;
            if (leaving.next >= 0) {
                current = leaving.next;
                break;
            }
            current = leaving.parent;
        }
    }
}
