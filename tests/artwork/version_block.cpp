/*
 * Parses a tree of nodes from a little-endian byte block. ParseVersionBlock clears the root and
 * has Parser::Node read one node that spans the whole data from offset 0. Node reads a six-byte
 * header (length, value length, type), a zero-terminated UTF-16 key and a value aligned to four
 * bytes, then reads child nodes recursively until its own end. Each read is bounded by the
 * enclosing node's end, so a child cannot run past its parent. Text and Child query the parsed
 * tree: a value as narrow text, or a child looked up by key.
 */
#include "tests/artwork/version_block.h"

#include "common/byte_order.h"
#include "common/set_error.h"

namespace {

struct Parser {
    const std::vector<uint8_t>& data;
    std::string* error;

    uint16_t U16(size_t at) const { return LittleEndian16(&data[at]); }
    // Rounds an offset up to a multiple of 4, counted from the start of data: 13 becomes 16, 16
    // stays 16.
    static size_t Align(size_t at) { return (at + 3) & ~size_t(3); }

    bool Node(size_t at, size_t end, VersionNode* node, size_t* next)
    {
        // The header is three 16-bit words: total length, value length and type.
        if (at + 6 > end)
            return SetError(error, "version node header past its parent's end");
        const size_t length = U16(at), value_length = U16(at + 2);
        node->type = U16(at + 4);
        // A length below 6 could not even hold the header, and a node must end within its parent.
        if (length < 6 || at + length > end)
            return SetError(error, "version node length out of range");
        const size_t node_end = at + length;
        size_t p = at + 6;
        for (;;) {
            if (p + 2 > node_end)
                return SetError(error, "version key not terminated");
            const uint16_t c = U16(p);
            p += 2;
            if (!c)
                break;
            // Non-ASCII key characters become '?', so keys compare as narrow strings.
            node->key.push_back(c < 0x80 ? char(c) : '?');
        }
        p = Align(p);
        // A text value's length counts UTF-16 characters, a binary one bytes.
        const size_t value_bytes = node->type == 1 ? 2 * value_length : value_length;
        if (p + value_bytes > node_end)
            return SetError(error, "version value past the node's end: " + node->key);
        node->value.assign(data.begin() + p, data.begin() + p + value_bytes);
        p = Align(p + value_bytes);
        // Everything after the value up to node_end is read as children; each call moves p to the
        // aligned end of that child.
        while (p < node_end) {
            VersionNode child;
            if (!Node(p, node_end, &child, &p))
                return false;
            node->children.push_back(std::move(child));
        }
        *next = Align(node_end);
        return true;
    }
};

}  // namespace

std::string VersionNode::Text() const
{
    std::string text;
    // Reads the value as UTF-16 units up to a zero unit or the end of the value; an odd trailing
    // byte is ignored.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
        const uint16_t c = LittleEndian16(&value[i]);
        if (!c)
            break;
        text.push_back(c < 0x80 ? char(c) : '?');
    }
    return text;
}

const VersionNode* VersionNode::Child(const std::string& name) const
{
    // The first child with that key is returned; null when no child matches.
    for (const VersionNode& child : children)
        if (child.key == name)
            return &child;
    return nullptr;
}

bool ParseVersionBlock(const std::vector<uint8_t>& data, VersionNode* root, std::string* error)
{
    Parser parser{data, error};
    size_t next;
    *root = {};
    return parser.Node(0, data.size(), root, &next);
}
